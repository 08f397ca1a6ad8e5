/*
 * Builds and runs the item picker's window and its keyboard handling. The constructor only records
 * the options and creates the controls through BuildControls; DoModal first runs OnInitDialog,
 * which reads the settings, sets the columns and tabs and arms the first load on a zero-delay
 * timer, and then exec. Key presses of the search box and the list reach SearchBoxKey, ListKey and
 * the list's type-ahead through eventFilter, while keyPressEvent swallows Enter so that only OnOK
 * ends the dialog with a choice. OnOK, reject, DoModal and the destructor all stop the loader; the
 * choice is left in m_chosenCode, m_chosenName and m_marks.
 */
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/shell/widgets/CommandMenu.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/items/ItemPickerLoader.h"
#include "app/items/ItemPickerQuery.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/TabCycleKeys.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The list's columns: caption, alignment and default width (unscaled pixels).
struct PickerColumn {
    const char16_t* caption;
    Qt::Alignment alignment;
    int width;
};
// The array position is the list column index, the same numbering ColumnShown and SetColumnType
// use through the st_item_picker_row constants, so the order must match them.
constexpr PickerColumn Columns[] = {
    {u"код", Qt::AlignLeft, 110},         {u"наименование", Qt::AlignLeft, 300},
    {u"мярка", Qt::AlignHCenter, 50},     {u"наличност", Qt::AlignRight, 85},
    {u"пр. цена #1", Qt::AlignRight, 90}, {u"цена #1 с ДДС", Qt::AlignRight, 90},
    {u"пр. цена #2", Qt::AlignRight, 90}, {u"цена #2 с ДДС", Qt::AlignRight, 90},
    {u"посл. дост.", Qt::AlignRight, 90},
};

// The id becomes the button's object name; with auto-default off, no button can turn into the
// dialog's default one.
QPushButton* MakeButton(const QString& text, QWidget* parent, const QString& id) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(id);
    // Enter belongs to the search box and the list, never to a default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The bool options are kept as 0 or 1 ints; the tab in use starts as the initial tab. Settings are
// read later, in OnInitDialog, so calls like SetBarcodeFilter made before DoModal still count.
CNomenclatureSelectionDlg::CNomenclatureSelectionDlg(CBrinvastelDoc* doc, const Options& options,
                                                     QWidget* parent)
    : QDialog(parent), m_doc(doc), m_kindMask(options.kindMask), m_initialTab(options.initialTab),
      m_currentTab(options.initialTab), m_multiSelect(options.multiSelect ? 1 : 0),
      m_callerKind(options.callerKind), m_initialSearch(options.searchText), m_searchMode(options.searchMode),
      m_markModeArg(options.markMode ? 1 : 0) {
    setWindowTitle(u"избор на артикули"_s);
    setModal(true);
    BuildControls();
}

CNomenclatureSelectionDlg::~CNomenclatureSelectionDlg() {
    // Every closing path stops the loader; this covers a picker destroyed without passing through
    // them.
    StopLoader();
}

// Must be called before DoModal: OnInitDialog reads the filter to decide whether to load at once
// and where the focus goes.
void CNomenclatureSelectionDlg::SetBarcodeFilter(const QString& barcode, int partialMatch) {
    m_barcodeFilter = barcode;
    m_barcodePartial = partialMatch;
}

int CNomenclatureSelectionDlg::DoModal() {
    // OnInitDialog guards itself with m_initialised, so a second DoModal does not add the tabs
    // again.
    OnInitDialog();
    const int answer = exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
    StopLoader();
    return answer;
}

std::optional<CNomenclatureSelectionDlg::Choice>
CNomenclatureSelectionDlg::ChooseItems(CBrinvastelDoc* doc, const Options& options, QWidget* parent) {
    CNomenclatureSelectionDlg picker(doc, options, parent);
    if (picker.DoModal() != mb::IdOk)
        return std::nullopt;
    // With no marks the code and quantity lists are empty and the chosen code is what the caller
    // uses.
    return Choice{picker.GetMarkedCodes(), picker.GetMarkedQuantities(), picker.GetChosenCode()};
}

void CNomenclatureSelectionDlg::BuildControls() {
    resize(1000, 600);

    m_search = new CNumericEdit(this);
    m_search->setObjectName(u"1753"_s);
    m_search->installEventFilter(this);
    m_searchButton = new QToolButton(this);
    m_searchButton->setObjectName(u"1016"_s);
    m_searchButton->setText(u"   ТЪРСИ"_s);
    m_searchButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_clearSearch = MakeButton(u"ИЗЧИСТИ"_s, this, u"1018"_s);
    m_groups = MakeButton(u"ГРУПИ"_s, this, u"1262"_s);
    m_showListAtLoad = new QCheckBox(u"покажи списъка с артикули при зареждането на този екран"_s, this);
    m_showListAtLoad->setObjectName(u"1763"_s);
    m_showHidden = new QCheckBox(u"покажи и скритите артикули"_s, this);
    m_showHidden->setObjectName(u"1454"_s);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(u"1450"_s);
    m_tabs->setDrawBase(false);

    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(u"1005"_s);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->installEventFilter(this);
    m_list->setShowGrid(true);

    m_count = new QLabel(this);
    m_count->setObjectName(u"1390"_s);
    m_count->setFrameShape(QFrame::Box);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"1162"_s);
    // A range of 0 to 0 makes the bar a busy indicator rather than a percentage; it stays hidden
    // until a load shows it.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(true);
    m_progress->setFormat(u" извличам информацията от БД... "_s);
    m_progress->hide();
    m_markModeButton = MakeButton(u"ОТМЕТКИ"_s, this, u"175"_s);
    m_markAll = MakeButton(u"ОТБЕЛЕЖИ ВСИЧКИ"_s, this, u"34035"_s);
    m_clearMarks = MakeButton(u"ПРЕМАХНИ ОТМЕТКИТЕ"_s, this, u"34036"_s);

    m_newItem = new QToolButton(this);
    m_newItem->setObjectName(u"1263"_s);
    m_newItem->setText(u"НОВ АРТИКУЛ"_s);
    m_newItem->setPopupMode(QToolButton::InstantPopup);
    m_edit = MakeButton(u"ПРОМЯНА"_s, this, u"1568"_s);
    m_moreActions = MakeButton(u"ОЩЕ ДЕЙСТВИЯ"_s, this, u"1114"_s);
    m_ok = MakeButton(u"ИЗБЕРИ"_s, this, u"1"_s);
    m_cancel = MakeButton(u"ОТКАЗ"_s, this, u"2"_s);

    m_groupFilter = new CGroupFilterDlg(this);
    // With plain widget flags the group filter dialog sits inside the middle row, left of the
    // list, instead of opening as a window.
    m_groupFilter->setWindowFlags(Qt::Widget);
    m_groupFilter->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    top->addWidget(m_searchButton);
    top->addWidget(m_clearSearch);
    top->addWidget(m_groups);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_showListAtLoad);
    checks->addWidget(m_showHidden);
    checks->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_groupFilter);
    middle->addWidget(m_list, 1);
    auto* marks = new QHBoxLayout;
    marks->addWidget(m_count);
    marks->addWidget(m_progress, 1);
    marks->addStretch(1);
    marks->addWidget(m_markModeButton);
    marks->addWidget(m_markAll);
    marks->addWidget(m_clearMarks);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_newItem);
    bottom->addWidget(m_edit);
    bottom->addWidget(m_moreActions);
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(checks);
    layout->addWidget(m_tabs);
    layout->addLayout(middle, 1);
    layout->addLayout(marks);
    layout->addLayout(bottom);

    m_reloadTimer = new QTimer(this);
    // Single-shot, so starting it again postpones the load; OnInitDialog also starts it with 0 ms
    // for the first load.
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(ReloadDelayMs);
    connect(m_reloadTimer, &QTimer::timeout, this, &CNomenclatureSelectionDlg::OnReloadTimer);
    // A second single-shot timer whose expiry runs UpdateButtons 50 ms after it is started.
    m_buttonsTimer = new QTimer(this);
    m_buttonsTimer->setSingleShot(true);
    m_buttonsTimer->setInterval(50);
    connect(m_buttonsTimer, &QTimer::timeout, this, &CNomenclatureSelectionDlg::UpdateButtons);

    // Keys of the dialog, wherever the focus is inside it.
    const auto addKey = [this](const QKeySequence& key, void (CNomenclatureSelectionDlg::*handler)()) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        // A window shortcut fires while the focus is on any control inside the dialog, not only on
        // the dialog itself.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    addKey(Qt::Key_F2, &CNomenclatureSelectionDlg::OnShowGroups);
    addKey(Qt::Key_F3, &CNomenclatureSelectionDlg::OnSearchByCodeOrName);
    addKey(Qt::Key_F4, &CNomenclatureSelectionDlg::OnClearSearch);
    addKey(Qt::Key_F6, &CNomenclatureSelectionDlg::OnEditItem);
    addKey(Qt::Key_F8, &CNomenclatureSelectionDlg::OnDuplicateItem);
    addKey(Qt::Key_F9, &CNomenclatureSelectionDlg::OnOK);
    addKey(Qt::Key_F10, &CNomenclatureSelectionDlg::reject);
    addKey(QKeySequence(Qt::ALT | Qt::Key_F5), &CNomenclatureSelectionDlg::OnNewGoods);
    addKey(QKeySequence(Qt::SHIFT | Qt::Key_F5), &CNomenclatureSelectionDlg::OnNewRecipe);
    // Ctrl+M and Ctrl with the keypad minus both reach OnMarkModeKey, which applies its own
    // conditions.
    addKey(QKeySequence(Qt::CTRL | Qt::Key_M), &CNomenclatureSelectionDlg::OnMarkModeKey);
    addKey(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)),
           &CNomenclatureSelectionDlg::OnMarkModeKey);

    auto* newMenu = new QMenu(m_newItem);
    // The text after the tab is only the shortcut label the menu shows; the keys themselves are
    // the actions added above.
    CommandMenu::OnChosen(newMenu->addAction(u"ново изделие или услуга...\tShift+F5"_s), this,
                          [this] { OnNewRecipe(); });
    CommandMenu::OnChosen(newMenu->addAction(u"нова стока...\tAlt+F5"_s), this, [this] { OnNewGoods(); });
    m_newItem->setMenu(newMenu);

    connect(m_search, &QLineEdit::textChanged, this, &CNomenclatureSelectionDlg::OnSearchChanged);
    connect(m_searchButton, &QToolButton::clicked, this, &CNomenclatureSelectionDlg::OnSearchButton);
    // The search menu starts empty and is filled each time it is about to open.
    m_searchButton->setMenu(new QMenu(m_searchButton));
    connect(m_searchButton->menu(), &QMenu::aboutToShow, this, &CNomenclatureSelectionDlg::FillSearchMenu);
    connect(m_clearSearch, &QPushButton::clicked, this, &CNomenclatureSelectionDlg::OnClearSearch);
    connect(m_groups, &QPushButton::clicked, this, &CNomenclatureSelectionDlg::OnShowGroups);
    connect(m_showHidden, &QCheckBox::clicked, this, &CNomenclatureSelectionDlg::OnShowHidden);
    connect(m_showListAtLoad, &QCheckBox::clicked, this, &CNomenclatureSelectionDlg::OnShowListAtLoad);
    connect(m_tabs, &QTabBar::currentChanged, this, &CNomenclatureSelectionDlg::OnTabChanged);
    // The tab keys skip any tab the kind mask does not admit, although all five tabs exist.
    TabCycleKeys::Install(m_tabs, this,
                          [this](int tab) { return ItemPickerQuery::TabAccepted(m_kindMask, tab); });
    connect(m_markModeButton, &QPushButton::clicked, this, &CNomenclatureSelectionDlg::OnToggleMarkMode);
    connect(m_markAll, &QPushButton::clicked, this, &CNomenclatureSelectionDlg::OnMarkAll);
    connect(m_clearMarks, &QPushButton::clicked, this, &CNomenclatureSelectionDlg::OnClearMarks);
    connect(m_edit, &QPushButton::clicked, this, &CNomenclatureSelectionDlg::OnEditItem);
    connect(m_moreActions, &QPushButton::clicked, this,
            [this] { ShowMoreActionsMenu(m_moreActions->mapToGlobal(m_moreActions->rect().bottomLeft())); });
    connect(m_ok, &QPushButton::clicked, this, &CNomenclatureSelectionDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &CNomenclatureSelectionDlg::reject);
    // Applying the group filter arms the delayed reload instead of loading at once.
    connect(m_groupFilter, &CGroupFilterDlg::filterApplied, this, &CNomenclatureSelectionDlg::ArmReload);
    connect(m_list, &CSortedListCtrl::openRequested, this, &CNomenclatureSelectionDlg::OnOK);
    // Double-clicking a row chooses it, as does the list's own open request.
    connect(m_list, &QAbstractItemView::doubleClicked, this, &CNomenclatureSelectionDlg::OnOK);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            &CNomenclatureSelectionDlg::OnListContextMenu);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CNomenclatureSelectionDlg::OnSelectionChanged);
    // Only button 0 sorts by the clicked column; other header clicks are ignored here.
    connect(m_list, &CSortedListCtrl::headerItemClicked, this, [this](int column, int button) {
        if (button == 0)
            OnHeaderClick(column);
    });
}

void CNomenclatureSelectionDlg::OnInitDialog() {
    if (m_initialised)
        return;
    m_initialised = true;
    m_count->setText(u" ПОКАЗАНИ АРТИКУЛИ: 0 "_s);

    m_sellPrecision = CBrinvastelDoc::GetSellPricePrecision();
    m_costPrecision = CBrinvastelDoc::GetCostPricePrecision();
    m_numericCodes = m_doc->GetItemCodesMode();
    m_vatRegistered = m_doc->IsVATRegistered();
    // 20.0 only stands in when the company is not VAT registered; ColumnShown then hides the VAT
    // price columns anyway.
    m_vatRate = m_vatRegistered ? m_doc->GetVATRate() : 20.0;
    m_showMode = CBrinvastelDoc::GetSalePricesShowMode();
    // No quantity is asked when the picker opened in mark mode or the setting skips it for
    // multi-item selection; otherwise it is asked (1).
    m_askQuantity = m_markModeArg == 1 ? 0 : (CBrinvastelDoc::GetSkipQttyForMultiItemSelection() ? 0 : 1);
    m_searchOnEveryKey = CBrinvastelDoc::GetSearchOnEveryKeyPress();
    InitListColumns();

    m_search->SetAllowText(1, 0);
    m_search->SetPrefix(u" Търсене на артикул по код или наименование | F3"_s, 1, 1);
    {
        // The caller's text is no search of the operator's: the first load is armed below.
        const QSignalBlocker quiet(m_search);
        // The blocker keeps textChanged from reaching OnSearchChanged while the text is set.
        m_search->setText(m_initialSearch);
    }

    m_groupFilter->InitForDialog(*m_doc, this);

    // Adding tabs and selecting the initial one emit currentChanged to OnTabChanged; the guard is
    // set around them.
    m_tabGuard = true;
    for (int tab = 0; tab < 5; ++tab)
        m_tabs->addTab(ItemPickerQuery::TabCaption(tab));
    m_tabs->setCurrentIndex(m_initialTab);
    m_tabGuard = false;

    // The show-hidden box is hidden only when hidden items are already shown and the automatic
    // hiding of zero-quantity items is not set to 1.
    m_showHidden->setVisible(
        !(CBrinvastelDoc::GetShowHiddenItems() && CBrinvastelDoc::GetAutoHideZeroQttyItems() != 1));

    // The first load starts on the first turn of the event loop after the window is shown.
    bool loadArmed = false;
    // A barcode filter always loads at once and puts the focus on the list; without one, the list
    // loads at start only when the document does not use direct item search. A 0 ms start runs on
    // the event loop's first turn inside exec.
    if (!m_barcodeFilter.isEmpty()) {
        m_reloadTimer->start(0);
        m_list->setFocus();
        loadArmed = true;
    } else if (!m_doc->UseDirectItemSearch()) {
        m_reloadTimer->start(0);
        loadArmed = true;
    }
    // The check box mirrors whether a first load was armed.
    m_showListAtLoad->setChecked(loadArmed);

    UpdateButtons();
    SetToolTips();

    if (m_markModeArg == 1)
        SetMarkMode(true);
    // In single-select mode the mark buttons are hidden; Space and Ctrl+M then do nothing, since
    // ListKey and OnMarkModeKey test m_multiSelect.
    if (!m_multiSelect) {
        m_markModeButton->hide();
        m_markAll->hide();
        m_clearMarks->hide();
    }
    if (m_barcodeFilter.isEmpty())
        FocusAndSelectAll(m_search);
}

void CNomenclatureSelectionDlg::InitListColumns() {
    // Removing existing columns first keeps a repeated call from adding the columns twice.
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    for (int column = 0; column < int(std::size(Columns)); ++column)
        m_list->InsertColumn(column, QString::fromUtf16(Columns[column].caption), Columns[column].alignment,
                             Columns[column].width);
    QList<int> shown;
    for (int column = 0; column <= st_item_picker_row::LastPrice; ++column)
        if (ColumnShown(column))
            shown.append(column);
    // The layout gets only the shown columns; hidden ones get width 0 after the remembered widths
    // are applied, so a remembered width cannot bring them back.
    m_columns = new ListColumnLayout(m_list, ListId::ItemPicker, shown);
    m_columns->ApplyRememberedWidths();
    for (int column = 0; column <= st_item_picker_row::LastPrice; ++column)
        if (!ColumnShown(column))
            m_list->SetColumnWidth(column, 0);

    // With numeric item codes the code column sorts as numbers, so "9" comes before "10";
    // otherwise as text.
    m_list->SetColumnType(0, m_numericCodes ? SortType::Decimal : SortType::Text);
    m_list->SetColumnType(1, SortType::Text);
    m_list->SetColumnType(2, SortType::Text);
    for (int column = 3; column <= st_item_picker_row::LastPrice; ++column)
        m_list->SetColumnType(column, SortType::Decimal);
    // The dialog sorts its own rows; the list only reports the header clicks.
    m_list->SetTypedSort(0);
    m_list->DisableSorting();
    m_list->SetForwardHeaderClicks(true);
    // Cells are not copied into the list: it asks m_rows for each cell's text as it draws.
    m_list->SetOwnerData([this](int row, int column) { return m_rows.GetCellText(row, column); });
    m_list->SetRowStore(&m_rows.Store());
    InstallRowPainting();
}

// Show mode 0 lists net prices only, 1 gross prices only and 2 both, and gross prices need VAT
// registration. Example: mode 1 for a company without VAT shows neither price pair; columns other
// than the four prices are always shown.
bool CNomenclatureSelectionDlg::ColumnShown(int column) const {
    const bool netPrices = m_showMode == 0 || m_showMode == 2;
    const bool grossPrices = (m_showMode == 1 || m_showMode == 2) && m_vatRegistered;
    if (column == st_item_picker_row::Price1 || column == st_item_picker_row::Price2)
        return netPrices;
    if (column == st_item_picker_row::Price1Vat || column == st_item_picker_row::Price2Vat)
        return grossPrices;
    return true;
}

void CNomenclatureSelectionDlg::SetToolTips() {
    m_groups->setToolTip(u"(F2) Показване само на артикулите, принадлежащи към избраните групи"_s);
    m_searchButton->setToolTip(
        u"Извършва търсене по въведена част от кода или наименование на артикула, или по "
        u"друг избран параметър"_s);
    m_clearSearch->setToolTip(u"Изчиства резултата от предишното търсене и показва артикулите, отговарящи на "
                              u"приложените филтри"_s);
    m_newItem->setToolTip(u"Създава нова стока/материал (Alt+F5) или ново изделие/услуга (Shift+F5)..."_s);
    m_edit->setToolTip(u"(F6) Зарежда избрания артикул в режим на преглед и редакция"_s);
    m_moreActions->setToolTip(
        u"Показва меню с допълнителни команди и операции, достъпни в този прозорец..."_s);
    m_ok->setToolTip(u"(Enter) Потвърждава избора на артикул и затваря този прозорец..."_s);
    m_tabs->setToolTip(u"Превключва списъка към показване само на избрания тип артикули..."_s);
    m_markModeButton->setToolTip(u"Включва или изключва възможността за избор на артикули чрез поставяне на "
                                 u"отметка [също и чрез клавиш Ctrl+M]"_s);
    m_markAll->setToolTip(u"Поставя отметка преди всеки един от артикулите, показани на екрана"_s);
    m_clearMarks->setToolTip(
        u"Премахва отметката пред артикулите от показания списък и ги изключва от селекцията"_s);
}

void CNomenclatureSelectionDlg::OnOK() {
    // With no row selected the dialog closes only in multi-select mark mode with at least one
    // mark; otherwise nothing happens.
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0) {
        // Marked items are a choice even when no row is selected (a search may list none).
        if (m_multiSelect && m_markMode && !m_marks.IsEmpty()) {
            StopLoader();
            accept();
        }
        return;
    }
    const QString code = m_rows.GetCellText(row, st_item_picker_row::Code);
    const QString name = m_rows.GetCellText(row, st_item_picker_row::Name);
    // A row with neither code nor name is not a choice and leaves the dialog open.
    if (code.isEmpty() && name.isEmpty())
        return;
    m_chosenCode = code;
    m_chosenName = name;
    StopLoader();
    accept();
}

void CNomenclatureSelectionDlg::reject() {
    StopLoader();
    QDialog::reject();
}

void CNomenclatureSelectionDlg::keyPressEvent(QKeyEvent* event) {
    // Enter never closes the dialog by itself: the search box and the list give it their meaning.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CNomenclatureSelectionDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key the search box handler consumes never reaches the edit; list keys go to ListKey
        // first and then to the list's type-ahead.
        if (watched == m_search && SearchBoxKey(key))
            return true;
        if (watched == m_list && (ListKey(key) || m_list->TypeAhead(key)))
            return true;
    }
    // Mouse presses on a table arrive at its viewport, not at the view itself, hence the viewport
    // test.
    if (event->type() == QEvent::MouseButtonPress && watched == m_list->viewport() &&
        ListMouse(static_cast<QMouseEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool CNomenclatureSelectionDlg::SearchBoxKey(QKeyEvent* event) {
    // Enter loads now when loading on each keystroke is off, when a delayed reload is still
    // pending, or when nothing is typed, the list was not loaded at start and no rows are listed.
    // Example: with loading on each keystroke and the last keystroke's load already started, Enter
    // only moves the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const bool pending = m_reloadTimer->isActive();
        if (!m_searchOnEveryKey || pending ||
            (m_search->text().isEmpty() && !m_showListAtLoad->isChecked() && m_rows.RowCount() == 0)) {
            m_reloadTimer->stop();
            LoadList();
        }
        // The rows of this search go to the list as soon as they are there.
        if (IsLoading())
            m_focusListAfterLoad = true;
        else
            FocusListFirstRow();
        UpdateButtons();
        // Enter is always consumed so the edit never sees it.
        return true;
    }
    // Down moves the focus into the list only when it has rows, and returns false so the edit
    // still gets the key.
    if (event->key() == Qt::Key_Down) {
        if (m_rows.RowCount() > 0)
            m_list->setFocus();
        UpdateButtons();
    }
    return false;
}

bool CNomenclatureSelectionDlg::ListKey(QKeyEvent* event) {
    // Up on the first row returns the focus to the search box; returning false lets the list
    // handle the key as well.
    if (event->key() == Qt::Key_Up && m_list->GetFirstSelectedItem() == 0) {
        FocusAndSelectAll(m_search);
        return false;
    }
    // In mark mode Space toggles the selected row's mark and is consumed even when no row is
    // selected.
    if (event->key() == Qt::Key_Space && m_multiSelect && m_markMode) {
        const int row = m_list->GetFirstSelectedItem();
        if (row >= 0)
            ToggleRowMark(row);
        return true;
    }
    return false;
}

// Does nothing on an empty list, so the focus stays where it is.
void CNomenclatureSelectionDlg::FocusListFirstRow() {
    if (m_rows.RowCount() == 0)
        return;
    m_list->setFocus();
    m_list->SelectItem(0);
    m_list->scrollToTop();
}

void CNomenclatureSelectionDlg::OnMarkModeKey() {
    // Ignored in single-select mode and when the picker was opened in mark mode, so the key cannot
    // turn that mode off.
    if (m_multiSelect && m_markModeArg != 1)
        OnToggleMarkMode();
}
