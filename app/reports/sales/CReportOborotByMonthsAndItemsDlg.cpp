/*
 * A PivotReportView of turnover by item whose loads are held back until its first timer tick. That
 * tick sets m_ready and, instead of loading, opens a group filter window; the filter's
 * filterApplied signal then loads the report. Conditions gathers the year, the cost precision, the
 * active store, the chosen groups when the filter is active, and the item sort options; Statement
 * turns them into the query. The code column sorts as type 4 when the document's item codes mode
 * is non-zero, otherwise as type 2.
 */
#include "app/reports/sales/CReportOborotByMonthsAndItemsDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/sales/PivotItemConditions.h"
#include "app/reports/sales/PivotItemRows.h"
#include "app/reports/sales/PivotItemStatements.h"
#include "app/resources/ProgramStrings.h"
#include "helperfunc/TextConversion.h"
#include "platform/PrintDC.h"

using namespace Qt::StringLiterals;

namespace {

CReportViewFrame::Traits ItemFrameTraits(const QString& title) {
    CReportViewFrame::Traits traits;
    traits.name = title;
    // The first tick comes at once: it opens the group filter.
    traits.firstTimerDelay = 0;
    traits.conditionsCaption = u"ФИЛТЪР - ГРУПИ"_s;
    traits.printCaption = u"ПЕЧАТ"_s;
    return traits;
}

CReportOborotByMonthsAndItemsDlg::ItemTraits ItemTurnoverTraits() {
    CReportOborotByMonthsAndItemsDlg::ItemTraits traits;
    // The screen title comes from the program strings; the printout has a title of its own.
    traits.title = LoadMyString(ProgramString::TurnoverByMonthsAndItemsTitle);
    traits.pivot.printTitle = u"СПРАВКА ЗА СТОКООБОРОТА ПО МЕСЕЦИ И АРТИКУЛИ"_s;
    traits.pivot.printFontHeight = 30;
    traits.pivot.conditionsButton = true;
    traits.pivot.yearTitleAfterLoad = true;
    traits.numberWidth = 90;
    return traits;
}

} // namespace

CReportOborotByMonthsAndItemsDlg::CReportOborotByMonthsAndItemsDlg(CBrinvastelDoc& doc, IViewHost& host,
                                                                   QWidget* parent)
    : CReportOborotByMonthsAndItemsDlg(doc, host, ViewId, ItemTurnoverTraits(), parent) {}

CReportOborotByMonthsAndItemsDlg::CReportOborotByMonthsAndItemsDlg(CBrinvastelDoc& doc, IViewHost& host,
                                                                   int viewId, ItemTraits traits,
                                                                   QWidget* parent)
    : PivotReportView(doc, host, viewId, ItemFrameTraits(traits.title), std::move(traits.pivot), parent),
      m_numberWidth(traits.numberWidth), m_codeSortType(doc.GetItemCodesMode() != 0 ? 4 : 2) {}

void CReportOborotByMonthsAndItemsDlg::OnInitialUpdate() {
    PivotReportView::OnInitialUpdate();
    // The base view may have no conditions control, so the tooltip is set only when it exists.
    if (QWidget* groups = Control(IdConditions))
        groups->setToolTip(u"F2 | Избор на стоковите групи, които желаете да бъдат включени в отчета"_s);
}

void CReportOborotByMonthsAndItemsDlg::LoadReportData() {
    // Loads asked for before the first tick, such as one from the base's initial update, do
    // nothing.
    if (m_ready)
        PivotReportView::LoadReportData();
}

void CReportOborotByMonthsAndItemsDlg::OnFirstTimer() {
    // Later ticks do nothing, so the filter opens by itself only once.
    if (m_ready)
        return;
    // m_ready is set first, because ShowConditions returns at once until the view is ready.
    m_ready = true;
    ShowConditions();
}

void CReportOborotByMonthsAndItemsDlg::ShowConditions() {
    if (!m_ready)
        return;
    // Made once, with the view as parent, and then reused, so its choices last between showings.
    if (m_groupFilter == nullptr) {
        m_groupFilter = new CGroupFilterDlg(this);
        m_groupFilter->Init(m_doc, this);
        // The chosen groups hold for every later load of the view.
        connect(m_groupFilter, &CGroupFilterDlg::filterApplied, this, [this] { LoadReportData(); });
    }
    // Raising and activating bring an already open but covered filter to the front.
    m_groupFilter->show();
    m_groupFilter->raise();
    m_groupFilter->activateWindow();
}

PivotItemConditions CReportOborotByMonthsAndItemsDlg::Conditions(int year) const {
    PivotItemConditions conditions;
    conditions.year = year;
    conditions.precision = CostPrecision();
    conditions.storeId = m_doc.GetActiveStore().id;
    // With no filter, or an inactive one, groupIds stays empty.
    if (m_groupFilter != nullptr && m_groupFilter->IsFilterActive())
        m_groupFilter->GetSelectedGroupIds(&conditions.groupIds);
    conditions.itemSortMode = CBrinvastelDoc::GetItemSortMode();
    // Numeric codes go with sort type 4, the type chosen when the document's item codes mode is
    // non-zero.
    conditions.numericCodes = m_codeSortType == 4;
    return conditions;
}

QList<ReportColumn> CReportOborotByMonthsAndItemsDlg::LeadingColumns() const {
    // Only the code column's sort type varies; the name and group columns sort as text (type 2).
    return {{u"код"_s, Qt::AlignLeft, 100, m_codeSortType},
            {u"наименование"_s, Qt::AlignLeft, 250, 2},
            {u"група"_s, Qt::AlignLeft, 150, 2}};
}

QList<ListPrintTable::Definition> CReportOborotByMonthsAndItemsDlg::LeadingPrintColumns() const {
    using Table = ListPrintTable;
    return {
        {CColumnInfoList::RowNumberColumn, u"#", 1, m_numberWidth, dt::Center, 0},
        {PivotItemRows::Code, u"код", 1, 200, dt::Left, Table::Wrapped | Table::BrokenOnce | Table::SizesRow},
        {PivotItemRows::Name, u"наименование", 1, 0, dt::Left,
         Table::Wrapped | Table::SizesRow | Table::FillsPage}};
}

QByteArray CReportOborotByMonthsAndItemsDlg::Statement(int year) const {
    return PivotItemStatements::Turnover(Conditions(year));
}

std::optional<QStringList> CReportOborotByMonthsAndItemsDlg::MakeRow(const SqlTable& table, int row,
                                                                     const QString& search) const {
    return PivotItemRows::Make(table, row, search);
}
