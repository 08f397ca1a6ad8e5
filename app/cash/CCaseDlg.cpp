/*
 * Builds the cash register view and handles its commands, keys and enabling. The constructor
 * creates the widgets and gives each control its numeric id as its object name; tool tips, icons
 * and button enabling later find the controls by that name with findChild. OnInitialUpdate
 * finishes the setup, reads the balance option and starts polling it. It then defers creating the
 * filter panel to the next pass of the event loop; every applied condition set comes back through
 * OnReloadRequest. HandleCommand checks IsCommandEnabled and then dispatches the id to a member
 * through a route table. The list loader in m_loader is the view's only worker.
 */
#include "app/cash/CCaseDlg.h"

#include "app/cash/CCaseFilterDlg.h"
#include "app/cash/CashListLoader.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/TabCycleKeys.h"
#include "app/shell/widgets/ViewKeyMap.h"
#include "helperfunc/Dates.h"
#include "platform/MessageBox.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// F10 (back) is every module view's own key.
const ViewKey CashKeys[] = {
    {QKeyCombination(Qt::Key_F2), CCaseDlg::IdFilter},
    {QKeyCombination(Qt::Key_F3), CCaseDlg::IdSearch},
    {QKeyCombination(Qt::Key_F4), CCaseDlg::IdClearSearch},
    {QKeyCombination(Qt::Key_F5), CCaseDlg::IdNewOperation},
    {QKeyCombination(Qt::Key_F6), CCaseDlg::IdEditOperation},
    {QKeyCombination(Qt::Key_F8), CCaseDlg::IdMoreActions},
    {QKeyCombination(Qt::Key_F9), CCaseDlg::IdPrint},
    {QKeyCombination(Qt::Key_Delete), CCaseDlg::IdDeleteOperation},
};

// A control id paired with its tool tip; SetToolTips finds the control by that id as its object
// name.
struct CashToolTip {
    int id;
    const char16_t* text;
};

const CashToolTip CashToolTips[] = {
    {CCaseDlg::IdNewOperation, u"(F5) Създаване на нова приходна или разходна операция"},
    {CCaseDlg::IdEditOperation,
     u"(F6) Преглед и промяна на данните от маркирания запис. Въвеждане на ново плащане по операцията"},
    {CCaseDlg::IdDeleteOperation, u"(DEL) Изтрива маркирания запис и плащанията, свързани с него"},
    {CCaseDlg::IdFilter,
     u"(F2) Избор на период и други параметри за филтриране на информацията от справката"},
    {CCaseDlg::IdSearch, u"(F3) Търсене по ключова дума сред записите, отговарящи на приложения филтър"},
    {CCaseDlg::IdClearSearch,
     u"(F4) Изчиства резултата от предишно търсене и опреснява списъка с операции и плащания"},
    {CCaseDlg::IdMoreActions, u"Достъп до други операции в модула"},
    {CCaseDlg::IdDebtSummary, u"Показва бърза справка за задълженията от и към избрания контрагент"},
};

// The commands that the view's own members run, by id.
using CommandMember = void (CCaseDlg::*)();
// Several ids can route to one member; a button and its menu entry usually share it.
struct CommandRoute {
    int id;
    CommandMember run;
};

} // namespace

CCaseDlg::CCaseDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdCash, parent) {
    SetPrintOrientation(1);
    BuildControls();
    InstallKeyMap();
}

// A running load is stopped, and the override cursor restored, before the view's members are
// destroyed.
CCaseDlg::~CCaseDlg() {
    StopWorkers();
}

void CCaseDlg::BuildControls() {
    PaintFormBackground(this);

    m_title = new QLabel(u"  ПРИХОДИ И РАЗХОДИ "_s, this);
    // The id as object name is how findChild finds this control elsewhere in the view.
    m_title->setObjectName(QString::number(IdcTitle));
    m_title->setStyleSheet(u"QLabel { background: rgb(128, 128, 128); color: white; font-family: Arial; "
                           "font-weight: bold; font-size: 11pt; padding: 2px; }"_s);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(IdFilter, u"ФИЛТЪР | F2"_s));
    buttons->addWidget(AddButton(IdNewOperation, u"НОВ ЗАПИС"_s));
    buttons->addWidget(AddButton(IdEditOperation, u"ПРОМЯНА"_s));
    // The four captionless buttons show only the icon that SetButtonIcons gives them at the first
    // update.
    buttons->addWidget(AddButton(IdDeleteOperation, QString()));
    buttons->addWidget(AddButton(IdSearch, u"ТЪРСЕНЕ... | F3"_s));
    buttons->addWidget(AddButton(IdClearSearch, QString()));
    buttons->addWidget(AddButton(IdDebtSummary, QString()));
    buttons->addWidget(AddButton(IdMoreActions, u"ОЩЕ ДЕЙСТВИЯ"_s));
    buttons->addStretch();
    buttons->addWidget(AddButton(IdSettingsMenu, QString()));

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(IdcTabs));
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->addTab(u"Операции за периода"_s);
    m_tabs->addTab(u"Плащания за периода"_s);
    m_tabs->setExpanding(false);

    const QFont listFont(u"Arial"_s, 10);
    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(QString::number(IdcList));
    m_list->setFont(listFont);
    m_summaryList = new CSortedListCtrl(this);
    m_summaryList->setObjectName(QString::number(IdcSummary));
    m_summaryList->setFont(listFont);
    m_tabs->setFont(listFont);
    m_recalculateButton = AddButton(IdRecalculate, u"преизчисляване на\nобщите стойности"_s);
    // Hidden here; PlaceSummaryList decides at the first update whether it shows, which happens
    // when the automatic balance is off.
    m_recalculateButton->hide();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_summaryList, 1);
    bottom->addWidget(m_recalculateButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(line);
    layout->addLayout(buttons);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    connect(m_tabs, &QTabBar::currentChanged, this, &CCaseDlg::OnTabChange);
    // The tab bar takes no focus: the keyboard reaches the payments with Ctrl+Tab or Ctrl+PgDn.
    TabCycleKeys::Install(m_tabs, this);
    // Both routes go through HandleCommand, so Enter and a double click do nothing while editing
    // is disabled (more or fewer than one row selected, or the payments tab).
    connect(m_list, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IdEditOperation); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IdEditOperation); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // false asks BuildOperationsMenu for its full menu, not the shortened one.
        QMenu* menu = BuildOperationsMenu(false);
        CommandMenu::Popup(menu, m_list->viewport()->mapToGlobal(position));
    });
}

void CCaseDlg::InstallKeyMap() {
    // The key map is parented to the view, so Qt deletes it with the view.
    new ViewKeyMap(this, CashKeys, [this](int commandId) { HandleCommand(commandId); });
}

void CCaseDlg::SetToolTips() {
    // A tip whose control is not found is skipped without any message.
    for (const CashToolTip& tip : CashToolTips)
        if (QWidget* control = findChild<QWidget*>(QString::number(tip.id)); control != nullptr)
            control->setToolTip(QString::fromUtf16(tip.text));
}

void CCaseDlg::SetButtonIcons() {
    const struct {
        int id;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {IdClearSearch, QStyle::SP_DialogResetButton},  {IdDeleteOperation, QStyle::SP_TrashIcon},
        {IdSearch, QStyle::SP_FileDialogContentsView},  {IdEditOperation, QStyle::SP_FileDialogDetailedView},
        {IdFilter, QStyle::SP_FileDialogListView},      {IdNewOperation, QStyle::SP_FileIcon},
        {IdDebtSummary, QStyle::SP_MessageBoxQuestion}, {IdSettingsMenu, QStyle::SP_FileDialogInfoView},
    };
    for (const auto& entry : icons)
        if (auto* button = findChild<QPushButton*>(QString::number(entry.id)); button != nullptr)
            button->setIcon(style()->standardIcon(entry.icon));
}

void CCaseDlg::OnInitialUpdate() {
    window()->setWindowTitle(u"Brinvastel - ПРИХОДИ И РАЗХОДИ"_s);
    SetButtonIcons();
    // ReadBalanceOption must come before PlaceSummaryList, which is given whether the automatic
    // balance is off.
    ReadBalanceOption();
    PlaceSummaryList(m_autoBalance == 0);
    SetupSummaryList();
    SetupColumns();
    SetToolTips();
    ReadPrintedColumns();
    UpdateControls();

    // Several selection changes within one pass of the event loop cause only one UpdateControls
    // call; m_updatePending stops a second timer from being queued.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_updatePending)
            return;
        m_updatePending = true;
        QTimer::singleShot(0, this, [this] {
            m_updatePending = false;
            UpdateControls();
        });
    });
    // The balance option may be changed by the settings as well: it is read again every second.
    m_balanceTimer = new QTimer(this);
    m_balanceTimer->setInterval(1000);
    connect(m_balanceTimer, &QTimer::timeout, this, [this] {
        // Skipped while a load runs, so the option cannot change in the middle of a load.
        if (!IsBusy())
            ReadBalanceOption();
    });
    m_balanceTimer->start();
    // The view's keys work from the list.
    m_list->setFocus();
    // The panel comes once the view is shown, and loads the list with its conditions.
    QTimer::singleShot(0, this, &CCaseDlg::CreateFilterPanel);
}

void CCaseDlg::CreateFilterPanel() {
    // A view put aside before its first pass (switched away at once) opens no panel.
    if (m_filterPanel != nullptr || !isVisible())
        return;
    m_filterPanel = new CCaseFilterDlg(m_doc, this);
    // Queued, so the reload runs after the panel's own handling of the apply has returned.
    connect(m_filterPanel, &CCaseFilterDlg::applied, this, &CCaseDlg::OnReloadRequest, Qt::QueuedConnection);
    m_filterPanel->show();
    // The first load follows at once with the panel's initial conditions.
    OnReloadRequest();
}

void CCaseDlg::OnReloadRequest() {
    // Before the panel exists there are no conditions to load with.
    if (m_filterPanel == nullptr)
        return;
    const CashListFilter applied = m_filterPanel->Conditions();
    m_title->setText(u"  ПРИХОДИ И РАЗХОДИ ЗА ПЕРИОДА %1 - %2 "_s.arg(GetDateStringWithZeros(applied.from, 0),
                                                                      GetDateStringWithZeros(applied.to, 0)));
    Reload();
}

// The table is built once. Ids not in it fall through to the font and column commands, and then to
// the base view.
bool CCaseDlg::HandleCommand(int commandId) {
    static const CommandRoute routes[] = {
        {IdFilter, &CCaseDlg::OnFilterButton},
        {IdMenuFilter, &CCaseDlg::OnFilterButton},
        {IdSearch, &CCaseDlg::OnSearch},
        {IdMenuSearch, &CCaseDlg::OnSearch},
        {IdClearSearch, &CCaseDlg::OnClearSearch},
        {IdMenuRefresh, &CCaseDlg::OnClearSearch},
        {IdNewOperation, &CCaseDlg::OnNewOperation},
        {IdMenuNew, &CCaseDlg::OnNewOperation},
        {IdEditOperation, &CCaseDlg::OnEditOperation},
        {IdMenuEdit, &CCaseDlg::OnEditOperation},
        {IdDeleteOperation, &CCaseDlg::OnDeleteOperation},
        {IdMenuDelete, &CCaseDlg::OnDeleteOperation},
        {IdMoreActions, &CCaseDlg::OnMoreActions},
        {IdPrint, &CCaseDlg::OnPrintButton},
        {IdMenuPrint, &CCaseDlg::OnPrintButton},
        {IdDebtSummary, &CCaseDlg::OnDebtSummary},
        {IdSettingsMenu, &CCaseDlg::OnSettingsMenu},
        {IdRecalculate, &CCaseDlg::RecalculateSummary},
        {IdQuickSettle, &CCaseDlg::OnQuickSettle},
        {IdSettleByDistributing, &CCaseDlg::OnSettleByDistributing},
        {IdQuickPayment, &CCaseDlg::OnQuickPayment},
        {IdPartnerDebts, &CCaseDlg::OnPartnerDebts},
        {IdPreviewBasedOn, &CCaseDlg::OnPreviewBasedOnDocument},
        {IdPreviewInvoice, &CCaseDlg::OnPreviewInvoice},
        {IdAutoSaldo, &CCaseDlg::OnAutoSaldo},
        {IdPrintedColumns, &CCaseDlg::OnPrintedColumns},
    };
    // Keys and buttons of a disabled command do nothing; F5 on the payments tab still tells why.
    if (commandId != IdNewOperation && commandId != IdPrint && !IsCommandEnabled(commandId))
        return true;
    // Only the first matching route runs; each id appears once in the table.
    for (const CommandRoute& route : routes) {
        if (route.id == commandId) {
            (this->*route.run)();
            return true;
        }
    }
    switch (commandId) {
    case IdFontLarge:
    case IdFontNormal:
    case IdFontSmall:
        OnFontSize(commandId);
        return true;
    case IdColumnChooser:
        // The column layout exists from SetupColumns at the first update onward, and is replaced
        // on every change of tab.
        m_columnLayout->ChooseColumns();
        return true;
    case IdDefaultColumnWidths:
        m_columnLayout->RestoreDefaultWidths();
        return true;
    default:
        return CModuleView::HandleCommand(commandId);
    }
}

bool CCaseDlg::IsCommandEnabled(int commandId) const {
    // Every rule below depends on the current selection count and the tab.
    const int selected = SelectedRowCount();
    const bool operations = m_mode == ModeOperations;
    switch (commandId) {
    case IdNewOperation:
    case IdMenuNew:
        return operations;
    case IdEditOperation:
    case IdMenuEdit:
    case IdDeleteOperation:
    case IdMenuDelete:
        // Editing and deleting need exactly one row, and only on the operations tab.
        return selected == 1 && operations;
    case IdMenuPrint:
        // Only the menu entry needs rows; IdPrint, F9, falls to the default case and is always
        // enabled.
        return m_list->GetItemCount() > 0;
    case IdDebtSummary:
    case IdQuickPayment:
        return selected == 1;
    case IdQuickSettle:
    case IdSettleByDistributing:
        return selected >= 1;
    case IdPartnerDebts:
        return selected >= 1 && operations;
    case IdRecalculate:
        // The manual recalculation is needed only while the automatic balance is off.
        return m_autoBalance == 0;
    case IdPreviewBasedOn:
    case IdPreviewInvoice: {
        if (selected != 1)
            return false;
        // The based-on preview reads column 1, "разписка №", and the invoice preview column 3,
        // "фактура №". The number must be above 0: "154" enables the preview, while an empty cell
        // or "0" reads as 0 and disables it.
        const int column = commandId == IdPreviewBasedOn ? 1 : 3;
        return static_cast<qint64>(m_list->GetItemText(m_list->GetFirstSelectedItem(), column).toDouble()) >
               0;
    }
    default:
        return true;
    }
}

void CCaseDlg::UpdateControls() {
    // Only these four buttons follow the selection and the tab; the other buttons stay enabled.
    for (const int id : {IdEditOperation, IdDeleteOperation, IdDebtSummary, IdNewOperation})
        if (auto* button = findChild<QPushButton*>(QString::number(id)); button != nullptr)
            button->setEnabled(IsCommandEnabled(id));
}

void CCaseDlg::OnFilterButton() {
    // Before the panel exists, F2 does nothing.
    if (m_filterPanel == nullptr)
        return;
    m_filterPanel->show();
    m_filterPanel->raise();
    m_filterPanel->activateWindow();
}

void CCaseDlg::OnSearch() {
    CEditValueDlg prompt(1, 0.0, m_searchText, 1, 0, -1, 1, this);
    prompt.SetLabel(u" Търсене по ключова дума"_s);
    if (prompt.DoModal() != mb::IdOk)
        return;
    // The text is trimmed, so an entry of only spaces searches for nothing, just as F4 does.
    m_searchText = prompt.GetText().trimmed();
    Reload();
}

void CCaseDlg::OnClearSearch() {
    m_searchText.clear();
    Reload();
}

void CCaseDlg::OnTabChange(int tab) {
    // Choosing the current tab again, or any tab other than the two modes, changes nothing.
    if (tab == m_mode || (tab != ModeOperations && tab != ModePayments))
        return;
    // The running load fills the old mode's columns, so it stops before those columns are
    // replaced.
    StopWorkers();
    m_mode = tab;
    // The new mode's columns come before any width is remembered, each under its own list.
    SetupColumns();
    UpdateControls();
    Reload();
}

bool CCaseDlg::IsBusy() const {
    // Busy means only that a loader object exists; StopWorkers resets it.
    return m_loader != nullptr;
}

bool CCaseDlg::AreWorkersRunning() const {
    return m_loader != nullptr;
}

void CCaseDlg::StopWorkers() {
    // Without a loader the cursor is left as it is, so each restore matches one stopped loader.
    if (m_loader == nullptr)
        return;
    m_loader->Stop();
    m_loader.reset();
    QGuiApplication::restoreOverrideCursor();
}
