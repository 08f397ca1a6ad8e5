/*
 * Builds the frame shared by the stock report views: a banner, a button row, a tab bar hidden
 * until tabs are set, and a list that draws its cells from the frame's row store. Subclasses
 * supply the columns, Load, the conditions dialog and the print setup. F2, F3, F4 and F9 and the
 * buttons all go through HandleCommand. After the initial update, OnFirstTimer runs once if the
 * view is still visible. Rows move through BeginRows, then AppendRow or AppendRows, then ShowRows.
 * Every emptying of the store calls OnRowsEmptied, and a search calls Reload, which runs Load.
 */
#include "app/reports/stock/CReportViewFrame.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/IViewHost.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/TabCycleKeys.h"
#include "app/shell/widgets/ViewKeyMap.h"
#include "platform/MessageBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// F10 (back) is every module view's own key.
const ViewKey ReportKeys[] = {
    {QKeyCombination(Qt::Key_F2), CReportViewFrame::IdConditions},
    {QKeyCombination(Qt::Key_F3), CReportViewFrame::IdSearch},
    {QKeyCombination(Qt::Key_F4), CReportViewFrame::IdClearSearch},
    {QKeyCombination(Qt::Key_F9), CReportViewFrame::IdPrintPreview},
};

// Each cell keeps its horizontal alignment and is always centred vertically.
Qt::Alignment CellAlignment(Qt::Alignment alignment) {
    return alignment | Qt::AlignVCenter;
}

} // namespace

// The destructor writes to the host only when the host is not a QObject, or when its object
// pointer is still set.
CReportViewFrame::CReportViewFrame(CBrinvastelDoc& doc, IViewHost& host, int viewId, Traits traits,
                                   QWidget* parent)
    : CModuleView(doc, host, viewId, parent), m_traits(std::move(traits)),
      m_hostObject(dynamic_cast<QObject*>(&host)), m_hostIsObject(m_hostObject != nullptr) {
    // The reports' columns need the width of a landscape sheet.
    SetPrintOrientation(1);
    BuildControls();
    // Keys go through the same HandleCommand as the buttons, so a subclass override covers both.
    new ViewKeyMap(this, ReportKeys, [this](int commandId) { HandleCommand(commandId); });
}

CReportViewFrame::~CReportViewFrame() {
    // The rows go before the list, a child destroyed later.
    m_list->SetRowStore(nullptr);
    // A view put aside by a switch goes a pass later, when its frame may have gone already.
    if (!m_hostIsObject || m_hostObject != nullptr)
        m_host.SetStatusPaneText(5, QString());
}

void CReportViewFrame::BuildControls() {
    PaintFormBackground(this);

    m_banner = new QLabel(this);
    m_banner->setObjectName(QString::number(IdcBanner));
    m_banner->setTextFormat(Qt::RichText);
    m_banner->setStyleSheet(u"QLabel { background: rgb(128, 128, 128); font-family: Arial; "
                            "font-weight: bold; font-size: 11pt; padding: 2px; }"_s);
    SetBannerText(QString());
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);

    auto* buttons = new QHBoxLayout;
    m_buttonRow = buttons;
    buttons->addWidget(AddButton(IdConditions, m_traits.conditionsCaption));
    buttons->addWidget(AddButton(IdSearch, m_traits.searchCaption));
    buttons->addWidget(AddButton(IdClearSearch, QString()));
    buttons->addWidget(AddButton(IdPrintPreview, m_traits.printCaption));
    buttons->addStretch();
    buttons->addWidget(AddButton(IdSettingsMenu, QString()));

    const QFont listFont(u"Arial"_s, 10);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(IdcTabs));
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setExpanding(false);
    m_tabs->setFont(listFont);
    m_tabs->hide();

    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(QString::number(IdcList));
    m_list->setFont(listFont);
    m_list->setShowGrid(true);
    // The view sorts its own rows; the list only reports the header clicks.
    m_list->SetTypedSort(0);
    m_list->DisableSorting();
    m_list->SetForwardHeaderClicks(true);
    // The list fetches each cell from the store when it needs it and draws nothing of its own. The
    // store therefore has to stay valid as long as the list refers to it.
    m_list->SetOwnerData([this](int row, int column) { return m_rows.Cell(row, column); });
    m_list->SetRowStore(&m_rows);
    m_list->SetHeaderTextColour(QColor(0, 100, 255));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_banner);
    layout->addWidget(line);
    layout->addLayout(buttons);
    layout->addWidget(m_tabs);
    // Only the list stretches; the banner, line, buttons and tabs keep their natural heights.
    layout->addWidget(m_list, 1);

    connect(m_tabs, &QTabBar::currentChanged, this, &CReportViewFrame::OnTabBarChanged);
    // The tabs take no focus; the keys reach them from anywhere in the view.
    TabCycleKeys::Install(m_tabs, this);
    connect(m_list, &CSortedListCtrl::headerItemClicked, this, [this](int column, int button) {
        // Only button 0 sorts; the other header clicks are ignored.
        if (button == 0)
            OnHeaderClick(column);
    });
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnDoubleClick(index.row(), index.column()); });
    connect(m_list, &CSortedListCtrl::openRequested, this, &CReportViewFrame::OnEnter);
}

// Buttons are found by their object name, the number of their command. The clear-search icon
// switches with the search text, which is why this runs again after every change to that text.
void CReportViewFrame::SetButtonIcons() {
    const struct {
        int id;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {IdConditions, QStyle::SP_FileDialogListView},
        {IdSearch, QStyle::SP_FileDialogContentsView},
        {IdClearSearch, m_searchText.isEmpty() ? QStyle::SP_BrowserReload : QStyle::SP_DialogResetButton},
        {IdPrintPreview, QStyle::SP_FileDialogDetailedView},
        {IdSettingsMenu, QStyle::SP_FileDialogInfoView},
    };
    for (const auto& entry : icons)
        if (auto* button = findChild<QPushButton*>(QString::number(entry.id)); button != nullptr)
            button->setIcon(style()->standardIcon(entry.icon));
}

void CReportViewFrame::OnInitialUpdate() {
    window()->setWindowTitle(u"Brinvastel - "_s + m_traits.name);
    SetButtonIcons();
    // The precisions are read before the columns are built, so the columns and loads use the
    // current settings.
    m_costPrecision = CBrinvastelDoc::GetCostPricePrecision();
    m_sellPrecision = CBrinvastelDoc::GetSellPricePrecision();
    RebuildColumns();
    ReadPrintedColumns();
    m_list->setFocus();
    // A view put aside before its first pass (switched away at once) does not load.
    QTimer::singleShot(m_traits.firstTimerDelay, this, [this] {
        if (isVisible())
            OnFirstTimer();
    });
}

void CReportViewFrame::SetFilterPanelToolTips() {
    const struct {
        int id;
        QString tip;
    } tips[] = {
        {IdConditions,
         u"F2 | Избор на период и на други параметри за филтриране на информацията в справката"_s},
        {IdSearch, u"F3 | Извършва търсене по въведена част от кода или наименованието"_s},
        {IdClearSearch, u"F4 | Изчиства резултата от предишното търсене и показва всички филтрирани данни"_s},
        {IdPrintPreview, u"Отпечатва данните от екрана на принтер"_s},
        {IdSettingsMenu, u"Настройки на справката"_s},
    };
    for (const auto& entry : tips)
        if (QWidget* control = Control(entry.id))
            control->setToolTip(entry.tip);
}

void CReportViewFrame::ShowTab(int tab) {
    // Choosing the tab shown does nothing. Otherwise the signal is blocked, so neither
    // OnTabChanged nor the save of the last tab runs, and rebuilding the columns empties the rows.
    if (CurrentTab() == tab)
        return;
    {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(tab);
    }
    RebuildColumns();
}

void CReportViewFrame::SetTabs(const QStringList& captions) {
    // With signals blocked, removing and adding tabs fires no OnTabChanged. The remembered tab is
    // restored only when it lies in range, e.g. a remembered 5 with three captions gives tab 0.
    const QSignalBlocker blocker(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const QString& caption : captions)
        m_tabs->addTab(caption);
    m_tabs->setVisible(!captions.isEmpty());
    if (m_traits.lastTabReport >= 0 && !captions.isEmpty()) {
        const int remembered = CBrinvastelDoc::GetReportLastTab(m_traits.lastTabReport);
        m_tabs->setCurrentIndex(remembered >= 0 && remembered < captions.size() ? remembered : 0);
    }
}

int CReportViewFrame::CurrentTab() const {
    // A view without tabs counts as tab 0.
    return m_tabs->count() > 0 ? m_tabs->currentIndex() : 0;
}

void CReportViewFrame::OnTabBarChanged(int tab) {
    // A current index of -1 means the bar was emptied. The chosen tab is saved before the subclass
    // reacts.
    if (tab < 0)
        return;
    if (m_traits.lastTabReport >= 0)
        CBrinvastelDoc::SetReportLastTab(m_traits.lastTabReport, tab);
    OnTabChanged(tab);
}

void CReportViewFrame::SetBannerText(const QString& text) {
    // Both parts are HTML-escaped. white-space: pre keeps the caption's two leading spaces.
    m_bannerCaption = u"  "_s + m_traits.name + u' ';
    m_bannerText = text;
    m_banner->setText(u"<span style=\"color: rgb(255, 255, 255); white-space: pre;\">%1</span>"
                      "<span style=\"color: rgb(255, 255, 0); white-space: pre;\">%2</span>"_s.arg(
                          m_bannerCaption.toHtmlEscaped(), m_bannerText.toHtmlEscaped()));
}

void CReportViewFrame::RebuildColumns() {
    const QList<ReportColumn> columns = Columns();
    // The item count goes to zero before the columns are deleted, so the list never asks for cells
    // of a column that is gone.
    m_list->SetItemCount(0);
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    for (int column = 0; column < columns.size(); ++column) {
        const ReportColumn& info = columns[column];
        const int width = CBrinvastelApp::ScaleForDpi(info.width, 1);
        m_list->InsertColumn(column, info.caption, CellAlignment(info.alignment), width);
        // A shown column is never narrower than its caption; a figure column is as wide as the
        // figures its rows show, this width the least.
        if (width > 0)
            m_list->SetColumnWidth(column, std::max(width, m_list->CaptionWidth(column)));
        if (info.figure)
            m_list->SetFigureColumn(column);
        m_list->SetColumnType(column, info.sortType);
    }
    // The store is rebuilt for the new column count, with at least one column. Sorting is reset,
    // and OnRowsEmptied lets the subclass clear its totals.
    m_rows = ListRowStore(std::max(int(columns.size()), 1));
    m_sortColumn = -1;
    m_sortAscending = true;
    OnRowsEmptied();
}

void CReportViewFrame::BeginRows() {
    // Repainting is paused while the list and the store are emptied.
    m_list->setUpdatesEnabled(false);
    m_list->SetItemCount(0);
    m_rows.Clear();
    m_list->setUpdatesEnabled(true);
    OnRowsEmptied();
}

int CReportViewFrame::AppendRow(const QStringList& cells) {
    return m_rows.AppendRow(cells);
}

void CReportViewFrame::AppendRows(std::vector<ListRow>* rows) {
    m_rows.AppendRows(rows);
}

void CReportViewFrame::ShowRows() {
    m_list->setUpdatesEnabled(false);
    m_list->SetItemCount(m_rows.RowCount());
    m_list->RefreshItems();
    // The figure columns are fitted after the refresh, so their widths follow the new figures.
    m_list->FitFigureColumns();
    m_list->setUpdatesEnabled(true);
    if (m_rows.RowCount() > 0) {
        m_list->SelectItem(0);
        m_list->scrollToTop();
    }
}

void CReportViewFrame::Reload() {
    Load();
}

bool CReportViewFrame::HandleCommand(int commandId) {
    switch (commandId) {
    case IdConditions:
        ShowConditions();
        return true;
    case IdSearch:
        OnSearch();
        return true;
    case IdClearSearch:
        OnClearSearch();
        return true;
    case IdSettingsMenu:
        OnSettingsMenu();
        return true;
    case IdPrintPreview:
    case IdFilePrint:
    case IdFilePrintDirect:
    case IdFilePrintPreview:
        OnPrintCommand(commandId);
        return true;
    case IdFontLarge:
    case IdFontNormal:
    case IdFontSmall:
        OnFontSize(commandId);
        return true;
    case IdPrintedColumns:
        OnPrintedColumns();
        return true;
    default:
        return CModuleView::HandleCommand(commandId);
    }
}

void CReportViewFrame::OnSearch() {
    // A cancelled prompt leaves the search text and the rows as they were.
    CEditValueDlg prompt(1, 0.0, m_searchText, 1, 0, -1, 1, this);
    prompt.SetLabel(u"Търсене"_s);
    if (prompt.DoModal() != mb::IdOk)
        return;
    m_searchText = prompt.GetText();
    SetButtonIcons();
    Reload();
    m_list->setFocus();
    if (m_list->GetItemCount() > 0) {
        m_list->scrollToTop();
        m_list->SelectItem(0);
    }
}

void CReportViewFrame::OnClearSearch() {
    // The text is cleared and the report reloaded even when no search was set.
    m_searchText.clear();
    SetButtonIcons();
    Reload();
}

void CReportViewFrame::OnSettingsMenu() {
    CommandMenu::Rules rules;
    rules.checkState = [this](int id) { return SettingsMenuCheck(id); };
    // The menu is built afresh on each opening from the subclass's entries and check states. A
    // chosen entry goes back through HandleCommand.
    QMenu* menu = CommandMenu::Build(
        SettingsMenuEntries(), rules, [this](int id) { HandleCommand(id); }, this);
    QWidget* button = Control(IdSettingsMenu);
    // The menu opens at the settings button's bottom-left corner, so that button must exist.
    CommandMenu::Popup(menu, button->mapToGlobal(button->rect().bottomLeft()));
}
