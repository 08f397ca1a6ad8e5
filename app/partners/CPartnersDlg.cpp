/*
 * Lists the partners of the database in a module view with a search box, a tab bar for all,
 * customers or suppliers, and command buttons. LoadList stops any running PartnerListLoader,
 * clears the row store and starts a new worker; the worker posts back, and TakeLoadedRows pulls
 * rows in batches on the GUI thread until the loader leaves Running, when FinishLoad reports the
 * time and a database error. A change of search text restarts a single-shot timer that calls
 * LoadList, while a tab change loads at once. The partner commands change the shown rows in place
 * instead of reloading, except when many rows are hidden at once.
 */
#include "app/partners/CPartnersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/StatementTransaction.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_partner.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/NewPartnerRecord.h"
#include "app/partners/PartnerDeletion.h"
#include "app/partners/PartnerHiding.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/TabCycleKeys.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Cell = PartnerListLoader::Cell;

// How long after the last keystroke a search reloads the list.
constexpr int SearchDelayMs = 500;
// How long a replaced load is waited for before it is left to end alone.
constexpr int ReplacedLoadWaitMs = 50;

// The refresh button switches between these captions: while the search box has text it reads as
// clearing the search.
const QString RefreshCaption = u"ОПРЕСНИ"_s;
const QString ClearCaption = u"ИЗЧИСТИ"_s;

// Shown when UpdatePartner does not return 1 and the refusal watch has not already told the
// operator.
const QString SaveFailedText =
    u"Възникна грешка. Програмата не успя да съхрани данните. Моля, опитайте отново."_s;

} // namespace

// The row store is sized with the loader's cell count so its columns match the cells
// PartnerListLoader delivers.
CPartnersDlg::CPartnersDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdPartners, parent), m_rows(PartnerListLoader::CellCount) {
    PaintFormBackground(this);

    auto* caption = new QLabel(u" КЛИЕНТИ И ДОСТАВЧИЦИ"_s, this);
    // Each control gets its number as object name; Button finds buttons by it and UpdateButtons
    // reads a button's command id from it.
    caption->setObjectName(QString::number(IdcCaption));
    caption->setStyleSheet(
        u"QLabel { background: rgb(128, 128, 128); color: white; font: bold 11pt Arial; }"_s);

    m_search = new CNumericEdit(this);
    m_search->setObjectName(QString::number(IdcSearch));
    m_search->SetAllowText(1, 0);
    // The search box and the list are watched by eventFilter for their own keys.
    m_search->installEventFilter(this);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(IdcTabs));
    m_tabs->setDrawBase(false);
    m_tabs->setFont(QFont(u"Arial"_s, 10));
    for (const QString& tab : {u"клиенти и доставчици"_s, u"клиенти"_s, u"доставчици"_s})
        m_tabs->addTab(tab);

    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(QString::number(IdcList));
    // The list holds no items of its own; every visible cell is asked from m_rows by row and
    // column.
    m_list->SetOwnerData([this](int row, int column) { return m_rows.Cell(row, column); });
    m_list->SetRowStore(&m_rows);
    // With sorting off the list shows m_rows in stored order, and the commands use a selected list
    // row directly as an m_rows row.
    m_list->DisableSorting();
    m_list->setFont(QFont(u"Arial"_s, 10));
    m_list->installEventFilter(this);
    m_importList = new CSortedListCtrl(this);
    m_importList->setObjectName(QString::number(IdcImportList));
    m_importList->hide();

    m_new = MakeCommandButton(u"НОВ КОНТРАГЕНТ"_s, IdcNew, u"(F5) Създаване на нов клиент или доставчик"_s);
    m_change = MakeCommandButton(u"ПРОМЯНА"_s, IdcChange,
                                 u"Показва екрана за преглед и промяна на данните на избрания контрагент"_s);
    m_refresh = MakeCommandButton(RefreshCaption, IdcRefresh,
                                  u"(F4) Изчиства предишното търсене и показва пълния списък с данни"_s);
    m_settings = MakeCommandButton(QString(), IdcSettings, u"Настройки на модула"_s);
    m_settings->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));

    auto* top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    top->addWidget(m_refresh);
    top->addWidget(m_new);
    top->addWidget(m_change);
    // The buttons added by AddCommandButtons sit between ПРОМЯНА and the settings button.
    AddCommandButtons(top);
    top->addWidget(m_settings);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(top);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);

    // Single-shot, so each restart from OnSearchChange pushes the load back and only a pause of
    // SearchDelayMs after the last keystroke loads.
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    connect(m_searchTimer, &QTimer::timeout, this, &CPartnersDlg::LoadList);
    connect(m_search, &QLineEdit::textChanged, this, &CPartnersDlg::OnSearchChange);
    // A tab change loads at once; the tab index becomes the loader's kind (0 all, 1 customers, 2
    // suppliers in the order the tabs were added).
    connect(m_tabs, &QTabBar::currentChanged, this, &CPartnersDlg::LoadList);
    TabCycleKeys::Install(m_tabs, this);
    // An open request and a double-click both run the change command, which edits only when
    // exactly one row is selected.
    connect(m_list, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IdcChange); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IdcChange); });
    connect(m_list, &QAbstractItemView::clicked, this, &CPartnersDlg::UpdateButtons);

    // Shift+F5 creates a supplier where F5 creates a customer.
    AddCommandKey(QKeySequence(Qt::Key_F5), IdcNew);
    AddCommandKey(QKeySequence(Qt::SHIFT | Qt::Key_F5), IdcNewSupplier);
    AddCommandKey(QKeySequence(Qt::Key_F6), IdcChange);
    AddCommandKey(QKeySequence(Qt::Key_F4), IdcRefresh);
    AddCommandKey(QKeySequence(Qt::Key_F3), IdFocusSearch);
    AddCommandKey(QKeySequence(Qt::Key_F9), IdPrint);
}

// The loader is stopped and released before the view's members are torn down.
CPartnersDlg::~CPartnersDlg() {
    StopWorkers();
}

QPushButton* CPartnersDlg::MakeCommandButton(const QString& text, int id, const QString& toolTip) {
    QPushButton* button = AddButton(id, text);
    button->setToolTip(toolTip);
    return button;
}

// Each key becomes an action on this view with WidgetWithChildrenShortcut context, so it fires
// only while focus is inside the view and passes its id to HandleCommand.
void CPartnersDlg::AddCommandKey(const QKeySequence& key, int commandId) {
    auto* action = new QAction(this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, [this, commandId] { HandleCommand(commandId); });
    addAction(action);
}

// Later calls return at once. The columns are set up before the first LoadList so the loaded rows
// have columns to show in.
void CPartnersDlg::OnInitialUpdate() {
    if (m_initialised)
        return;
    m_initialised = true;
    window()->setWindowTitle(u"Brinvastel - НОМЕНКЛАТУРА НА КЛИЕНТИТЕ И ДОСТАВЧИЦИТЕ"_s);
    m_search->SetPrefix(u" Търсене на контрагент | F3"_s, 1, 1);
    SetButtonIcons();
    SetupColumns();
    ReadPrintedColumns();
    UpdateButtons();
    FocusAndSelectAll(m_search);
    LoadList();
}

// Looks among direct children only; nullptr for an id that no button carries.
QPushButton* CPartnersDlg::Button(int id) const {
    return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// The settings menu gets the first chance at a command, then this view's own commands, then the
// list commands and last the base view; true means one of them took it.
bool CPartnersDlg::HandleCommand(int commandId) {
    if (HandleSettingsMenuCommand(commandId))
        return true;
    switch (commandId) {
    case IdcNew:
        OnNewPartner(false);
        return true;
    case IdcNewSupplier:
        OnNewPartner(true);
        return true;
    case IdcChange:
        OnEditPartner();
        return true;
    case IdDelete:
        OnDeletePartner();
        return true;
    case IdHide:
        OnHidePartners(1);
        return true;
    case IdUnhide:
        OnHidePartners(0);
        return true;
    case IdcRefresh:
        OnRefresh();
        return true;
    case IdFocusSearch:
        FocusAndSelectAll(m_search);
        return true;
    case IdPrint:
        OnPrintList();
        return true;
    default:
        return HandleListCommand(commandId) || CModuleView::HandleCommand(commandId);
    }
}

// ---- Loading -------------------------------------------------------------------------------------

void CPartnersDlg::LoadList() {
    // Stopping the timer keeps a pending search from loading a second time after this load.
    m_searchTimer->stop();
    // Any earlier load is stopped first, so at most one loader fills m_rows.
    StopWorkers();
    m_loadClock.start();
    // The block fixes the tab, the hidden-partners setting and the search text as they are now;
    // later changes need a new load.
    st_partner_list_load block;
    block.databasePath = CBrinvastelDoc::GetDBFilePath();
    block.kind = m_tabs->currentIndex();
    block.showHidden = CBrinvastelDoc::GetShowHiddenPartners();
    block.searchText = m_searchText;
    // Clearing the rows and the list count before the worker starts keeps rows of the old load
    // from mixing with the new ones.
    m_rows.Clear();
    m_list->SetItemCount(0);
    // The worker only posts; its rows are taken on this thread.
    m_loader = std::make_unique<PartnerListLoader>(block, [this] {
        // Queued, so TakeLoadedRows runs later in this view's event loop even when the worker
        // calls back right away.
        QMetaObject::invokeMethod(this, &CPartnersDlg::TakeLoadedRows, Qt::QueuedConnection);
    });
    m_loader->Start();
}

// Does nothing when no load runs; otherwise the stop waits at most ReplacedLoadWaitMs before the
// loader is released.
void CPartnersDlg::StopWorkers() {
    if (!m_loader)
        return;
    m_loader->Stop(ReplacedLoadWaitMs);
    m_loader.reset();
}

void CPartnersDlg::TakeLoadedRows() {
    // A call queued before the loader was stopped or finished finds no loader and does nothing.
    if (!m_loader)
        return;
    std::vector<ListRow> rows;
    // Rows come in batches; when TakeRows reports more, another call is queued so the event loop
    // can paint and take input between batches.
    const bool more = m_loader->TakeRows(&rows, 4000);
    if (more)
        QMetaObject::invokeMethod(this, &CPartnersDlg::TakeLoadedRows, Qt::QueuedConnection);
    if (!rows.empty()) {
        m_rows.AppendRows(&rows);
        m_list->SetItemCount(m_rows.RowCount());
        // The first batch selects row 0 when nothing is selected yet, so a partner is current as
        // soon as rows appear.
        if (m_list->GetFirstSelectedItem() < 0)
            SelectOnlyRow(0);
    }
    // Once the result is no longer Running the load ends here, after this batch's rows were added.
    if (m_loader->Result() != PartnerListLoader::Running)
        FinishLoad();
}

void CPartnersDlg::FinishLoad() {
    // The result is read before the loader is released.
    const int result = m_loader->Result();
    m_loader->Stop();
    m_loader.reset();
    // Count and refresh run again so the list matches every row taken, also when the last call
    // brought none.
    m_list->SetItemCount(m_rows.RowCount());
    m_list->RefreshItems();
    // Status pane 5 shows the load time in seconds with two decimals, e.g. 1234 ms as "1.23 сек.".
    m_host.SetStatusPaneText(5, QString::number(m_loadClock.elapsed() / 1000.0, 'f', 2) + u" сек."_s);
    UpdateButtons();
    // Results other than OpenFailed and QueryFailed end without a message.
    if (result == PartnerListLoader::OpenFailed || result == PartnerListLoader::QueryFailed)
        ShowMessageBox(u"Списъкът с контрагенти не е зареден поради грешка в базата данни.\r\n\r\n"
                       u"Опитайте отново с F4 (ОПРЕСНИ)."_s,
                       mb::Ok | mb::IconError);
    // Emitted for every result, after the buttons were updated for the new rows.
    emit loadFinished();
}

void CPartnersDlg::UpdateButtons() {
    // Each of the four buttons takes its state from IsCommandEnabled for the id in its object
    // name.
    for (QPushButton* button : {m_change, m_debts, m_deliveries, m_sales})
        button->setEnabled(IsCommandEnabled(button->objectName().toInt()));
}

// Selecting in code does not emit the list's clicked signal, so the buttons are updated here.
void CPartnersDlg::SelectOnlyRow(int row) {
    m_list->SelectItem(row);
    UpdateButtons();
}

// ---- Search --------------------------------------------------------------------------------------

void CPartnersDlg::OnSearchChange() {
    // The text is kept apart from the box so a load uses the text as it was when the load started.
    m_searchText = m_search->text();
    // With text in the box the refresh button offers to clear it; SetButtonIcons runs after each
    // caption change.
    m_refresh->setText(m_searchText.isEmpty() ? RefreshCaption : ClearCaption);
    SetButtonIcons();
    // Restarting the single-shot timer delays the load until typing pauses for SearchDelayMs.
    m_searchTimer->start(SearchDelayMs);
}

void CPartnersDlg::OnRefresh() {
    if (!m_search->text().isEmpty()) {
        // Signals are blocked while clearing, so OnSearchChange does not start a delayed load on
        // top of the immediate one below.
        const QSignalBlocker quiet(m_search);
        m_search->clear();
        m_refresh->setText(RefreshCaption);
        SetButtonIcons();
    }
    // Cleared also when the box was already empty, so no pending search text survives a refresh.
    m_searchText.clear();
    FocusAndSelectAll(m_search);
    LoadList();
}

// Key presses in the search box and the list get their own handling first; whatever they leave
// goes to the base view.
bool CPartnersDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_search && SearchBoxKey(key))
            return true;
        if (watched == m_list && (ListKey(key) || m_list->TypeAhead(key)))
            return true;
    }
    return CModuleView::eventFilter(watched, event);
}

bool CPartnersDlg::SearchBoxKey(QKeyEvent* event) {
    const int key = event->key();
    // Escape clears a search only when there is text; on an empty box it passes on.
    if (key == Qt::Key_Escape && !m_search->text().isEmpty()) {
        OnRefresh();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down)
        return false;
    // With no rows Return and Enter are swallowed and Down passes on.
    if (m_rows.RowCount() == 0)
        return key != Qt::Key_Down;
    m_list->setFocus();
    // Return or Enter also selects row 0 when nothing is selected; Down only moves focus.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list->GetFirstSelectedItem() < 0)
        SelectOnlyRow(0);
    return true;
}

bool CPartnersDlg::ListKey(QKeyEvent* event) {
    // Up without modifiers on the first row takes focus back to the search box with its text
    // selected.
    if (event->key() == Qt::Key_Up && event->modifiers() == Qt::NoModifier &&
        m_list->currentIndex().row() == 0) {
        FocusAndSelectAll(m_search);
        return true;
    }
    // Delete in the list runs the delete command, which still asks before deleting.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        HandleCommand(IdDelete);
        return true;
    }
    return false;
}

// ---- Partners ------------------------------------------------------------------------------------

void CPartnersDlg::OnNewPartner(bool supplier) {
    // A true result from RefuseWithoutRight ends the command.
    if (RefuseWithoutRight(m_doc, UserRight::CreatePartners))
        return;
    st_partner partner;
    // Kind 2 makes a supplier, 1 a customer.
    NewPartnerRecord(supplier ? 2 : 1, &partner);
    // On false nothing is added to the list.
    if (!AddPartnerThroughCard(m_doc, &partner, this))
        return;
    // The new partner is appended at the end and selected without a reload, whatever the current
    // tab or search.
    std::vector<ListRow> row{PartnerListRow(partner)};
    m_rows.AppendRows(&row);
    m_list->SetItemCount(m_rows.RowCount());
    m_list->setFocus();
    SelectOnlyRow(m_rows.RowCount() - 1);
}

void CPartnersDlg::OnEditPartner() {
    // With none or several rows selected the command does nothing.
    if (m_list->selectionModel()->selectedRows().size() != 1)
        return;
    if (RefuseWithoutRight(m_doc, UserRight::ChangePartners))
        return;
    const int row = m_list->GetFirstSelectedItem();
    st_partner partner;
    // The partner id cell of the selected row picks the record to load.
    m_doc.LoadPartner(m_rows.Cell(row, Cell::PartnerId).toInt(), &partner);
    // The unchanged copy goes to UpdatePartner together with the edited record.
    const st_partner loaded = partner;
    CNewContragentDlg card(&m_doc, &partner, 0, 0, this);
    if (card.exec() != QDialog::Accepted)
        return;
    // The watch is set up before the update so a refusal raised during it is seen below.
    const SaveRefusalWatch refusal;
    if (m_doc.UpdatePartner(loaded, &partner) != 1) {
        // A partner deleted meanwhile is told once, by the refusal.
        if (!refusal.Refused())
            ShowMessageBox(SaveFailedText, mb::Ok | mb::IconError);
        return;
    }
    // The row keeps its place, also when the change takes it off the current tab.
    const ListRow changed = PartnerListRow(partner);
    // Cells from 0 up to, but not including, the PartnerId cell are rewritten from the edited
    // record; the id cell keeps its value.
    for (int cell = 0; cell < Cell::PartnerId; ++cell)
        m_rows.SetCell(row, cell, changed.Cell(cell).toString());
    m_list->RefreshItems();
    m_list->setFocus();
    UpdateButtons();
}

QList<int> CPartnersDlg::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows << index.row();
    // Sorted ascending; OnHidePartners relies on this to remove rows from the highest down.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CPartnersDlg::OnDeletePartner() {
    if (RefuseWithoutRight(m_doc, UserRight::DeletePartners))
        return;
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty()) {
        ShowMessageBox(u"Необходимо е първо да изберете контрагент."_s, mb::Ok | mb::IconInformation);
        return;
    }
    if (selected.size() > 1) {
        ShowMessageBox(u"Необходимо е да изберете само един контрагент."_s, mb::Ok | mb::IconInformation);
        return;
    }
    // Any answer but Yes keeps the partner.
    if (ShowMessageBox(u"Потвърждавате ли изтриването на този контрагент?"_s, mb::YesNo | mb::IconWarning) !=
        mb::IdYes)
        return;
    const int row = selected.first();
    // The wait cursor covers only the deletion call and is restored before any message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PartnerDeletion::Result result =
        PartnerDeletion::Delete(m_doc.GetDB(), m_rows.Cell(row, Cell::PartnerId).toInt());
    QApplication::restoreOverrideCursor();
    // Only Deleted changes the list; Failed shows no message here.
    switch (result) {
    case PartnerDeletion::Result::Deleted:
        m_rows.RemoveRow(row);
        m_list->SetItemCount(m_rows.RowCount());
        m_list->RefreshItems();
        UpdateButtons();
        break;
    case PartnerDeletion::Result::InUse:
        ShowMessageBox(u"Контрагентът не може да бъде изтрит, участва в операции."_s,
                       mb::Ok | mb::IconInformation);
        break;
    case PartnerDeletion::Result::NotVerified:
        ShowMessageBox(u"Не може да се провери дали контрагентът участва в операции, затова не е изтрит."_s,
                       mb::Ok | mb::IconError);
        break;
    case PartnerDeletion::Result::Failed:
        break;
    }
}

void CPartnersDlg::OnHidePartners(int hidden) {
    const QList<int> selected = SelectedRows();
    QStringList ids;
    // The ids are collected as text from the partner id cells of the selected rows, in row order.
    for (const int row : selected)
        ids << m_rows.Cell(row, Cell::PartnerId);
    // The callback captures selected and hidden by reference, so it relies on being run while this
    // call is still active.
    PartnerHiding::Run(m_doc, ids, hidden, [&] {
        // A partner shown again stays listed where it is; hidden ones leave the list.
        if (hidden != 1)
            return;
        // The selection is cleared before rows go, since its row numbers would no longer match.
        m_list->clearSelection();
        // From PartnerHiding::ReloadFromRows selected rows on, the whole list is reloaded instead
        // of removing rows one by one.
        if (selected.size() >= PartnerHiding::ReloadFromRows) {
            LoadList();
            return;
        }
        // Removing from the highest row down keeps the lower row numbers valid; e.g. rows 2 and 5
        // remove 5 first, then 2.
        for (auto row = selected.crbegin(); row != selected.crend(); ++row)
            m_rows.RemoveRow(*row);
        m_list->SetItemCount(m_rows.RowCount());
        m_list->RefreshItems();
        UpdateButtons();
    });
}
