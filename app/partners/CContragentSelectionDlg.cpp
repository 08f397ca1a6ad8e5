/*
 * Builds the partner picker's controls and runs its loading, searching and choosing. LoadList
 * starts a PartnerListLoader with the current tab, hidden flag and search text. The loader's
 * callback queues TakeLoadedRows, so rows reach the list in batches until FinishLoad drops the
 * loader. Only one loader exists at a time: a request made during a load sets m_reloadPending, and
 * the newest filters load once the running load ends. A continuation passed to LoadList runs after
 * the load that completes. The event filter routes search-field keys to SearchFieldKey, and list
 * keys to the jump back to search and to type-ahead.
 */
#include "app/partners/CContragentSelectionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/partners/PartnerListRows.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/TabCycleKeys.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// How long after the last key the search applies.
constexpr int PickerSearchDelayMs = 500;

} // namespace

// m_newPartnerKind takes listMode only when it is 1 or 2, so a partner created from the "all" mode
// or from an unknown mode gets kind 0. m_rows is sized to the loader's cell count.
CContragentSelectionDlg::CContragentSelectionDlg(CBrinvastelDoc* doc, int partnerId, int listMode,
                                                 int chooseNewPartner, st_partner* /*record*/,
                                                 QWidget* parent)
    : QDialog(parent), m_doc(doc), m_partnerId(partnerId), m_listMode(listMode),
      m_newPartnerKind(listMode == 1 || listMode == 2 ? listMode : 0), m_chooseNewPartner(chooseNewPartner),
      m_rows(PartnerListLoader::CellCount) {
    setWindowTitle(u"избор на контрагент"_s);
    // The order matters. Columns, menu and connections all use widgets that BuildControls creates.
    // ConnectControls creates m_searchTimer, which LoadList stops first, so the load below must
    // come after it.
    BuildControls();
    BuildColumns();
    BuildContextMenu();
    ConnectControls();

    // With a current partner, or without direct search, the list loads at once.
    if (partnerId != 0 || m_doc->UseDirectPartnerSearch() == 0)
        LoadList();
    // The list takes focus only when there is a current partner; FinishLoad then selects that
    // partner's row if it is listed.
    if (partnerId != 0)
        m_list->setFocus();
    // Runs before any rows arrive. With nothing selected, the one-partner buttons start disabled,
    // and Clear is disabled while the search text is empty.
    UpdateButtons();
}

CContragentSelectionDlg::~CContragentSelectionDlg() {
    // A load still under way is stopped before the dialog goes away, because the loader's callback
    // captures this dialog.
    if (m_loader)
        m_loader->Stop(3000);
}

void CContragentSelectionDlg::BuildControls() {
    PaintFormBackground(this);

    m_search = new QLineEdit(this);
    // Object names carry the control ids. Button() and the click wiring in ConnectControls read
    // them back with toInt, so each name must stay its numeric id.
    m_search->setObjectName(QString::number(IdcSearch));
    m_search->setPlaceholderText(u" Търсене на контрагент | F3"_s);
    m_search->installEventFilter(this);
    m_showHidden = new QCheckBox(u"временно показване на скритите"_s, this);
    m_showHidden->setObjectName(QString::number(IdcShowHidden));
    // The temporary box appears only when the document does not already show hidden partners.
    // LoadList includes hidden partners when either the setting is 1 or the box is checked.
    m_showHidden->setVisible(CBrinvastelDoc::GetShowHiddenPartners() == 0);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(IdcTabs));
    m_tabs->addTab(u"клиенти и доставчици"_s);
    m_tabs->addTab(u"клиенти"_s);
    m_tabs->addTab(u"доставчици"_s);
    // A listMode outside 0..2 opens the first tab, but m_listMode keeps that value and LoadList
    // passes it as the kind until the operator changes tabs.
    m_tabs->setCurrentIndex(m_listMode >= 0 && m_listMode <= 2 ? m_listMode : 0);
    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(QString::number(IdcList));
    // Several rows can be selected for hiding and unhiding. Choosing and the per-partner commands
    // need exactly one.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setFont(QFont(u"Arial"_s, 10));
    m_list->installEventFilter(this);

    const auto button = [this](const QString& text, int id, const QString& toolTip = {}) {
        auto* pushButton = new QPushButton(text, this);
        pushButton->setObjectName(QString::number(id));
        // With auto-default off, no button becomes the dialog's default. A focused button is then
        // not clicked by Enter, which stays with the event filter and the list.
        pushButton->setAutoDefault(false);
        pushButton->setToolTip(toolTip);
        return pushButton;
    };
    const auto iconButton = [&](QStyle::StandardPixmap icon, int id, const QString& toolTip = {}) {
        QPushButton* pushButton = button({}, id, toolTip);
        pushButton->setIcon(style()->standardIcon(icon));
        return pushButton;
    };
    m_find = button(u"ТЪРСИ"_s, IdcFind,
                    u"Извършва търсене по въведена част от името, идендификационния номер или друг реквизит "
                    u"на контрагента"_s);
    m_clear = iconButton(QStyle::SP_LineEditClearButton, IdcClear,
                         u"(F4) Изчиства резултата от предишно търсене и показва всички контрагенти от "
                         u"избрания тип"_s);
    m_choose =
        button(u"ИЗБЕРИ"_s, IdOk, u"(Enter) Потвърждава избора на контрагент и затваря този прозорец"_s);
    m_cancel = button(u"ОТКАЗ"_s, IdCancel);
    m_new = button(u"НОВ КОНТРАГЕНТ | F5"_s, IdcNew,
                   u"Създава нов контрагент и го дабавя към текущата операция"_s);
    m_change = button(u"ПРОМЯНА"_s, IdcChange, u"Промяна на данните на избрания контрагент"_s);
    m_debts = iconButton(QStyle::SP_FileDialogInfoView, IdDebts);
    m_deliveries = iconButton(QStyle::SP_ArrowDown, IdDeliveries);
    m_sales = iconButton(QStyle::SP_ArrowUp, IdSales);

    auto* top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    top->addWidget(m_find);
    top->addWidget(m_clear);
    top->addWidget(m_showHidden);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* left : {m_new, m_change, m_debts, m_deliveries, m_sales})
        buttons->addWidget(left);
    buttons->addStretch(1);
    buttons->addWidget(m_choose);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(900, 520);
}

void CContragentSelectionDlg::ConnectControls() {
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(PickerSearchDelayMs);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { LoadList(); });
    // Each keystroke restarts the single-shot timer, so the search applies 500 ms after the last
    // key. Typing "abc" quickly loads once, while the Clear button updates at once.
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        UpdateButtons();
        m_searchTimer->start();
    });
    connect(m_find, &QPushButton::clicked, this, &CContragentSelectionDlg::OnFind);
    // OfferHiddenPartners checks this box under a signal blocker, so that this reload does not run
    // in addition to its own.
    connect(m_showHidden, &QCheckBox::toggled, this, [this] { LoadList(); });
    // The tab index is the list mode itself: 0 all, 1 customers, 2 suppliers.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        m_listMode = tab;
        LoadList();
    });
    TabCycleKeys::Install(m_tabs, this);
    connect(m_list, &CSortedListCtrl::openRequested, this, &CContragentSelectionDlg::OnChoose);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &CContragentSelectionDlg::OnChoose);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // These clicks go through HandleCommand with the id read from the object name; Find and Cancel
    // are wired separately above.
    for (QPushButton* button : {m_clear, m_choose, m_new, m_change, m_debts, m_deliveries, m_sales}) {
        const int id = button->objectName().toInt();
        connect(button, &QPushButton::clicked, this, [this, id] { HandleCommand(id); });
    }
    // F3 and F4 map to ids that have no button, so HandleCommand is their only route.
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::Key_F3), IdFocusSearch},
        {QKeySequence(Qt::Key_F4), IdClearSearch},
        {QKeySequence(Qt::Key_F5), IdcNew},
        {QKeySequence(Qt::Key_F6), IdcChange},
    };
    for (const auto& [key, id] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this, id] { HandleCommand(id); });

    // The buttons follow the selection once the list has settled.
    m_buttonsTimer = new QTimer(this);
    // Every selection change restarts a 1 ms single-shot timer. Several changes in one pass, such
    // as clearing and then selecting, update the buttons once.
    m_buttonsTimer->setSingleShot(true);
    m_buttonsTimer->setInterval(1);
    connect(m_buttonsTimer, &QTimer::timeout, this, &CContragentSelectionDlg::UpdateButtons);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, m_buttonsTimer,
            qOverload<>(&QTimer::start));
}

// ---- Loading -------------------------------------------------------------------------------------

void CContragentSelectionDlg::LoadList(std::function<void()> then) {
    // A pending typed search is folded into this load, because the load reads the current text.
    m_searchTimer->stop();
    // Only a non-empty continuation replaces m_afterLoad. A plain reload keeps an earlier, unrun
    // continuation waiting for the load that finishes.
    if (then)
        m_afterLoad = std::move(then);
    // A load under way finishes first; the newest filters then load again.
    if (IsLoading()) {
        m_reloadPending = true;
        return;
    }
    // The list is emptied first, and rows then appear as the loader delivers them.
    m_rows.Clear();
    m_list->SetItemCount(0);
    st_partner_list_load block;
    block.databasePath = CBrinvastelDoc::GetDBFilePath();
    block.kind = m_listMode;
    block.showHidden = CBrinvastelDoc::GetShowHiddenPartners() == 1 || m_showHidden->isChecked() ? 1 : 0;
    block.searchText = m_search->text();
    block.currentPartnerId = m_partnerId;
    // The callback does no work itself. The queued call runs TakeLoadedRows later in the dialog's
    // event loop, where the rows and the list are touched.
    m_loader = std::make_unique<PartnerListLoader>(block, [this] {
        QMetaObject::invokeMethod(this, &CContragentSelectionDlg::TakeLoadedRows, Qt::QueuedConnection);
    });
    m_loader->Start();
}

void CContragentSelectionDlg::TakeLoadedRows() {
    // A queued call can arrive after FinishLoad has already reset the loader; there is then
    // nothing left to take.
    if (!m_loader)
        return;
    std::vector<ListRow> rows;
    m_loader->TakeRows(&rows);
    if (!rows.empty()) {
        m_rows.AppendRows(&rows);
        m_list->SetItemCount(m_rows.RowCount());
    }
    // Any result other than Running ends the load, after this last batch has been appended.
    if (m_loader->Result() != PartnerListLoader::Running)
        FinishLoad();
}

void CContragentSelectionDlg::FinishLoad() {
    m_loader->Stop();
    m_loader.reset();
    m_list->SetItemCount(m_rows.RowCount());
    // The newer load starts now. Selection, the continuation and loadFinished wait for it, and
    // m_afterLoad survives until then.
    if (m_reloadPending) {
        m_reloadPending = false;
        LoadList();
        return;
    }
    // A fresh load is in the order of the statement.
    m_sortColumn = -1;
    m_sortAscending = true;
    if (m_rows.RowCount() > 0) {
        // The caller's partner is selected when listed, else the first row.
        int selected = 0;
        const QString current = QString::number(m_partnerId);
        // With m_partnerId 0 or below, the loop does not run and row 0 is selected. Otherwise the
        // id is compared as text, so partner 42 matches the cell "42".
        for (int row = 0; m_partnerId > 0 && row < m_rows.RowCount(); ++row)
            if (m_rows.Cell(row, PartnerListLoader::PartnerId) == current) {
                selected = row;
                break;
            }
        m_list->SelectItem(selected);
        m_list->scrollTo(m_list->model()->index(selected, 0));
    }
    UpdateButtons();
    // std::exchange empties m_afterLoad before the call. A continuation that starts another
    // LoadList, as OfferHiddenPartners does, can then set its own without being overwritten or run
    // twice.
    if (const std::function<void()> then = std::exchange(m_afterLoad, {}))
        then();
    emit loadFinished();
}

// ---- Searching -----------------------------------------------------------------------------------

void CContragentSelectionDlg::OnFind() {
    FocusAndSelectAll(m_search);
    LoadList([this] { OfferHiddenPartners({}); });
}

void CContragentSelectionDlg::OfferHiddenPartners(std::function<void()> then) {
    // The question is asked only when nothing is listed and hidden partners are shown neither by
    // the setting nor by the box. Yes checks the box quietly and passes the continuation on to the
    // reload; otherwise the continuation runs at once.
    if (m_rows.RowCount() == 0 && CBrinvastelDoc::GetShowHiddenPartners() == 0 &&
        !m_showHidden->isChecked() &&
        ShowMessageBox(u"Търсенето не върна резултат. Желаете ли да проверите и в скритите контрагенти?"_s,
                       mb::YesNo | mb::IconQuestion) == mb::IdYes) {
        {
            const QSignalBlocker quiet(m_showHidden);
            m_showHidden->setChecked(true);
        }
        LoadList(std::move(then));
        return;
    }
    if (then)
        then();
}

void CContragentSelectionDlg::OnClearSearch() {
    {
        // With signals blocked, clearing does not start the search timer; the load below runs
        // directly instead.
        const QSignalBlocker quiet(m_search);
        m_search->clear();
    }
    FocusAndSelectAll(m_search);
    UpdateButtons();
    LoadList();
}

bool CContragentSelectionDlg::SearchFieldKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter never closes the dialog from the search field: it searches when nothing is
        // listed for the text yet, then moves to the list.
        if (m_rows.RowCount() == 0 && m_search->text().isEmpty())
            LoadList([this] { FocusList(); });
        else if (m_rows.RowCount() == 0 || m_searchTimer->isActive())
            LoadList([this] { OfferHiddenPartners([this] { FocusList(); }); });
        else
            FocusList();
        return true;
    case Qt::Key_Down:
        FocusList();
        return true;
    case Qt::Key_Escape:
        // In direct search the first Escape in the empty field lists every partner of the tab; the
        // dialog closes only when even that list is empty.
        if (m_firstEscapeUsed || !m_search->text().isEmpty() || m_rows.RowCount() > 0 ||
            m_doc->UseDirectPartnerSearch() == 0)
            return false;
        m_firstEscapeUsed = true;
        LoadList([this] {
            if (m_rows.RowCount() == 0)
                reject();
        });
        return true;
    default:
        return false;
    }
}

// ---- Choosing ------------------------------------------------------------------------------------

void CContragentSelectionDlg::FocusList() {
    // With an empty list, focus stays in the search field.
    if (m_rows.RowCount() == 0)
        return;
    m_list->setFocus();
    const int selected = m_list->GetFirstSelectedItem();
    if (selected < 0)
        m_list->SelectItem(0);
    else
        m_list->scrollTo(m_list->model()->index(selected, 0));
}

void CContragentSelectionDlg::OnChoose() {
    // A missing selection does nothing; several selected rows are told to the operator by
    // OnlySelectedRow.
    const int row = OnlySelectedRow();
    if (row < 0)
        return;
    m_partnerId = m_rows.Cell(row, PartnerListLoader::PartnerId).toInt();
    m_partnerName = m_rows.Cell(row, PartnerListLoader::Name);
    accept();
}

bool CContragentSelectionDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // The keypad modifier is dropped, so keypad Enter and arrows count as unmodified keys.
        const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
        if (watched == m_search && modifiers == Qt::NoModifier && SearchFieldKey(keyEvent->key()))
            return true;
        if (watched == m_list) {
            // Up on the first row returns to the search field. Other keys are consumed only when
            // type-ahead uses them.
            if (keyEvent->key() == Qt::Key_Up && modifiers == Qt::NoModifier &&
                m_list->GetFirstSelectedItem() == 0) {
                FocusAndSelectAll(m_search);
                return true;
            }
            if (m_list->TypeAhead(keyEvent))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
