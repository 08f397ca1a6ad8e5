/*
 * A CReportViewFrame listing each customer's net and gross turnover for a period. The period is
 * picked in two date boxes or with the period button, and totals show under the list and print at
 * the end. LoadReportData reads the dates from the boxes and empties the rows. It then runs
 * TurnoverByPartnerQuery behind a wait box and appends one row per customer while summing the
 * totals. Emptying the rows calls OnRowsEmptied, which zeroes the totals and disables printing.
 * Loads asked for during a load are folded into one more load afterwards.
 */
#include "app/reports/sales/CReportOborotByPartnerDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/reports/sales/TurnoverByPartnerQuery.h"
#include "app/reports/stock/ReportTotalLabel.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/IViewHost.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/PeriodOrder.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

CReportViewFrame::Traits TurnoverTraits() {
    CReportViewFrame::Traits traits;
    traits.name = u"СПРАВКА ЗА СТОКООБОРОТА ПО КЛИЕНТИ"_s;
    traits.printCaption = u"ПЕЧАТ"_s;
    return traits;
}

// Tooltips by control id; an id whose control is not found is skipped.
constexpr struct {
    int id;
    const char16_t* text;
} TurnoverToolTips[] = {
    {CReportOborotByPartnerDlg::IdcFrom, u"Въвеждане/избор на начална дата на периода"},
    {CReportOborotByPartnerDlg::IdcTo, u"Въвеждане/избор на крайна дата на периода"},
    {CReportOborotByPartnerDlg::IdcPeriods, u"Бърз избор от предварително дефинирани периоди"},
    {CReportViewFrame::IdSearch, u"F3 | Извършва търсене по въведена част от наименованието на клиента"},
    {CReportViewFrame::IdClearSearch,
     u"F4 | Изчиства резултата от предишното търсене и показва всички данни"},
    {CReportViewFrame::IdPrintPreview, u"Отпечатва данните от екрана на принтер"},
};

constexpr const char16_t* NetCaption = u" Сума нето:";
constexpr const char16_t* GrossCaption = u" Сума с ДДС:";

QString AmountText(double amount) {
    return RoundNumberAsStr(amount, 2, 2);
}

using Table = ListPrintTable;

// The name column has width 0, so it fills what the row number and the two 250-wide amount columns
// leave.
constexpr Table::Definition TurnoverPrintColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 75, dt::Center, 0},
    {CReportOborotByPartnerDlg::NameColumn, u"наименование на контрагента", 1, 0, dt::Left, Table::FillsPage},
    {CReportOborotByPartnerDlg::NetColumn, u"нето сума", 1, 250, dt::Right, 0},
    {CReportOborotByPartnerDlg::GrossColumn, u"сума с ДДС", 1, 250, dt::Right, 0},
};

} // namespace

CReportOborotByPartnerDlg::CReportOborotByPartnerDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CReportViewFrame(doc, host, ViewId, TurnoverTraits(), parent) {
    // The report prints on portrait paper; its period comes from its own date boxes.
    SetPrintOrientation(0);
    // This report uses neither the conditions button nor the settings menu.
    for (const int id : {int(IdConditions), int(IdSettingsMenu)})
        if (QWidget* control = Control(id))
            control->hide();

    m_fromEdit = CreateDateOnlyEdit(this, IdcFrom);
    m_toEdit = CreateDateOnlyEdit(this, IdcTo);
    m_periods = new CDatePeriodsBtn(this);
    m_periods->setObjectName(QString::number(IdcPeriods));
    m_periods->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    m_periods->setFocusPolicy(Qt::TabFocus);
    QHBoxLayout* row = ButtonRow();
    // The date controls go in front of the frame's buttons, in this order.
    int place = 0;
    for (QWidget* control :
         {static_cast<QWidget*>(m_fromEdit), static_cast<QWidget*>(new QLabel(u"-"_s, this)),
          static_cast<QWidget*>(m_toEdit), static_cast<QWidget*>(m_periods)})
        row->insertWidget(place++, control);
    for (QDateEdit* edit : {m_fromEdit, m_toEdit}) {
        // A typed date counts once the operator leaves the box or presses Enter.
        edit->setKeyboardTracking(false);
        connect(edit, &QDateEdit::dateChanged, this, [this] { LoadReportData(); });
    }
    connect(m_periods, &CDatePeriodsBtn::periodChanged, this, [this] { LoadReportData(); });

    m_netLabel = ReportTotalLabel::Create(IdcNetTotal, this);
    m_grossLabel = ReportTotalLabel::Create(IdcGrossTotal, this);
    for (QLabel* label : {m_netLabel, m_grossLabel}) {
        // Wide enough for the caption and a large amount, the amount at the right edge.
        label->setMinimumWidth(CBrinvastelApp::ScaleForDpi(220, 1));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(m_netLabel);
    totals->addWidget(m_grossLabel);
    // The totals row is added only when the frame's layout is a QVBoxLayout.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addLayout(totals);
    for (const auto& tip : TurnoverToolTips)
        if (QWidget* control = Control(tip.id))
            control->setToolTip(QString::fromUtf16(tip.text));
    // The totals read 0.00 until the first load.
    ShowTotals();
}

void CReportOborotByPartnerDlg::OnInitialUpdate() {
    // The current month.
    const QDate today = QDate::currentDate();
    // The period runs from the 1st to the month's last day, e.g. to the 30th in a 30-day month.
    m_from = QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    m_to = QDateTime(QDate(today.year(), today.month(), today.daysInMonth()), QTime(0, 0));
    // The dates are written into the boxes with their signals blocked, so this starts no load.
    UpdateData(false);
    // The period button edits m_from and m_to and calls back with the flag UpdateData takes.
    m_periods->SetTarget(this, &m_from, &m_to, [this](bool save) { UpdateData(save); });
    // The frame's first timer tick loads the report.
    CReportViewFrame::OnInitialUpdate();
    // Printing stays disabled until a load lists rows.
    if (QWidget* print = Control(IdPrintPreview))
        print->setEnabled(false);
}

void CReportOborotByPartnerDlg::UpdateData(bool fromControls) {
    if (fromControls) {
        m_from = QDateTime(m_fromEdit->date(), QTime(0, 0));
        m_to = QDateTime(m_toEdit->date(), QTime(0, 0));
        return;
    }
    const QSignalBlocker quietFrom(m_fromEdit);
    const QSignalBlocker quietTo(m_toEdit);
    m_fromEdit->setDate(m_from.date());
    m_toEdit->setDate(m_to.date());
}

bool CReportOborotByPartnerDlg::HandleCommand(int commandId) {
    // A print request with no rows is taken as handled and does nothing.
    if (commandId == IdPrintPreview && Rows().RowCount() == 0)
        return true;
    return CReportViewFrame::HandleCommand(commandId);
}

QList<ReportColumn> CReportOborotByPartnerDlg::Columns() const {
    return {
        {u"наименование на клиента"_s, Qt::AlignLeft, 450, 2},
        ReportColumn::Figure(u"нето сума"_s, 120),
        ReportColumn::Figure(u"сума с ДДС"_s, 120),
    };
}

QString CReportOborotByPartnerDlg::PeriodText(const QString& format) const {
    // The format takes %1 for the start date and %2 for the end date.
    return format.arg(GetDateStringWithZeros(m_from, 0), GetDateStringWithZeros(m_to, 0));
}

void CReportOborotByPartnerDlg::LoadReportData() {
    // The progress pump runs queued calls (a period chosen meanwhile) while the statement runs; the
    // connection is busy then, so such a reload follows this one.
    if (m_loading) {
        // This happens when the load is entered again from inside itself.
        m_reloadWanted = true;
        return;
    }
    QElapsedTimer stopwatch;
    stopwatch.start();
    // The dates are read from the boxes, so a typed date is used.
    UpdateData(true);
    SetBannerText(PeriodText(u"ОТ %1 ДО %2"_s));
    // The totals go to 0 with the rows (OnRowsEmptied), so a refused or failed load shows none.
    BeginRows();
    // A period that RefuseReversed refuses lists nothing and keeps its totals at 0.
    if (PeriodOrder::RefuseReversed(m_from.date(), m_to.date())) {
        ShowRows();
        return;
    }

    std::vector<TurnoverByPartnerRow> rows;
    bool loaded = false;
    // m_loading is raised before the wait box runs the event pump, so a reload asked for meanwhile
    // is only recorded.
    m_loading = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        CWaitBoxDlg waitBox;
        waitBox.Create(window());
        waitBox.SetText(u"Програмата генерира Вашата справка. Това може да отнеме известно време. Моля, "
                        "почакайте..."_s);
        waitBox.show();
        loaded = TurnoverByPartnerQuery::Run(
            m_doc, TurnoverByPartnerQuery::Statement(m_from.date(), m_to.date(), m_doc.GetActiveStore().id),
            SearchText(), &rows);
        waitBox.hide();
    }
    QApplication::restoreOverrideCursor();
    m_loading = false;

    if (loaded) {
        for (const TurnoverByPartnerRow& row : rows) {
            AppendRow({row.name, AmountText(row.net), AmountText(row.gross)});
            // The totals add up exactly the listed rows, starting from the zeros set when the rows
            // were emptied.
            m_netTotal += row.net;
            m_grossTotal += row.gross;
        }
        ShowTotals();
        // Status pane 5 shows the elapsed seconds; e.g. 2350 ms shows as "2.35 сек.".
        m_host.SetStatusPaneText(5, QString::asprintf("%.2f сек.", double(stopwatch.elapsed()) / 1000.0));
        if (QWidget* print = Control(IdPrintPreview))
            print->setEnabled(!rows.empty());
    }
    // A failed load (reported) lists nothing, and its totals are 0.
    ShowRows();
    // Any number of requests made during the load give just one more load.
    if (m_reloadWanted) {
        m_reloadWanted = false;
        LoadReportData();
    }
}

void CReportOborotByPartnerDlg::OnRowsEmptied() {
    m_netTotal = 0.0;
    m_grossTotal = 0.0;
    ShowTotals();
    if (QWidget* print = Control(IdPrintPreview))
        print->setEnabled(false);
}

void CReportOborotByPartnerDlg::ShowTotals() {
    ReportTotalLabel::Show(m_netLabel, QString::fromUtf16(NetCaption), AmountText(m_netTotal));
    ReportTotalLabel::Show(m_grossLabel, QString::fromUtf16(GrossCaption), AmountText(m_grossTotal));
}

ReportPrintLayout::Setup CReportOborotByPartnerDlg::PrintSetup() const {
    ReportPrintLayout::Setup setup;
    // The printout's columns come from the fixed table above, whatever the screen columns are.
    setup.columns = TurnoverPrintColumns;
    setup.title = PeriodText(u"СПРАВКА ЗА СТОКООБОРОТА ПО КЛИЕНТИ ОТ %1 ДО %2"_s);
    setup.conditionLine = PeriodText(u"за периода: %1 - %2"_s);
    setup.conditionLineOnEveryPage = true;
    // The title from its band's top left; the period line and the rows in the body font.
    setup.head = ReportPrintLayout::Setup::Head::LeftTop;
    setup.rowFontHeight = 36;
    setup.conditionInRowFont = true;
    // 50 rows fit a portrait page and 30 a landscape page.
    setup.rowsPerPortraitPage = 50;
    setup.rowsPerLandscapePage = 30;
    setup.totalsLabel = u"ВСИЧКО ЛВ.: "_s;
    // The totals print under the net and gross columns, from the same sums shown under the list.
    setup.AddTotal(NetColumn, AmountText(m_netTotal));
    setup.AddTotal(GrossColumn, AmountText(m_grossTotal));
    return setup;
}
