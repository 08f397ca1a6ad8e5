// The report view frame's printout: the print commands, the print-font size, the printed columns,
// the page bookkeeping and one page through the report's print layout.
#include "app/reports/stock/CReportViewFrame.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/PrintedColumnsSetting.h"
#include "platform/Profile.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The settings menu of a report with a print-font size, and of one without.
constexpr CommandMenu::Entry SettingsWithFontSize[] = {
    {CommandMenu::PopupBegin, u"Размер на шрифта при печат"},
    {CReportViewFrame::IdFontLarge, u"Голям шрифт"},
    {CReportViewFrame::IdFontNormal, u"Нормален"},
    {CReportViewFrame::IdFontSmall, u"Малък шрифт"},
    {CommandMenu::PopupEnd, nullptr},
    {CReportViewFrame::IdPrintedColumns, u"Отпечатвани колони"},
};
// Offered when PrintSetup gives no font-size key, leaving only the printed-columns chooser.
constexpr CommandMenu::Entry SettingsWithoutFontSize[] = {
    {CReportViewFrame::IdPrintedColumns, u"Отпечатвани колони"},
};

// The size assumed when none is stored or the report has no font-size key.
constexpr int NormalFontSize = 1;

// The print-font size each entry stores.
int FontSizeOf(int commandId) {
    // Any id other than large or small, IdFontNormal included, maps to the normal size 1.
    switch (commandId) {
    case CReportViewFrame::IdFontLarge:
        return 2;
    case CReportViewFrame::IdFontSmall:
        return 0;
    default:
        return NormalFontSize;
    }
}

} // namespace

std::span<const CommandMenu::Entry> CReportViewFrame::SettingsMenuEntries() const {
    // PrintSetup is built afresh on each call, and only its font-size key is looked at here.
    if (PrintSetup().fontSizeKey.isEmpty())
        return SettingsWithoutFontSize;
    return SettingsWithFontSize;
}

int CReportViewFrame::SettingsMenuCheck(int commandId) const {
    // A font entry is checked when its size equals the stored one. For example, a stored 2 checks
    // IdFontLarge and clears the other two; every other command gets no mark.
    if (commandId == IdFontLarge || commandId == IdFontNormal || commandId == IdFontSmall)
        return FontSizeOf(commandId) == PrintFontSize() ? 1 : 0;
    return -1;
}

int CReportViewFrame::PrintFontSize() const {
    const QString key = PrintSetup().fontSizeKey;
    if (key.isEmpty())
        return NormalFontSize;
    return Profile::GetInt(Profile::Settings, key, NormalFontSize);
}

void CReportViewFrame::OnFontSize(int commandId) {
    const QString key = PrintSetup().fontSizeKey;
    // Without a key nothing is stored, so the menu choice has no effect.
    if (!key.isEmpty())
        Profile::WriteInt(Profile::Settings, key, FontSizeOf(commandId));
}

void CReportViewFrame::ReadPrintedColumns() {
    const ReportPrintLayout::Setup setup = PrintSetup();
    // A report without a layout key always prints its default columns.
    if (setup.layoutKey.isEmpty()) {
        m_printedColumns.FromString(ReportPrintLayout::DefaultColumnsText(setup));
        return;
    }
    PrintedColumnsSetting::Read(&m_printedColumns, setup.layoutKey,
                                ReportPrintLayout::DefaultColumnsText(setup), setup.layoutVersion);
}

void CReportViewFrame::OnPrintedColumns() {
    const ReportPrintLayout::Setup setup = PrintSetup();
    QList<PrintedColumnsSetting::Offered> offered;
    for (const ListPrintTable::Definition& definition : setup.columns) {
        // The row-number column, and columns the current tab does not print, are kept out of the
        // chooser.
        if (definition.column == CColumnInfoList::RowNumberColumn || !PrintsColumn(definition.column))
            continue;
        // The chooser names a column as the list's header does.
        const int listColumn = ListColumnOf(definition.column);
        // A list column outside the list's range falls back to the definition's own heading.
        const QString caption = listColumn >= 0 && listColumn < m_list->GetColumnCount()
                                    ? m_list->Model()->ColumnCaption(listColumn)
                                    : QString::fromUtf16(definition.heading);
        // Each column is offered with its width from the layout read last.
        offered.append({definition.column, caption, m_printedColumns.GetColumn(definition.column).width});
    }
    PrintedColumnsSetting::Choose(&m_printedColumns, setup.layoutKey, offered, this);
}

void CReportViewFrame::OnPrintCommand(int commandId) {
    // The rows may still be filled by a worker.
    if (IsBusy())
        return;
    // The orientation is set before each job, because a view may print landscape or portrait.
    SetPrintOrientation(PrintLandscape());
    const QString title = PrintSetup().title;
    // IdFilePrint prints through a dialog and IdFilePrintDirect prints without one; any other id,
    // such as IdFilePrintPreview or IdPrintPreview, opens the preview.
    switch (commandId) {
    case IdFilePrint:
        ProgramPrinter::PrintWithDialog(*this, this, title);
        break;
    case IdFilePrintDirect:
        ProgramPrinter::Print(*this, title);
        break;
    default:
        ProgramPrinter::Preview(*this, this, title);
        break;
    }
}

void CReportViewFrame::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
    // The layout is read afresh for every job, so changes made in the chooser apply. It is then
    // copied, so that hiding the tab's unprinted columns and measuring widths never alter the
    // stored layout. PrintOptions reads that copy, so it must run after MeasurePrintColumns.
    m_pages.BeginListPrint(info, m_rows.RowCount());
    ReadPrintedColumns();
    m_printColumns = m_printedColumns;
    for (const ListPrintTable::Definition& definition : PrintSetup().columns)
        if (!PrintsColumn(definition.column))
            m_printColumns.SetVisible(definition.column, 0);
    MeasurePrintColumns(dc, &m_printColumns);
    m_printOptions = PrintLayout(PrintOptions()).FittedToFigures(dc);
}

ReportPrintLayout::Options CReportViewFrame::PrintOptions() const {
    ReportPrintLayout::Options options;
    // This reads the working copy of the current job, so it is meaningful only once
    // OnBeginPrinting has filled it.
    options.columns = m_printColumns;
    options.fontSize = PrintFontSize();
    options.economic = CBrinvastelDoc::GetEconomicPrintMode() != 0;
    // The database path joins the condition line only when the document's print setting equals 1.
    options.firstPageLine = ReportPrintLayout::FirstPageLine(PrintSetup().conditionLine,
                                                             CBrinvastelDoc::GetPrintReportDbPath() == 1,
                                                             CBrinvastelDoc::GetDBFilePath());
    return options;
}

ReportPrintLayout CReportViewFrame::PrintLayout(const ReportPrintLayout::Options& options) const {
    // The layout fetches cell texts through PrintCellText when it prints, so the view must outlive
    // the layout it returns.
    return ReportPrintLayout(
        PrintSetup(), [this](int row, int column) { return PrintCellText(row, column); },
        m_pages.RowsToPrint(), options);
}

void CReportViewFrame::OnPrepareDC(PrintDC&, PrintInfo& info) {
    // A report without rows still prints its one page of title, header and totals.
    if (info.continuePrinting && info.curPage == 1 && m_pages.RowsToPrint() == 0) {
        m_pages.AddPage(CPagePrintInfo(1, 0, 0, -1));
        info.SetMaxPage(1);
        return;
    }
    m_pages.PrepareListPage(info);
}

void CReportViewFrame::OnPrint(PrintDC& dc, PrintInfo& info) {
    // Every page prints with the options fitted once in OnBeginPrinting, so column widths stay the
    // same from page to page.
    const ReportPrintLayout layout = PrintLayout(m_printOptions);
    // A negative first row, as on the page added for an empty report, is treated as row 0.
    const int firstRow = std::max(m_pages.GetFirstRow(info.curPage), 0);
    // What PrintPage answers is handed back with the first row, so the page bookkeeping can record
    // this page and place the next.
    m_pages.ListPagePrinted(info, firstRow, layout.PrintPage(dc, info.curPage, firstRow));
}
