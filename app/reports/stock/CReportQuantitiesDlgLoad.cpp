// The availability report view's load: the statement for the view's choices read on the interface
// thread into the row store, the totals, and the state of the controls after it.
#include "app/reports/stock/CReportQuantitiesDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/stock/AvailabilityReportQuery.h"
#include "app/reports/stock/AvailabilityRevisionChoices.h"
#include "app/reports/stock/AvailabilityRowFormat.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "helperfunc/Numbers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Reads the whole report in one pass on the interface thread. The date line takes the date box's
// day with the current time. BeginRows empties the store and the list before the query, so a load
// that fails ends with an empty list.
void CReportQuantitiesDlg::LoadReportData() {
    m_reportDate = QDateTime(m_date->date(), QTime::currentTime());
    QElapsedTimer stopwatch;
    stopwatch.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BeginRows();

    // The pricing starts from the document's settings, then takes the view's own cost and sale
    // precisions.
    AvailabilityPricing pricing = AvailabilityPricing::Of(m_doc);
    pricing.costPrecision = CostPrecision();
    pricing.salePrecision = SellPrecision();
    AvailabilityConditions conditions;
    conditions.tab = CurrentTab();
    conditions.hideNegative = HideNegative();
    // Hidden items are included only when the setting is exactly 1.
    conditions.showHiddenItems = CBrinvastelDoc::GetShowHiddenItems() == 1;
    // Without a group filter window, or with its filter off, groupIds stays as it was constructed.
    if (m_groupFilter != nullptr && m_groupFilter->IsFilterActive())
        m_groupFilter->GetSelectedGroupIds(&conditions.groupIds);
    conditions.itemSortMode = CBrinvastelDoc::GetItemSortMode();
    conditions.itemCodesMode = m_itemCodesMode;

    // The wait box lives only in this block, so it is hidden and destroyed before the cursor is
    // restored and the rows are shown.
    bool loaded = false;
    {
        CWaitBoxDlg waitBox;
        waitBox.Create(window());
        waitBox.SetText(u"Програмата генерира Вашата справка. Това може да отнеме известно време. Моля, "
                        "почакайте..."_s);
        waitBox.show();
        // The search text goes to the row format, not into the statement's conditions.
        const AvailabilityRowFormat format(pricing, SearchText());
        loaded = AvailabilityReportLoad::Run(m_doc, AvailabilityReportQuery::Statement(conditions), format,
                                             &MutableRows());
        waitBox.hide();
    }
    QApplication::restoreOverrideCursor();
    if (loaded) {
        // The totals are summed from the rows now in the store, so they cover only the rows that
        // were kept.
        m_totals = AvailabilityReportLoad::Totals(Rows());
        UpdateControls();
    }
    // A failed load shows no rows and leaves the totals as they were.
    ShowRows();
    // The elapsed milliseconds become seconds with two decimals in the status pane's fifth slot,
    // e.g. 1234 ms shows "1.23 сек.".
    m_host.SetStatusPaneText(5, QString::asprintf("%.2f сек.", double(stopwatch.elapsed()) / 1000.0));
}

void CReportQuantitiesDlg::UpdateControls() {
    // The last-of-day box shows only when a store is active (id not -1) and an entry after the
    // first is chosen in the revisions box. An empty box has index -1, which also hides it.
    m_lastOfDay->setVisible(m_doc.GetActiveStore().id != -1 && m_revisions->currentIndex() > 0);
    const int tab = CurrentTab();
    // The hide-negative box is usable only on the tabs from InStock to WithoutStock, both
    // included.
    m_hideNegative->setEnabled(tab >= AvailabilityReportQuery::InStock &&
                               tab <= AvailabilityReportQuery::WithoutStock);
    ShowTotals();
    // The report always shows the current stock: the date and the stock count take no part in it.
    m_date->setEnabled(false);
    m_revisions->setEnabled(false);
    if (QWidget* recalculate = Control(IdRecalculate); recalculate != nullptr)
        recalculate->setEnabled(false);
}

void CReportQuantitiesDlg::ShowTotals() {
    // With no rows the stored totals are reset as well, so a printout made afterwards carries
    // zeros rather than an earlier load's totals.
    if (Rows().RowCount() == 0) {
        m_totals = {};
        m_quantityTotal->setText(u"0.00 "_s);
        m_valueTotal->setText(u"0.00 "_s);
        return;
    }
    m_quantityTotal->setText(RoundNumberAsStr(m_totals.quantity, 5, 0) + u' ');
    m_valueTotal->setText(RoundNumberAsStr(m_totals.value, 2, 2) + u' ');
}

// Refills the revisions box from the stock counts for the report date and the active store. Each
// entry keeps its number as item data, and the first entry is selected when there is one.
void CReportQuantitiesDlg::FillRevisionBox() {
    m_revisions->clear();
    QList<AvailabilityRevisionChoice> choices;
    AvailabilityRevisionChoices::Load(m_doc, m_reportDate, m_doc.GetActiveStore().id, &choices);
    for (const AvailabilityRevisionChoice& choice : choices)
        m_revisions->addItem(choice.text, choice.number);
    if (m_revisions->count() > 0)
        m_revisions->setCurrentIndex(0);
}
