// The items register: its controls, keys, opening and the filters that decide what it lists.
#include "app/items/CNomenclaturesDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/items/ItemsRegisterCostWorker.h"
#include "app/items/ItemsRegisterLoader.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/TabCycleKeys.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// UpdateShownCount appends the row count after this text and CountText cuts exactly Heading.size()
// characters off the label, so the label must always start with this string unchanged, its padding
// spaces included.
const QString Heading = u"  НОМЕНКЛАТУРА НА АРТИКУЛИТЕ  "_s;
// The refresh button shows this caption while the search box is empty and ClearCaption while it
// holds text; OnSearchChange compares the current caption with the wanted one to decide whether
// the icons must be set again.
const QString RefreshCaption = u"ОПРЕСНИ | F4"_s;
const QString ClearCaption = u"ИЗЧИСТИ | F4"_s;

// The object name carries the numeric command id, which BuildControls reads back with toInt() to
// route each click to HandleCommand.
QPushButton* MakeButton(const QString& text, int id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // Enter belongs to the search box and the list, never to a default button.
    button->setAutoDefault(false);
    return button;
}

// Icon buttons start without an image; SetButtonIcons fills them in later. They use the same
// id-in-object-name rule as MakeButton.
QToolButton* MakeIconButton(int id, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::number(id));
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setMinimumSize(32, 32);
    return button;
}

} // namespace

// Only the widgets and the print orientation are set up here; the document options, the columns
// and the first load wait for OnInitialUpdate.
CNomenclaturesDlg::CNomenclaturesDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdItems, parent) {
    setObjectName(QString::number(IDD));
    BuildControls();
    SetPrintOrientation(1);
}

CNomenclaturesDlg::~CNomenclaturesDlg() {
    // Nothing may start again while the view goes; running workers are ended with bounded waits.
    m_stopped = true;
    // Stopping the timer keeps a pending BuildListQuery from firing while the view is torn down.
    if (m_reloadTimer != nullptr)
        m_reloadTimer->stop();
    WaitForWorkers();
}

// Creates every control, lays them out, and wires the timers, buttons, shortcut keys and signals.
// The widgets must exist before OnInitialUpdate, which sets their prefix, icons, tips and columns.
void CNomenclaturesDlg::BuildControls() {
    PaintFormBackground(this);

    m_newGoods = MakeButton(u"НОВА СТОКА"_s, IDC_NEW_GOODS, this);
    m_newRecipe = MakeButton(u"НОВА РЕЦЕПТА"_s, IDC_NEW_RECIPE, this);
    m_change = MakeButton(u"ПРОМЯНА"_s, IDC_CHANGE, this);
    m_copy = MakeButton(u"ДУБЛИРАНЕ"_s, IDC_COPY, this);
    m_moreActions = MakeButton(u"ОЩЕ ДЕЙСТВИЯ"_s, IDC_MORE_ACTIONS, this);
    m_groupFilterButton = MakeButton(u"ФИЛТЪР ГРУПИ"_s, IDC_GROUP_FILTER, this);
    // Shown pressed while a group filter limits the list.
    m_groupFilterButton->setCheckable(true);
    m_showAll = MakeButton(u"ПОКАЖИ ВСИЧКИ"_s, IDC_SHOW_ALL, this);

    m_search = new CNumericEdit(this);
    m_search->setObjectName(QString::number(IDC_SEARCH));
    m_search->SetAllowText(1, 0);
    // The filter lets SearchBoxKey see Return, Enter and Down before the edit handles them.
    m_search->installEventFilter(this);
    m_refresh = MakeButton(RefreshCaption, IDC_REFRESH, this);
    m_stockByStore = MakeIconButton(IDC_STOCK_BY_STORE, this);
    m_deliveries = MakeIconButton(IDC_DELIVERIES, this);
    m_production = MakeIconButton(IDC_PRODUCTION, this);
    m_sales = MakeIconButton(IDC_SALES, this);
    m_settings = MakeIconButton(IDC_SETTINGS, this);
    m_manual = MakeIconButton(IDC_MANUAL, this);

    m_heading = new QLabel(Heading, this);
    m_heading->setObjectName(QString::number(IDC_HEADING));
    QFont headingFont(u"Arial"_s, 12);
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    m_heading->setStyleSheet(u"QLabel { color: rgb(255, 255, 255); background-color: rgb(0, 100, 255); }"_s);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(IDC_TABS));
    m_tabs->setDrawBase(false);
    m_tabs->setFont(QFont(u"Arial"_s, 10));
    for (const QString& caption :
         {u"всички артикули"_s, u"стоки и материали"_s, u"материали"_s, u"изделия"_s, u"услуги"_s})
        m_tabs->addTab(caption);
    m_showWithoutStock = new QCheckBox(u"покажи и артикулите без наличност"_s, this);
    m_showWithoutStock->setObjectName(QString::number(IDC_SHOW_WITHOUT_STOCK));
    // Stays hidden unless OnInitialUpdate finds that items without stock are hidden automatically.
    m_showWithoutStock->hide();

    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(QString::number(IDC_LIST));
    // The list draws each cell by calling back into m_rows with its row and column, and sorts
    // against the same row store given next.
    m_list->SetOwnerData([this](int row, int column) { return m_rows.Cell(row, column); });
    m_list->SetRowStore(&m_rows.Store());
    // The filter routes Up, Delete and type-ahead keys through ListKey and TypeAhead.
    m_list->installEventFilter(this);
    m_importList = new CSortedListCtrl(this);
    m_importList->setObjectName(QString::number(IDC_IMPORT_LIST));
    m_importList->hide();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QString::number(IDC_PROGRESS));
    m_progress->setTextVisible(true);
    m_progress->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_progress->hide();

    // The group filter is a panel beside the list, shown on demand.
    m_groupFilter = new CGroupFilterDlg(this);
    // With Qt::Widget the dialog becomes an embedded child panel in the middle row instead of a
    // separate top-level window.
    m_groupFilter->setWindowFlags(Qt::Widget);
    m_groupFilter->hide();

    auto* buttons = new QHBoxLayout;
    for (QWidget* button : {m_newGoods, m_newRecipe, m_change, m_copy, m_moreActions})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_groupFilterButton);
    buttons->addWidget(m_showAll);
    auto* search = new QHBoxLayout;
    search->addWidget(m_search, 1);
    search->addWidget(m_refresh);
    for (QWidget* button : {static_cast<QWidget*>(m_stockByStore), static_cast<QWidget*>(m_deliveries),
                            static_cast<QWidget*>(m_production), static_cast<QWidget*>(m_sales),
                            static_cast<QWidget*>(m_settings), static_cast<QWidget*>(m_manual)})
        search->addWidget(button);
    auto* tabs = new QHBoxLayout;
    tabs->addWidget(m_tabs);
    tabs->addStretch(1);
    tabs->addWidget(m_showWithoutStock);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_groupFilter);
    middle->addWidget(m_list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(search);
    layout->addWidget(m_heading);
    layout->addLayout(tabs);
    // Stretch factor 1 gives the spare height to the row that holds the group panel and the list.
    layout->addLayout(middle, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_importList);

    m_reloadTimer = new QTimer(this);
    // Single-shot, so one timeout runs BuildListQuery once; each filter change arms it through
    // ArmReload with its own pause.
    m_reloadTimer->setSingleShot(true);
    connect(m_reloadTimer, &QTimer::timeout, this, &CNomenclaturesDlg::BuildListQuery);
    m_costTakeTimer = new QTimer(this);
    m_costTakeTimer->setSingleShot(true);
    // Cost results are collected for 100 ms before TakeCosts applies them in one pass.
    m_costTakeTimer->setInterval(100);
    connect(m_costTakeTimer, &QTimer::timeout, this, &CNomenclaturesDlg::TakeCosts);

    // Every button is a command of the register.
    const QList<QAbstractButton*> commandButtons = {
        m_newGoods, m_newRecipe,    m_change,     m_copy,       m_moreActions, m_groupFilterButton, m_showAll,
        m_refresh,  m_stockByStore, m_deliveries, m_production, m_sales,       m_settings,          m_manual};
    for (QAbstractButton* button : commandButtons) {
        // The id comes from the object name that MakeButton or MakeIconButton stored.
        const int id = button->objectName().toInt();
        connect(button, &QAbstractButton::clicked, this, [this, id] { HandleCommand(id); });
    }

    // F10 is the base view's shortcut already (it runs the back command through HandleCommand).
    AddCommandKey(QKeySequence(Qt::Key_F5), IDC_NEW_GOODS);
    AddCommandKey(QKeySequence(Qt::SHIFT | Qt::Key_F5), IDC_NEW_RECIPE);
    AddCommandKey(QKeySequence(Qt::Key_F6), IDC_CHANGE);
    AddCommandKey(QKeySequence(Qt::Key_F8), IDC_COPY);
    AddCommandKey(QKeySequence(Qt::Key_F2), IDC_GROUP_FILTER);
    // Focusing the search box has no button of its own; F3 reaches it only through this command
    // id.
    AddCommandKey(QKeySequence(Qt::Key_F3), ID_FOCUS_SEARCH);
    AddCommandKey(QKeySequence(Qt::Key_F4), IDC_REFRESH);
    AddCommandKey(QKeySequence(Qt::Key_F9), ID_PRINT);

    connect(m_search, &QLineEdit::textChanged, this, &CNomenclaturesDlg::OnSearchChange);
    connect(m_tabs, &QTabBar::currentChanged, this, &CNomenclaturesDlg::OnTabChanged);
    TabCycleKeys::Install(m_tabs, this);
    connect(m_showWithoutStock, &QCheckBox::clicked, this, &CNomenclaturesDlg::OnShowZeroQuantity);
    connect(m_groupFilter, &CGroupFilterDlg::filterApplied, this, &CNomenclaturesDlg::OnGroupFilterApplied);
    // Applied or closed, the panel hands the keys back to the list.
    connect(m_groupFilter, &QDialog::finished, this, [this] {
        ShowGroupFilterState();
        m_list->setFocus();
    });
    connect(m_list, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IDC_CHANGE); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IDC_CHANGE); });
}

void CNomenclaturesDlg::AddCommandKey(const QKeySequence& key, int commandId) {
    auto* action = new QAction(this);
    action->setShortcut(key);
    // WidgetWithChildrenShortcut makes the key fire only while the focus is inside this view, so
    // other views keep their own F-keys.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, [this, commandId] { HandleCommand(commandId); });
    addAction(action);
}

// Runs once per view; m_initialised makes later calls return at once. It reads the options, sets
// up the columns, restores the saved tab, then arms the first load if the option asks for it.
void CNomenclaturesDlg::OnInitialUpdate() {
    if (m_initialised)
        return;
    m_initialised = true;
    // "ModuleItemsDirectSearch" defaults to 1, which loads the list as soon as the view opens.
    m_showListOnOpen = Profile::GetInt(Profile::Settings, u"ModuleItemsDirectSearch"_s, 1);
    m_loadBlock.Reset();

    // The options the list's columns and rows depend on come first.
    m_numericCodes = m_doc.GetItemCodesMode();
    m_sellPrecision = CBrinvastelDoc::GetSellPricePrecision();
    m_costPrecision = CBrinvastelDoc::GetCostPricePrecision();
    m_vatRegistered = m_doc.IsVATRegistered();
    m_vatRate = m_doc.GetVATRate();
    // Prices include VAT only when the firm is VAT-registered (1). Otherwise the saved option is
    // ignored and prices are shown without VAT.
    m_pricesWithVat = m_vatRegistered == 1
                          ? Profile::GetInt(Profile::Settings, OptionKeys::kItemsSalePricesInclVAT.key,
                                            OptionKeys::kItemsSalePricesInclVAT.fallback)
                          : 0;

    UpdateShownCount();
    InitListColumns();
    m_search->SetPrefix(u" Търсене на артикул | F3"_s, 1, 1);
    SetButtonIcons();
    window()->setWindowTitle(u"Brinvastel - НОМЕНКЛАТУРА НА АРТИКУЛИТЕ"_s);
    m_groupFilter->Init(m_doc, this);

    const int autoHide = CBrinvastelDoc::GetAutoHideZeroQttyItems();
    // With automatic hiding on (1), the flag becomes 0 so items without stock are left out, and
    // the unchecked box is shown so the operator can bring them back. With any other value the
    // flag is 1 and the box stays hidden.
    m_showWithoutStockFlag = autoHide == 1 ? 0 : 1;
    m_showWithoutStock->setChecked(false);
    m_showWithoutStock->setVisible(autoHide == 1);

    if (Profile::GetInt(Profile::Settings, u"RepNomSaveLastTab"_s, 0) == 1) {
        const int tab = CBrinvastelDoc::GetReportLastTab(ReportNumber);
        // Only tabs 1 to 4 are restored; tab 0 is already current, and any other stored value is
        // ignored.
        if (tab >= 1 && tab <= 4) {
            // The guard keeps OnTabChanged from saving the tab again and arming a reload, so
            // m_currentTab is set by hand below.
            m_tabGuard = true;
            m_tabs->setCurrentIndex(tab);
            m_tabGuard = false;
            m_currentTab = tab;
        }
    }
    SetToolTips();
    ReadPrintedColumns();

    FocusAndSelectAll(m_search);
    // The list loads on the first turn of the event loop after the window is shown.
    if (m_showListOnOpen == 1)
        ArmReload(0);
    UpdateButtons();
}

void CNomenclaturesDlg::SetToolTips() {
    m_groupFilterButton->setToolTip(
        u"(F2) Показване само на артикулите, принадлежащи към избран набор от групи..."_s);
    m_showAll->setToolTip(u"Изчиства всички приложени филтри и опреснява данните на екрана"_s);
    m_search->setToolTip(u"(F3) Въведете част от кода или наименованието на търсения артикул"_s);
    m_newGoods->setToolTip(u"(F5) Създаване на нова стока или материал..."_s);
    m_newRecipe->setToolTip(
        u"(Shift + F5) Създаване на нова рецепта (разходна норма) за производството на изделие "
        u"или за извършването на услуга..."_s);
    m_change->setToolTip(u"(F6) Промяна на данните на избрания артикул..."_s);
    m_copy->setToolTip(u"(F8) Създава нов артикул - копие на маркирания в списъка..."_s);
    m_deliveries->setToolTip(u"Показва бърза справка за доставките на избрания артикул"_s);
    m_sales->setToolTip(u"Показва бърза справка за продажбите на избрания артикул"_s);
    m_stockByStore->setToolTip(
        u"Показва бърза справка за наличностите на избрания артикул във всички обекти"_s);
    m_production->setToolTip(u"Показва бърза справка за производството на избраното изделие"_s);
    m_moreActions->setToolTip(u"Показва списък с други действия и операции в този модул"_s);
    m_settings->setToolTip(u"Настройки на модула"_s);
    m_showWithoutStock->setToolTip(
        u"Временно показва и артикулите, които са скрити заради липса на наличност"_s);
    m_refresh->setToolTip(u"(F4) Изчиства търсената фраза от от предишно търсене и показва всички артикули, "
                          u"отговарящи на приложения филтър"_s);
    m_manual->setToolTip(u"Зарежда ръководството за работа с модула"_s);
}

// m_loadBusy is set and cleared by the loading code, not here.
bool CNomenclaturesDlg::IsReloadInProgress() const {
    return m_loadBusy;
}

bool CNomenclaturesDlg::AreWorkersRunning() const {
    return IsLoading() || IsRecalculating();
}

void CNomenclaturesDlg::StopWorkers() {
    // The view is being left: nothing loads again, and whatever runs is ended now.
    m_stopped = true;
    m_reloadTimer->stop();
    WaitForWorkers();
}

// m_stopped must be cleared first, or the reload armed here could be refused; the list reloads
// after 30 ms.
void CNomenclaturesDlg::ResumeWorkers() {
    m_stopped = false;
    ArmReload(30);
}

// For example, the label "  НОМЕНКЛАТУРА НА АРТИКУЛИТЕ  12 показани артикула " gives "12 показани
// артикула ". With no rows the label is only the heading, so the result is empty.
QString CNomenclaturesDlg::CountText() const {
    return m_heading->text().mid(Heading.size());
}

// The loader pointer is non-null only while a load runs; IsRecalculating uses the same rule for
// the cost worker.
bool CNomenclaturesDlg::IsLoading() const {
    return m_loader != nullptr;
}

bool CNomenclaturesDlg::IsReloadArmed() const {
    return m_reloadTimer != nullptr && m_reloadTimer->isActive();
}

bool CNomenclaturesDlg::IsRecalculating() const {
    return m_costWorker != nullptr;
}

// With zero rows the heading carries no count, so "0 показани артикула" is never shown.
void CNomenclaturesDlg::UpdateShownCount() {
    const int rows = m_rows.RowCount();
    m_heading->setText(rows > 0 ? Heading + u"%1 показани артикула "_s.arg(rows) : Heading);
}

// ---- Filters -------------------------------------------------------------------------------------

void CNomenclaturesDlg::OnTabChanged(int tab) {
    // m_tabGuard is on while the code sets the tab itself. A negative index is what QTabBar
    // reports when no tab is current; both cases are ignored.
    if (m_tabGuard || tab < 0)
        return;
    m_currentTab = tab;
    // The tab is stored on every change, but OnInitialUpdate reads it back only when
    // "RepNomSaveLastTab" is 1.
    CBrinvastelDoc::SetReportLastTab(ReportNumber, tab);
    ArmReload(30);
}

void CNomenclaturesDlg::OnGroupFilter() {
    // The button state is refreshed before the panel opens; the finished handler refreshes it
    // again and returns the focus to the list.
    ShowGroupFilterState();
    m_groupFilter->show();
    m_groupFilter->setFocus();
}

void CNomenclaturesDlg::ShowGroupFilterState() {
    // Pressed and in bold while a filter is applied, so a short list is not taken for the whole one.
    const bool active = m_groupFilter->IsFilterActive();
    m_groupFilterButton->setChecked(active);
    QFont font = m_groupFilterButton->font();
    font.setBold(active);
    m_groupFilterButton->setFont(font);
}

void CNomenclaturesDlg::OnGroupFilterApplied() {
    ArmReload(30);
}

// Clears every filter in one step: the groups, the search text and the tab. Only one 30 ms reload
// is armed, at the end.
void CNomenclaturesDlg::OnShowAll() {
    m_groupFilter->ClearAll();
    ShowGroupFilterState();
    if (!m_search->text().isEmpty()) {
        // The blocker stops clear() from running OnSearchChange, which would arm its own 500 ms
        // reload and set the caption again.
        const QSignalBlocker quiet(m_search);
        m_search->clear();
        m_refresh->setText(RefreshCaption);
        SetButtonIcons();
    }
    m_searchText.clear();
    // The guard stops OnTabChanged from arming a second reload, so the tab is saved as 0 here
    // directly.
    m_tabGuard = true;
    m_tabs->setCurrentIndex(0);
    m_tabGuard = false;
    m_currentTab = 0;
    CBrinvastelDoc::SetReportLastTab(ReportNumber, 0);
    ArmReload(30);
}

// Typing uses a 500 ms pause, much longer than the 30 ms of the other filters, so the list is
// loaded once the operator pauses rather than on every key.
void CNomenclaturesDlg::OnSearchChange() {
    m_searchText = m_search->text();
    const QString caption = m_searchText.isEmpty() ? RefreshCaption : ClearCaption;
    // The caption changes only when the text goes from empty to non-empty or back, for example on
    // the first character typed or the last one deleted; only then are the icons set again.
    if (m_refresh->text() != caption) {
        m_refresh->setText(caption);
        // The button's image follows its caption (refresh or clear).
        SetButtonIcons();
    }
    UpdateButtons();
    ArmReload(500);
}

// F4 and the refresh button: with search text, clears it quietly and puts the caption back;
// without text, it is a plain reload with the current filters.
void CNomenclaturesDlg::OnRefresh() {
    if (!m_search->text().isEmpty()) {
        {
            const QSignalBlocker quiet(m_search);
            m_search->clear();
        }
        m_refresh->setText(RefreshCaption);
        SetButtonIcons();
        FocusAndSelectAll(m_search);
    }
    m_searchText.clear();
    UpdateShownCount();
    UpdateButtons();
    ArmReload(30);
}

// F3 from elsewhere moves the focus and selects the text. When the box already has the focus, it
// selects all of a non-empty text again.
void CNomenclaturesDlg::OnFocusSearch() {
    if (!m_search->hasFocus())
        FocusAndSelectAll(m_search);
    else if (!m_search->text().isEmpty())
        m_search->selectAll();
}

void CNomenclaturesDlg::OnShowZeroQuantity() {
    // 1 shows items without stock, 0 leaves them out of the next load.
    m_showWithoutStockFlag = m_showWithoutStock->isChecked() ? 1 : 0;
    ArmReload(30);
}

// Toggles the open-with-list option and saves it at once; switching it on while the list is empty
// loads the list now.
void CNomenclaturesDlg::OnShowListOnOpen() {
    m_showListOnOpen = m_showListOnOpen == 1 ? 0 : 1;
    Profile::WriteInt(Profile::Settings, u"ModuleItemsDirectSearch"_s, m_showListOnOpen);
    if (m_showListOnOpen == 1 && m_rows.RowCount() == 0)
        ArmReload(30);
}

// ---- Keys ----------------------------------------------------------------------------------------

bool CNomenclaturesDlg::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the key; everything else goes on to the base view's filter.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_search && SearchBoxKey(key))
            return true;
        // The register's own list keys come first; only keys they leave are offered to the list's
        // type-ahead search.
        if (watched == m_list && (ListKey(key) || m_list->TypeAhead(key)))
            return true;
    }
    return CModuleView::eventFilter(watched, event);
}

// Return, Enter and Down move from the search box to the list, and Return or Enter with nothing
// selected selects row 0. With an empty list, Return and Enter are swallowed while Down passes on
// to the edit.
bool CNomenclaturesDlg::SearchBoxKey(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down)
        return false;
    if (m_rows.RowCount() == 0)
        return key != Qt::Key_Down;
    m_list->setFocus();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && FirstSelectedRow() < 0)
        SelectOnlyRow(0);
    return true;
}

bool CNomenclaturesDlg::ListKey(QKeyEvent* event) {
    // Up with no modifiers on the first row leaves the list for the search box, with its text
    // selected.
    if (event->key() == Qt::Key_Up && event->modifiers() == Qt::NoModifier &&
        m_list->currentIndex().row() == 0) {
        FocusAndSelectAll(m_search);
        return true;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        // Delete runs only with exactly one selected row, but the key is consumed either way so
        // the list never handles it itself.
        if (SelectedRows().size() == 1)
            HandleCommand(ID_DELETE);
        return true;
    }
    return false;
}
