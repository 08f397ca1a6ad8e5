/*
 * Lists the items that carry a partner-specific value: a trade discount, a special price or a
 * special code, chosen by mode. It lists them for one partner or for all partners, and lets the
 * operator change or add such values. The constructor builds the widgets and shortcuts and ends in
 * OnInitDialog, which builds the columns and fills the list from PartnerItemData::Load. Each list
 * row holds a record id as item data, and that id keys `m_rows`, the loaded record an edit reads
 * its stored figure from. Changing partner rebuilds the columns and refills; searching only
 * refills; an edit goes AskValue, then PartnerItemData::Update or Add, then ShowValue.
 */
#include "app/items/CReportItemsAndContragentsDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ListEnterKey.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "app/shell/widgets/NameLabel.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using PartnerItemData::Value;

namespace {

// Shown in the partner label while no partner is chosen.
const QString ItemDataPartnerCaption = u" КОНТРАГЕНТ: "_s;
const QString ItemDataVatMark = u"✔"_s;

// Any mode other than the two named ones gets the special-codes caption.
QString ItemDataCaption(int mode) {
    switch (mode) {
    case CReportItemsAndContragentsDlg::TradeDiscounts:
        return u"Артикули със специални отстъпки за избрания контрагент"_s;
    case CReportItemsAndContragentsDlg::SpecialPrices:
        return u"Артикули със специални цени за избрания контрагент"_s;
    default:
        return u"Артикули със специални кодове за избрания контрагент"_s;
    }
}

// One list column: header, alignment, width before DPI scaling, and the sort type given to
// SetColumnType.
struct ItemDataColumn {
    QString caption;
    Qt::Alignment alignment;
    int width;
    int sortType;
};

} // namespace

// Every widget is created in the initializer list, so the layout code and the closing OnInitDialog
// call can use them all.
CReportItemsAndContragentsDlg::CReportItemsAndContragentsDlg(CBrinvastelDoc* doc, int mode, int partnerId,
                                                             QWidget*)
    : QDialog(MainWindowParent()), m_doc(doc), m_mode(mode), m_partnerId(partnerId),
      m_heading(new QLabel(this)), m_partnerLabel(new NameLabel(this)),
      m_choosePartner(new QPushButton(u"ИЗБЕРИ КОНТРАГЕНТ"_s, this)),
      m_allPartners(new QPushButton(u"ВСИЧКИ КОНТРАГЕНТИ"_s, this)), m_list(new CSortedListCtrl(this)),
      m_addItem(new QPushButton(u"ДОБАВИ АРТИКУЛ | F2"_s, this)),
      m_change(new QPushButton(u"ПРОМЯНА"_s, this)), m_searchButton(new QPushButton(u"ТЪРСЕНЕ | F3"_s, this)),
      m_clearSearch(new QPushButton(this)), m_exit(new QPushButton(u"ИЗХОД"_s, this)),
      m_buttonsTimer(new QTimer(this)) {
    PaintFormBackground(this);
    m_clearSearch->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    m_clearSearch->setToolTip(u"F4"_s);

    auto* partner = new QHBoxLayout;
    partner->addWidget(m_partnerLabel, 1);
    partner->addWidget(m_choosePartner);
    partner->addWidget(m_allPartners);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addItem);
    buttons->addWidget(m_change);
    buttons->addWidget(m_searchButton);
    buttons->addWidget(m_clearSearch);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addLayout(partner);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(CBrinvastelApp::ScaleForDpi(810, 1), CBrinvastelApp::ScaleForDpi(525, 0));

    // Enter closes the dialog as "ИЗХОД" does; no other button takes it.
    for (QPushButton* button :
         {m_choosePartner, m_allPartners, m_addItem, m_change, m_searchButton, m_clearSearch})
        button->setAutoDefault(false);
    // Exit is the only button that answers Enter, via setDefault.
    m_exit->setDefault(true);

    connect(m_choosePartner, &QPushButton::clicked, this, &CReportItemsAndContragentsDlg::OnChoosePartner);
    connect(m_allPartners, &QPushButton::clicked, this, &CReportItemsAndContragentsDlg::OnAllPartners);
    connect(m_addItem, &QPushButton::clicked, this, &CReportItemsAndContragentsDlg::OnAddItem);
    connect(m_change, &QPushButton::clicked, this, &CReportItemsAndContragentsDlg::OnEdit);
    connect(m_searchButton, &QPushButton::clicked, this, &CReportItemsAndContragentsDlg::OnSearch);
    connect(m_clearSearch, &QPushButton::clicked, this, &CReportItemsAndContragentsDlg::OnClearSearch);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
    ListEnterKey::ActOnEntry(m_list, [this] { OnDoubleClick(); });

    // The button states follow the selection a moment later, once per burst of changes.
    m_buttonsTimer->setSingleShot(true);
    // A single-shot timer with a 1 ms interval lets a burst of selection signals from one
    // event-loop pass end in one UpdateButtons call. OnSelectionChanged uses `m_buttonsPending` to
    // avoid restarting it.
    m_buttonsTimer->setInterval(1);
    connect(m_buttonsTimer, &QTimer::timeout, this, [this] {
        m_buttonsPending = false;
        UpdateButtons();
    });

    // Each shortcut is a window-wide action, so it works while focus is in the list. F2 and keypad
    // plus both add an item.
    const auto addKey = [this](const QKeySequence& key, void (CReportItemsAndContragentsDlg::*handler)()) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    addKey(Qt::Key_F6, &CReportItemsAndContragentsDlg::OnEdit);
    addKey(Qt::Key_F3, &CReportItemsAndContragentsDlg::OnSearch);
    addKey(Qt::Key_F4, &CReportItemsAndContragentsDlg::OnClearSearch);
    addKey(Qt::Key_F2, &CReportItemsAndContragentsDlg::OnAddItem);
    addKey(QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus)),
           &CReportItemsAndContragentsDlg::OnAddItem);

    OnInitDialog();
}

int CReportItemsAndContragentsDlg::DoModal() {
    return exec() == QDialog::Accepted ? mb::IdOk : mb::IdCancel;
}

// Maps a control id to its button; an unknown id gives nullptr.
QPushButton* CReportItemsAndContragentsDlg::Button(int id) const {
    switch (id) {
    case IdcChoosePartner:
        return m_choosePartner;
    case IdcAllPartners:
        return m_allPartners;
    case IdcAddItem:
        return m_addItem;
    case IdcChange:
        return m_change;
    case IdcSearch:
        return m_searchButton;
    case IdcClearSearch:
        return m_clearSearch;
    case IdExit:
        return m_exit;
    default:
        return nullptr;
    }
}

void CReportItemsAndContragentsDlg::OnInitDialog() {
    QFont bold(u"Tahoma"_s);
    bold.setBold(true);
    m_partnerLabel->setFont(bold);
    m_partnerLabel->setText(ItemDataPartnerCaption);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    m_heading->setFont(headingFont);

    setWindowTitle(ItemDataCaption(m_mode));
    m_heading->setText(ItemDataCaption(m_mode) + u':');
    // VAT registration is read only for special prices. AskValue later uses it to decide whether
    // to ask if a price includes VAT.
    if (m_mode == SpecialPrices)
        m_vatRegistered = m_doc->IsVATRegistered();
    // With a partner id, the label shows that partner's name instead of the bare caption.
    if (m_partnerId > 0)
        m_partnerLabel->setText(m_doc->GetPartnerName(m_partnerId));

    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setShowGrid(true);
    m_list->SetTypedSort(1);
    m_list->SetCopyColumn(0);
    // Connected only after the list exists, since its selection model is needed here.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CReportItemsAndContragentsDlg::OnSelectionChanged);
    BuildColumns();
    FillList();
    m_list->setFocus();
}

// Always builds the code and name columns, then one value column at index 2. For special prices a
// VAT column may follow, and a partner-name column comes last only when all partners are listed.
// For example, special prices with VAT shown and no partner give five columns: code, name, price,
// VAT, partner. The name column narrows from 350 to 310 when the VAT column is shown.
void CReportItemsAndContragentsDlg::BuildColumns() {
    m_list->DeleteAllItems();
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    // Item codes sort numerically when the codes mode is 1, and as text otherwise.
    const int codeType = m_doc->GetItemCodesMode() == 1 ? SortType::Decimal : SortType::Text;
    QList<ItemDataColumn> columns{
        {u"код"_s, Qt::AlignLeft, 120, codeType},
        {u"наименование"_s, Qt::AlignLeft, ShowsVatColumn() ? 310 : 350, SortType::Text}};
    switch (m_mode) {
    case TradeDiscounts:
        columns.append({u"търг. отстъпка"_s, Qt::AlignRight, 120, SortType::Decimal});
        break;
    case SpecialPrices:
        columns.append({u"ед. цена"_s, Qt::AlignRight, 90, SortType::Decimal});
        if (ShowsVatColumn())
            columns.append({u"вкл. ДДС"_s, Qt::AlignHCenter, 60, SortType::Text});
        break;
    default:
        columns.append({u"специален код"_s, Qt::AlignLeft, 120, SortType::Text});
        break;
    }
    if (m_partnerId <= 0)
        columns.append({u"наименование на контрагента"_s, Qt::AlignLeft, 350, SortType::Text});
    for (int i = 0; i < columns.size(); ++i) {
        m_list->InsertColumn(i, columns[i].caption, columns[i].alignment,
                             CBrinvastelApp::ScaleForDpi(columns[i].width, 1));
        m_list->SetColumnType(i, columns[i].sortType);
    }
    // The special price is a figure; the trade discount a percent.
    if (m_mode == SpecialPrices)
        m_list->SetFigureColumn(2);
}

// Clears both the list and `m_rows`, then reloads with the current mode, partner and search text.
// It selects the first row if there is one and updates the buttons at once instead of through the
// timer.
void CReportItemsAndContragentsDlg::FillList() {
    m_list->DeleteAllItems();
    m_rows.clear();
    std::vector<PartnerItemData::Row> rows;
    PartnerItemData::Load(*m_doc, m_mode, m_partnerId, m_search, &rows);
    for (const PartnerItemData::Row& row : rows)
        AppendRow(row);
    if (m_list->GetItemCount() > 0)
        m_list->SelectItem(0);
    UpdateButtons();
}

// The cells written here must match the columns BuildColumns made, with the value always in column
// 2. `m_rows` is keyed by record id, so a repeated id overwrites the earlier entry.
int CReportItemsAndContragentsDlg::AppendRow(const PartnerItemData::Row& data) {
    const int row = m_list->InsertItem(m_list->GetItemCount(), data.itemCode);
    m_list->SetItemText(row, 1, data.itemName);
    m_list->SetItemText(row, 2, data.value);
    if (ShowsVatColumn())
        m_list->SetItemText(row, 3, data.includesVat == 1 ? ItemDataVatMark : QString());
    if (m_partnerId <= 0)
        m_list->SetItemText(row, PartnerNameColumn(), data.partnerName);
    m_list->SetItemData(row, data.recId);
    m_rows[data.recId] = data;
    return row;
}

// Finds the record through the row's item data. A negative row or an id missing from `m_rows`
// gives nullptr.
const PartnerItemData::Row* CReportItemsAndContragentsDlg::ListedRow(int row) const {
    if (row < 0)
        return nullptr;
    const auto listed = m_rows.find(m_list->GetItemData(row));
    return listed == m_rows.end() ? nullptr : &listed->second;
}

// Change is enabled only for exactly one selected row. "All partners" is enabled only while a
// specific partner is chosen.
void CReportItemsAndContragentsDlg::UpdateButtons() {
    m_allPartners->setEnabled(m_partnerId > 0);
    m_change->setEnabled(m_list->selectionModel()->selectedRows().size() == 1);
}

// Only the first change since the last update starts the timer; later ones wait for it to fire.
void CReportItemsAndContragentsDlg::OnSelectionChanged() {
    if (m_buttonsPending)
        return;
    m_buttonsPending = true;
    m_buttonsTimer->start();
}

// ---- Partner ------------------------------------------------------------------------------------

void CReportItemsAndContragentsDlg::SetPartner(int partnerId, const QString& label) {
    // The columns are rebuilt as well as refilled, because the partner-name column exists only
    // when no partner is set.
    m_partnerId = partnerId;
    m_partnerLabel->setText(label);
    BuildColumns();
    FillList();
}

void CReportItemsAndContragentsDlg::OnChoosePartner() {
    // The partner picker belongs to the partners module; a build without it says so.
    if (!PartnerPickerHook::IsInstalled()) {
        ShowModuleNotAvailable(u"Избор на контрагент"_s);
        return;
    }
    // The picker starts from the current partner. If it is cancelled, nothing changes.
    int partnerId = m_partnerId;
    QString name;
    if (PartnerPickerHook::Choose(*m_doc, this, 0, 0, &partnerId, &name))
        SetPartner(partnerId, name);
}

void CReportItemsAndContragentsDlg::OnAllPartners() {
    // Partner 0 means every partner is listed.
    SetPartner(0, QString());
}

void CReportItemsAndContragentsDlg::OnDoubleClick() {
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    // With one partner chosen, double-click or Enter edits the row instead.
    if (m_partnerId > 0) {
        OnEdit();
        return;
    }
    // With every partner listed, the row's partner becomes the dialog's partner.
    const PartnerItemData::Row* listed = ListedRow(row);
    // A row with no record, or with no partner id, leaves the dialog as it is.
    const int partnerId = listed != nullptr ? listed->partnerId : 0;
    if (partnerId > 0)
        SetPartner(partnerId, m_list->GetItemText(row, PartnerNameColumn()));
}

// ---- Search -------------------------------------------------------------------------------------

void CReportItemsAndContragentsDlg::OnSearch() {
    CEditValueDlg prompt(1, 0.0, m_search, 1, 0, -1, 1, this);
    prompt.SetLabel(u"Търсене"_s);
    // Cancelling keeps the previous search text and the list unchanged.
    if (prompt.DoModal() != mb::IdOk)
        return;
    m_search = prompt.GetText();
    FillList();
    m_list->setFocus();
}

void CReportItemsAndContragentsDlg::OnClearSearch() {
    m_search.clear();
    FillList();
    m_list->setFocus();
}

// ---- Values -------------------------------------------------------------------------------------

bool CReportItemsAndContragentsDlg::AskValue(const QString& current, double stored, Value* value) {
    // For codes the prompt takes text. It answers true only for a non-empty code that differs from
    // the current one, so retyping "A1" over "A1" stores nothing.
    if (m_mode == PartnerCodes) {
        CEditValueDlg prompt(1, 0.0, current, 0, 0, -1, 1, this);
        prompt.SetLabel(u" СПЕЦИАЛЕН КОД: "_s);
        if (prompt.DoModal() != mb::IdOk)
            return false;
        value->code = prompt.GetText();
        return !value->code.isEmpty() && value->code != current;
    }
    // The shown text is parsed and rounded to 2 decimals to seed the prompt.
    const double old = RoundNumber(CNumericEdit::ValueOf(current), 2);
    const bool discount = m_mode == TradeDiscounts;
    // A discount takes 2 decimals; a price takes the document's selling-price precision.
    const int precision = discount ? 2 : CBrinvastelDoc::GetSellPricePrecision();
    CEditValueDlg prompt(0, old, QString(), 0, 0, precision, 0, this);
    prompt.SetLabel(discount ? u" СПЕЦИАЛНА ОТСТЪПКА: "_s : u" СПЕЦИАЛНА ЦЕНА: "_s);
    prompt.CheckStoredColumn(PartnerItemData::ValueDecimals(m_mode));
    if (prompt.DoModal() != mb::IdOk)
        return false;
    // The stored figure stays, every decimal, while the prompt shows the text it opened with.
    value->number = prompt.GetFigure(stored);
    // Zero or negative figures are refused.
    if (value->number <= 0.0)
        return false;
    // A discount equal to the stored one answers false, so nothing is written. A price answers
    // true even when it is unchanged.
    if (discount)
        return value->number != stored;
    // Without VAT registration the price is always marked as excluding VAT, and no question is
    // asked.
    value->includesVat = 0;
    if (m_vatRegistered != 0)
        value->includesVat =
            ShowMessageBox(u"Въведената цена включва ли ДДС?"_s, mb::YesNo | mb::IconQuestion) == mb::IdYes
                ? 1
                : 0;
    return true;
}

// Writes the new value into the row's record and its cells. The record's stored figure is what the
// next AskValue compares against.
void CReportItemsAndContragentsDlg::ShowValue(int row, const Value& value) {
    // What the row shows now is what its next edit writes over.
    const auto listed = m_rows.find(m_list->GetItemData(row));
    if (listed != m_rows.end())
        listed->second.stored = value;
    switch (m_mode) {
    case TradeDiscounts:
        m_list->SetItemText(row, 2, PartnerItemData::DiscountText(value.number));
        break;
    case SpecialPrices:
        m_list->SetItemText(row, 2, PartnerItemData::PriceText(value.number));
        if (ShowsVatColumn())
            m_list->SetItemText(row, 3, value.includesVat == 1 ? ItemDataVatMark : QString());
        break;
    default:
        m_list->SetItemText(row, 2, value.code);
        break;
    }
}

void CReportItemsAndContragentsDlg::OnEdit() {
    if (RefuseWithoutRight(*m_doc, UserRight::ChangeItems))
        return;
    // Exactly one selected row is required, matching the enabled state of the Change button.
    if (m_list->selectionModel()->selectedRows().size() != 1)
        return;
    const int row = m_list->GetFirstSelectedItem();
    const PartnerItemData::Row* listed = ListedRow(row);
    if (listed == nullptr)
        return;
    Value value;
    // The row changes only when both the prompt and the update succeed. The record's stored number
    // is passed so that an untouched prompt keeps every decimal.
    if (AskValue(m_list->GetItemText(row, 2), listed->stored.number, &value) &&
        PartnerItemData::Update(*m_doc, m_mode, *listed, value))
        ShowValue(row, value);
    m_list->setFocus();
}

void CReportItemsAndContragentsDlg::OnAddItem() {
    if (RefuseWithoutRight(*m_doc, UserRight::ChangeItems))
        return;
    // A value belongs to one item-and-partner pair, so adding needs a chosen partner.
    if (m_partnerId <= 0) {
        ShowMessageBox(u"Моля, първо изберете контрагент."_s, mb::Ok | mb::IconInformation,
                       u"Липсва контрагент"_s);
        return;
    }
    CNomenclatureSelectionDlg picker(m_doc, {.kindMask = CNomenclatureSelectionDlg::KindAll, .initialTab = 0},
                                     this);
    if (picker.DoModal() != mb::IdOk || picker.GetChosenCode().isEmpty())
        return;
    const QString itemCode = picker.GetChosenCode();
    // An item already listed for the partner shows its value in its own row.
    int row = -1;
    // Looks for a row with the same code whose record belongs to the current partner, and stops at
    // the first match.
    for (int r = 0; r < m_list->GetItemCount() && row < 0; ++r)
        if (m_list->GetItemText(r, 0) == itemCode && ListedRow(r) != nullptr &&
            ListedRow(r)->partnerId == m_partnerId)
            row = r;
    Value value;
    // An item already listed seeds the prompt with its shown text and stored figure; a new item
    // starts empty and at 0.
    if (!AskValue(row >= 0 ? m_list->GetItemText(row, 2) : QString(),
                  row >= 0 ? ListedRow(row)->stored.number : 0.0, &value) ||
        !PartnerItemData::Add(*m_doc, m_mode, itemCode, picker.GetChosenName(), m_partnerId, value)) {
        m_list->setFocus();
        return;
    }
    // The list keeps the record as stored now, for an edit of it.
    PartnerItemData::Row stored;
    // The record is read back after Add to get its record id. If it cannot be found, the list
    // stays as it was.
    if (!PartnerItemData::Find(*m_doc, m_mode, itemCode, m_partnerId, &stored)) {
        m_list->setFocus();
        return;
    }
    // A new item gets its own row; an item already listed keeps its row and takes the stored
    // record's id.
    if (row < 0)
        row = AppendRow(stored);
    m_list->SetItemData(row, stored.recId);
    m_rows[stored.recId] = stored;
    // The typed value, not the reread record's value, is what the row shows and what its next edit
    // compares against.
    ShowValue(row, value);
    m_list->SelectItem(row);
    m_list->scrollTo(m_list->model()->index(row, 0));
    m_list->setFocus();
}
