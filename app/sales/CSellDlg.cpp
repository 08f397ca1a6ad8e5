/*
 * The sales document view. It builds the header, client row, line commands, line list, payment
 * block, people and statistics panels and totals panel, and routes every command through
 * HandleCommand. The line list takes its cells from the m_lines store when it needs them.
 * OnInitialUpdate runs once: it loads the firm data and remembered defaults, sets up the lists and
 * chooses the opening document kind and number. UpdateData copies the member fields to or from the
 * controls. UpdateControlStates reads the controls back, then enables or locks them by document
 * kind, newness, rights and selection.
 */
#include "app/sales/CSellDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/UserRight.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleDocNote.h"
#include "app/sales/SaleDocRights.h"
#include "app/sales/SaleUpdateStatements.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/SettingsSheetHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/DocumentPartyRow.h"
#include "app/shell/widgets/DocumentTotalsBox.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/ScreenRoom.h"
#include "app/shell/widgets/ViewKeyMap.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/Profile.h"
#include "platform/WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The line list's columns: caption, alignment and default width.
struct SellLineColumn {
    // Stored as UTF-16 literals; InitLists turns each into a QString with fromUtf16.
    const char16_t* caption;
    Qt::Alignment alignment;
    int width;
};
// Nine columns, in the order the line store's cells are indexed; InitLists inserts them at indexes
// 0 to 8.
const SellLineColumn SellLineColumns[] = {
    {u"код", Qt::AlignLeft, 110},
    {u"наименование", Qt::AlignLeft, 300},
    {u"мярка", Qt::AlignHCenter, 50},
    {u"количество", Qt::AlignRight, 85},
    {u"ед.цена", Qt::AlignRight, 90},
    {u"Т.О.%", Qt::AlignRight, 60},
    {u"стойност", Qt::AlignRight, 90},
    {u"код на клиента", Qt::AlignLeft, 110},
    {u"допълнително описание", Qt::AlignLeft, 200},
};

// The panels' caption and value columns at the least, unscaled: the totals' and the statistics'
// (a column widens to its longest text).
constexpr int PanelCaptionWidth = 160;
// Widths before DPI scaling; InitLists scales them with ScaleForDpi.
constexpr int PanelValueWidth = 140;
constexpr int StatsCaptionWidth = 120;
constexpr int StatsValueWidth = 90;

} // namespace

// The view owns its sell document object from construction. The controls are built here; their
// texts and settings are filled only by OnInitialUpdate.
CSellDlg::CSellDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdSales, parent), m_pSellDoc(std::make_unique<CGenericSellDoc>()) {
    const QDateTime now = QDateTime::currentDateTime();
    // Every date, including those of the stock-note info, starts at the same construction moment.
    m_docDate = m_payDate = m_taxEventDate = m_recvDate = m_toInvoiceDate = now;
    m_noteInfo.doc_dt = m_noteInfo.recv_dt = m_noteInfo.pay_dt = m_noteInfo.tax_event_dt = now;
    m_partner.Reset();
    m_bankAccount.Reset();
    SetPrintOrientation(0);
    BuildControls();
    InstallKeyMap();
}

CSellDlg::~CSellDlg() = default;

// Widgets get their numeric id as object name, and buttons are created through AddButton, which
// Control() later finds by id. The line list is the only part that stretches (factor 1).
void CSellDlg::BuildControls() {
    PaintFormBackground(this);

    // The heading, the number and the document date, with the document commands.
    const DocumentHeaderRow header = DocumentHeaderRow::Create(this, {.titleId = IdcTitle,
                                                                      .numberId = IdcNumberLabel,
                                                                      .numberEditId = IdcNumberEdit,
                                                                      .dateId = IdcDocDate,
                                                                      .withCaption = true,
                                                                      .numberCursor = Qt::IBeamCursor});
    m_titleLabel = header.title;
    m_numberLabel = header.number;
    m_docNumberEdit = header.numberEdit;
    m_docDateEdit = header.date;
    // The number starts painted red; UpdateTitle repaints it by kind and newness.
    PaintDocumentNumber(header.numberCaption, m_numberLabel, true, u"red"_s);
    QHBoxLayout* top = header.layout;
    top->addWidget(AddButton(IdNewOperationMenu, u"НОВА ПРОДАЖБА"_s));
    top->addWidget(AddButton(IdLoadMenu, u"ЗАРЕЖДАНЕ"_s));
    top->addWidget(AddButton(IdNewStockNoteSale, QString()));
    top->addWidget(AddButton(IdNewInvoiceSale, QString()));
    top->addWidget(AddButton(IdcSettings, QString()));
    top->addWidget(AddButton(IdcHelp, QString()));

    // The client.
    const DocumentPartyRow client =
        DocumentPartyRow::Create(this, IdcClientLabel, u" КЛИЕНТ: "_s, u"clientCaption"_s);
    m_clientLabel = client.name;
    // Both the name and its caption carry IdcClientLabel. HandleCommand takes that id and opens
    // the client card only when a client with an id above 0 is chosen.
    m_clientLabel->installEventFilter(this);
    client.caption->installEventFilter(this);
    MarkClickableLabel(m_clientLabel, IdcClientLabel);
    MarkClickableLabel(client.caption, IdcClientLabel);
    QHBoxLayout* clientRow = client.layout;
    clientRow->addWidget(AddButton(IdChooseClient, u"КЛИЕНТ"_s));
    clientRow->addWidget(AddButton(IdNewClient, u"НОВ КЛИЕНТ"_s));
    clientRow->addWidget(AddButton(IdDetails, u"ДОПЪЛНИТЕЛНИ ДАННИ | F5"_s));

    // The line commands and the document discount.
    m_discountEdit = new CNumericEdit(this);
    m_discountEdit->setObjectName(QString::number(IdcDiscount));
    auto* lineRow = new QHBoxLayout;
    lineRow->setSpacing(4);
    lineRow->addWidget(AddButton(IdAddItem, u"ДОБАВИ"_s));
    lineRow->addWidget(AddButton(IdAddByBarcode, QString()));
    lineRow->addWidget(AddButton(IdAddFreeLine, QString()));
    lineRow->addWidget(AddButton(IdNewItemLine, QString()));
    lineRow->addWidget(AddButton(IdChangeLine, u"ПРОМЯНА"_s));
    lineRow->addWidget(AddButton(IdDeleteLines, u"ИЗТРИЙ РЕДА"_s));
    lineRow->addWidget(AddButton(IdMoveUp, QString()));
    lineRow->addWidget(AddButton(IdMoveDown, QString()));
    lineRow->addStretch(1);
    lineRow->addWidget(m_discountEdit, 0);
    // The minimum width follows the screen's DPI, so the prefix and value fit.
    m_discountEdit->setMinimumWidth(CBrinvastelApp::ScaleForDpi(260, 0));

    m_lineList = new CSortedListCtrl(this);
    m_lineList->setObjectName(QString::number(IdcLines));
    m_lineList->installEventFilter(this);
    // The list holds no texts of its own: each cell is asked of m_lines when drawn. RefreshLines
    // must therefore set the item count after the store changes.
    m_lineList->SetOwnerData([this](int row, int column) { return m_lines.GetCell(row, column); });
    // The figure columns measure only the lines that changed.
    m_lineList->SetRowStore(&m_lines.Rows());
    // Enter and a double click change the line; Ctrl+Up and Ctrl+Down move the selected lines.
    connect(m_lineList, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IdChangeLine); });
    connect(m_lineList, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IdChangeLine); });
    ConnectLineList();

    // The payment block.
    auto* payBox = new QGridLayout;
    payBox->setHorizontalSpacing(6);
    payBox->setVerticalSpacing(2);
    const struct {
        int id;
        int payBy;
        const char16_t* text;
    } radios[] = {
        {IdcPayCash, PayCash, u"В брой"},
        {IdcPayBankTransfer, PayBankTransfer, u"Превод по сметка:"},
        {IdcPayCashOnDelivery, PayCashOnDelivery, u"Наложен платеж с ППП"},
        {IdcPayCard, PayCard, u"С карта"},
    };
    auto* payGroup = new QButtonGroup(this);
    // Each radio's group id and its index in m_payRadios are its payment kind. UpdateData walks
    // PayCash to PayCard over this array.
    for (const auto& radio : radios) {
        auto* button = new QRadioButton(QString::fromUtf16(radio.text), this);
        button->setObjectName(QString::number(radio.id));
        payGroup->addButton(button, radio.payBy);
        m_payRadios[radio.payBy] = button;
    }
    m_bankCombo = new QComboBox(this);
    m_bankCombo->setObjectName(QString::number(IdcBank));
    m_bankCombo->setMinimumContentsLength(28);
    m_isPaidCheck = new QCheckBox(u"Платено на / Падеж:"_s, this);
    m_isPaidCheck->setObjectName(QString::number(IdcIsPaid));
    m_payDateEdit = CreateDateEdit(this, IdcPayDate);
    m_paidAmountEdit = new CNumericEdit(this);
    m_paidAmountEdit->setObjectName(QString::number(IdcPaidAmount));
    m_taxEventDateEdit = CreateDateEdit(this, IdcTaxEventDate);
    // Grid rows: cash and card, transfer with its bank, cash on delivery, paid flag with date,
    // paid amount across both columns, tax-event date.
    payBox->addWidget(m_payRadios[PayCash], 0, 0);
    payBox->addWidget(m_payRadios[PayCard], 0, 1);
    payBox->addWidget(m_payRadios[PayBankTransfer], 1, 0);
    payBox->addWidget(m_bankCombo, 1, 1);
    payBox->addWidget(m_payRadios[PayCashOnDelivery], 2, 0);
    payBox->addWidget(m_isPaidCheck, 3, 0);
    payBox->addWidget(m_payDateEdit, 3, 1);
    payBox->addWidget(m_paidAmountEdit, 4, 0, 1, 2);
    payBox->addWidget(new QLabel(u"Дата на данъчно събитие:"_s, this), 5, 0);
    payBox->addWidget(m_taxEventDateEdit, 5, 1);

    // The people and the transporter, the statistics panel.
    m_compiledByEdit = new CNumericEdit(this);
    m_compiledByEdit->setObjectName(QString::number(IdcCompiledBy));
    m_receivedByEdit = new CNumericEdit(this);
    m_receivedByEdit->setObjectName(QString::number(IdcReceivedBy));
    m_transporterCombo = new QComboBox(this);
    m_transporterCombo->setObjectName(QString::number(IdcTransporter));
    m_transporterCombo->setEditable(true);
    // A typed transporter stays in the edit text and is not added to the list; UpdateData reads it
    // with currentText.
    m_transporterCombo->setInsertPolicy(QComboBox::NoInsert);
    m_transporterCombo->lineEdit()->setPlaceholderText(u"Превозвач"_s);
    ScreenRoom::KeepNamesBoxNarrow(m_transporterCombo);
    m_statsList = new CSortedListCtrl(this);
    m_statsList->setObjectName(QString::number(IdcStats));
    auto* peopleBox = new QVBoxLayout;
    peopleBox->setSpacing(2);
    peopleBox->addWidget(m_compiledByEdit);
    peopleBox->addWidget(m_receivedByEdit);
    peopleBox->addWidget(m_transporterCombo);
    peopleBox->addWidget(m_statsList);
    peopleBox->addStretch(1);

    // The totals and the save and print commands.
    const DocumentTotalsBox totals = DocumentTotalsBox::Create(this, IdcTotals);
    m_totalsList = totals.list;
    // The save and print commands sit under the totals they act on.
    totals.buttons->addWidget(AddButton(IdSave, u"ЗАПИС  |  F9"_s));
    totals.buttons->addWidget(AddButton(IdPrint, u"ПЕЧАТ"_s));

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(payBox, 0);
    bottom->addLayout(peopleBox, 1);
    bottom->addLayout(totals.box, 0);

    QVBoxLayout* layout = CreateDocumentViewLayout(this);
    layout->addLayout(header.row);
    layout->addLayout(clientRow);
    layout->addLayout(lineRow);
    layout->addWidget(m_lineList, 1);
    layout->addLayout(bottom);

    // A burst of selection changes updates the controls once, a moment later.
    m_selTimer = new QTimer(this);
    m_selTimer->setSingleShot(true);
    m_selTimer->setInterval(1);
    connect(m_selTimer, &QTimer::timeout, this, &CSellDlg::OnSelectionTimer);
    // After the wait, OnSelectionTimer updates the control states once for the whole burst.
    connect(m_lineList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CSellDlg::OnLineSelectionChanged);
}

// The guard makes a second call do nothing, so the lists and defaults are not set up twice.
void CSellDlg::OnInitialUpdate() {
    if (m_initialised)
        return;
    m_initialised = true;
    const QFont listFont(u"Tahoma"_s, 10);
    for (CSortedListCtrl* list : {m_lineList, m_totalsList, m_statsList})
        list->setFont(listFont);
    window()->setWindowTitle(u"Brinvastel - ПРОДАЖБА"_s);
    SetButtonIcons();
    const WaitCursor wait;

    // m_firmCurrent is reset and then set to the loaded firm, so it starts as a copy of m_firm.
    m_doc.LoadFirmData(&m_firm);
    m_firmCurrent.Reset();
    m_firmCurrent = m_firm;

    // The caption is found by the object name the header row gave it. It shows the stock-note
    // heading until UpdateTitle changes it.
    findChild<QLabel*>(u"numberCaption"_s)->setText(u" СТОКОВА РАЗПИСКА: "_s);
    m_docNumberEdit->SetPrefix(u" РЪЧНО ВЪВЕЖДАНЕ: "_s, 0, 0);
    m_discountEdit->SetPrefix(u" ТЪРГОВСКА ОТСТЪПКА (%):"_s, 0, 0);
    m_discountEdit->SetMaxPrecision(1, 2);
    m_compiledByEdit->SetPrefix(u" СЪСТАВИЛ:"_s, 0, 0);
    m_compiledByEdit->SetAllowText(1, 0);
    m_receivedByEdit->SetPrefix(u" ПОЛУЧИЛ:"_s, 0, 0);
    m_receivedByEdit->SetAllowText(1, 0);
    m_paidAmountEdit->SetPrefix(u" ПЛАТЕНИ:"_s, 0, 0);
    m_paidAmountEdit->SetMaxPrecision(1, 2);

    m_taxEventDate = QDateTime::currentDateTime();
    // The remembered defaults: the last VAT reason for the firm's VAT state, the last note, and a
    // cleared vehicle and paid amount.
    m_vatReason = CBrinvastelDoc::GetLastVATReason(m_firm.vat_registered);
    m_notes = GetLastSellNote();
    m_newVehicle.clear();
    m_isStockNoteInvoice = 0;
    m_paidAmount = 0;
    m_warnBelowCost = CBrinvastelDoc::GetWarnOnSaleBelowCost();

    // InitLists uses m_firm.vat_value for the VAT row, so the firm data must be loaded first.
    InitLists();
    LineColumnLayout();

    m_givenBy = CBrinvastelDoc::GetLastAutoCompleteName(1);
    m_compiledBy = CBrinvastelDoc::GetLastAutoCompleteCompName(1);
    m_object = CBrinvastelDoc::GetSellObject();
    m_place = CBrinvastelDoc::GetSellCity();
    m_pricePrecision = CBrinvastelDoc::GetSellPricePrecision();
    m_costPrecision = CBrinvastelDoc::GetCostPricePrecision();

    SetToolTips();

    // The opening kind: 0 a stock note, 1 an invoice with its stock note; any other value leaves a
    // stock note without a number.
    switch (Profile::GetInt(Profile::Settings, OptionKeys::kDefaultSellOp.key,
                            OptionKeys::kDefaultSellOp.fallback)) {
    case 0:
        m_docType = SaleKind::StockNote;
        // Without an active store (id -1) the number stays 0; otherwise the next free number is
        // taken. Both kinds number the same way.
        m_docId = m_doc.GetActiveStore().id == -1 ? 0 : NextDocumentNumber();
        m_docNumberText = GetDocIDAsString(m_docId, 0);
        break;
    case 1:
        m_docType = SaleKind::Invoice;
        m_docId = m_doc.GetActiveStore().id == -1 ? 0 : NextDocumentNumber();
        m_docNumberText = GetDocIDAsString(m_docId, 0);
        break;
    default:
        m_docType = SaleKind::StockNote;
        m_docId = 0;
        m_docNumberText.clear();
        break;
    }

    // Runs after the kind and number are chosen, since it reads both.
    UpdateTitle();
    m_isPaid = CBrinvastelDoc::GetTodayPaymentsAsPaid();
    m_saleDocTitleMode = m_doc.GetSaleDocTitleMode();
    FillTransporterCombo();
    FillBankCombo();

    // First the members go into the controls. Then UpdateControlStates reads them back and
    // recalculates the totals with argument 0. The header's signals are connected only afterwards,
    // so these first writes reach none of those handlers.
    UpdateData(false);
    UpdateControlStates(1, 0);
    ConnectHeaderControls();
    AutoSelectLastCustomer();
    m_lineList->setFocus();
}

// Builds the three lists' columns and the panels' fixed rows. It also serves to start a new
// document.
void CSellDlg::InitLists() {
    // A new document sets the lists up again: the panels lose their rows too.
    m_totalsList->DeleteAllItems();
    m_statsList->DeleteAllItems();
    // All columns are removed first, so a repeated call adds none twice.
    for (CSortedListCtrl* list : {m_lineList, m_totalsList, m_statsList}) {
        while (list->GetColumnCount() > 0)
            list->DeleteColumn(0);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setShowGrid(true);
    }
    int column = 0;
    QMap<int, int> creationWidths;
    for (const SellLineColumn& line : SellLineColumns) {
        m_lineList->InsertColumn(column, QString::fromUtf16(line.caption), line.alignment, line.width);
        creationWidths.insert(column, line.width);
        // Only columns with a non-zero sort type are given one.
        if (const int type = SaleLineStore::ColumnSortType(column); type != 0)
            m_lineList->SetColumnType(column, type);
        ++column;
    }
    // The defaults collected above, by column index, go to the remembered-widths step.
    LineColumnLayout().ApplyRememberedWidths(creationWidths);
    m_lineList->SetTypedSort(0);
    // Sorting is off, so the list shows the lines in document order, which the move commands
    // change.
    m_lineList->DisableSorting();
    m_lineList->SetHeaderTextColour();

    m_totalsList->SetUpValuePanel(Qt::AlignLeft, CBrinvastelApp::ScaleForDpi(PanelCaptionWidth, 0),
                                  CBrinvastelApp::ScaleForDpi(PanelValueWidth, 0));
    m_statsList->SetUpValuePanel(Qt::AlignLeft, CBrinvastelApp::ScaleForDpi(StatsCaptionWidth, 0),
                                 CBrinvastelApp::ScaleForDpi(StatsValueWidth, 0));
    const QString totalsRows[] = {u"СУМА:"_s, u"ОТСТЪПКА:"_s, u"ДАНЪЧНА ОСНОВА:"_s,
                                  QString::asprintf("ДДС %.0f%%:", m_firm.vat_value), u"ВСИЧКО:"_s};
    for (const QString& caption : totalsRows) {
        // Rows are appended at the current count, so the five totals rows are 0 to 4 in this
        // order, each starting at "0.00".
        const int row = m_totalsList->InsertItem(m_totalsList->GetItemCount(), caption);
        m_totalsList->SetItemText(row, 1, u"0.00"_s);
    }
    const std::pair<QString, QString> statsRows[] = {
        {u"Брой редове:"_s, u"0 "_s}, {u"Общо количество:"_s, u"0.00 "_s}, {u"Общо тегло:"_s, u"0.000 "_s}};
    for (const auto& [caption, value] : statsRows) {
        const int row = m_statsList->InsertItem(m_statsList->GetItemCount(), caption);
        m_statsList->SetItemText(row, 1, value);
    }
    // The panels show all their rows without scrolling.
    for (CSortedListCtrl* panel : {m_totalsList, m_statsList})
        panel->FitHeightToRows();
}

int CSellDlg::LineCount() const {
    return m_lines.LineCount();
}

// The count is set before the refresh, so rows the store has added or dropped appear or vanish.
void CSellDlg::RefreshLines() {
    m_lineList->SetItemCount(m_lines.LineCount());
    m_lineList->RefreshItems();
}

int CSellDlg::SelectedLineCount() const {
    return static_cast<int>(m_lineList->selectionModel()->selectedRows().size());
}

// Only a new document that has at least one line has anything to lose; a saved one, or a new empty
// one, does not.
bool CSellDlg::HasUnsavedData() const {
    return m_isNew != 0 && LineCount() > 0;
}

// The print class comes from the kind table, so it follows m_docType as it now stands.
int CSellDlg::GetPrintDocClass() const {
    return static_cast<int>(SaleKindOf(m_docType).printClass);
}

// true copies the controls into the members; false writes the members into the controls.
void CSellDlg::UpdateData(bool fromControls) {
    if (fromControls) {
        m_docNumberText = m_docNumberEdit->text();
        m_docDate = m_docDateEdit->dateTime();
        m_payDate = m_payDateEdit->dateTime();
        m_taxEventDate = m_taxEventDateEdit->dateTime();
        m_discountPercent = CNumericEdit::ValueOf(m_discountEdit->text());
        m_paidAmount = CNumericEdit::ValueOf(m_paidAmountEdit->text());
        m_isPaid = m_isPaidCheck->isChecked() ? 1 : 0;
        // The last checked radio wins; when none is checked, m_payBy keeps its value.
        for (int payBy = PayCash; payBy <= PayCard; ++payBy)
            if (m_payRadios[payBy]->isChecked())
                m_payBy = payBy;
        m_compiledBy = m_compiledByEdit->text();
        m_receivedBy = m_receivedByEdit->text();
        m_transportedBy = m_transporterCombo->currentText();
        return;
    }
    const QSignalBlocker numberBlock(m_docNumberEdit);
    const QSignalBlocker discountBlock(m_discountEdit);
    const QSignalBlocker paidBlock(m_paidAmountEdit);
    const QSignalBlocker transporterBlock(m_transporterCombo);
    // Every control written here is blocked: a handler that read the controls back would take
    // the old values of those not written yet.
    const QSignalBlocker docDateBlock(m_docDateEdit);
    const QSignalBlocker payDateBlock(m_payDateEdit);
    const QSignalBlocker taxEventDateBlock(m_taxEventDateEdit);
    const QSignalBlocker isPaidBlock(m_isPaidCheck);
    const QSignalBlocker compiledByBlock(m_compiledByEdit);
    const QSignalBlocker receivedByBlock(m_receivedByEdit);
    m_docNumberEdit->setText(m_docNumberText);
    m_docDateEdit->setDateTime(m_docDate);
    m_payDateEdit->setDateTime(m_payDate);
    m_taxEventDateEdit->setDateTime(m_taxEventDate);
    m_discountEdit->setText(RoundNumberAsStr(m_discountPercent, 2, 0));
    m_paidAmountEdit->setText(RoundNumberAsStr(m_paidAmount, 2, 2));
    m_isPaidCheck->setChecked(m_isPaid != 0);
    // A payment kind out of range leaves the radios as they are.
    if (m_payBy >= PayCash && m_payBy <= PayCard)
        m_payRadios[m_payBy]->setChecked(true);
    m_compiledByEdit->setText(m_compiledBy);
    m_receivedByEdit->setText(m_receivedBy);
    m_transporterCombo->setEditText(m_transportedBy);
}

bool CSellDlg::HasKindRights() const {
    // Returned goods lock no header field and let the client be chosen; their rights are tested
    // when they are saved.
    if (m_docType == SaleKind::ReturnedGoods)
        return true;
    // Every right the kind needs, for a new or a saved document, must be held; an empty list
    // passes.
    const QList<UserRight> rights = SaleDocumentRights(m_docType, m_isNew);
    return std::ranges::all_of(rights, [this](UserRight right) { return HasRight(m_doc, right); });
}

// The state is first read from the controls, so the rules below follow what the user sees.
// recalcTotals 1 also recalculates the totals, with totalsArg.
void CSellDlg::UpdateControlStates(int recalcTotals, int totalsArg) {
    UpdateData(true);
    // The bank is only asked for a bank transfer or cash on delivery.
    m_bankCombo->setEnabled(m_payBy == PayBankTransfer || m_payBy == PayCashOnDelivery);

    // A kind with a fixed rule overrides the paid flag the user set; only a Free kind keeps it.
    switch (SaleKindOf(m_docType).paidRule) {
    case SalePaidRule::AlwaysUnpaid:
        m_isPaid = 0;
        break;
    case SalePaidRule::AlwaysPaid:
        m_isPaid = 1;
        break;
    case SalePaidRule::Free:
        break;
    }
    const bool paidFree = SaleKindOf(m_docType).paidRule == SalePaidRule::Free;
    m_isPaidCheck->setChecked(m_isPaid != 0);
    m_isPaidCheck->setEnabled(paidFree);
    m_paidAmountEdit->setEnabled(paidFree);

    // By default a line can be changed only when exactly one is selected, and deleted when at
    // least one is.
    const int selected = SelectedLineCount();
    const int lines = LineCount();
    Control(IdAddItem)->setEnabled(true);
    Control(IdChangeLine)->setEnabled(selected == 1);
    Control(IdDeleteLines)->setEnabled(selected >= 1);
    // A saved document locks its number, paid amount and paid flag, whatever the kind's rule
    // enabled above.
    if (m_isNew != 0) {
        m_discountEdit->setReadOnly(false);
        m_docNumberEdit->setReadOnly(false);
        m_paidAmountEdit->setReadOnly(m_isPaid == 0);
    } else {
        m_docNumberEdit->setReadOnly(true);
        m_paidAmountEdit->setReadOnly(true);
        m_isPaidCheck->setEnabled(false);
    }
    // A new document of the stock-note and invoice kinds changes and deletes with any selection.
    static constexpr int anySelectionKinds[] = {0, 1, 2, 3, 7, 8};
    // For the listed kinds this widens the one-line rule: with three lines selected in a new
    // document, ПРОМЯНА stays enabled.
    if (m_isNew != 0 && selected > 0 &&
        std::ranges::find(anySelectionKinds, m_docType) != std::end(anySelectionKinds)) {
        Control(IdChangeLine)->setEnabled(true);
        Control(IdDeleteLines)->setEnabled(true);
    }

    // This comes after the newness block and overrides it. Without the rights, date, number and
    // discount are locked even on a new document; with them, number and discount are editable only
    // while new.
    if (!HasKindRights()) {
        m_docDateEdit->setEnabled(false);
        m_docNumberEdit->setReadOnly(true);
        m_discountEdit->setReadOnly(true);
    } else {
        m_docDateEdit->setEnabled(true);
        m_docNumberEdit->setReadOnly(m_isNew == 0);
        m_discountEdit->setReadOnly(m_isNew == 0);
    }

    // Moving needs a selection that leaves some line out: with 5 lines and 2 selected both moves
    // are enabled; with all 5 selected, or none, both are disabled.
    const bool canMove = selected > 0 && selected < lines;
    Control(IdMoveUp)->setEnabled(canMove);
    Control(IdMoveDown)->setEnabled(canMove);
    // Runs after every rule above, so what it sets is what a saved document shows.
    DisableLineCommandsOfSavedDocument();

    if (recalcTotals == 1)
        UpdateTotals(totalsArg);
}

// The number label always shows the current number. Heading, caption and colour change only when
// the kind's title says so. The colour is kept as a property on the label, so a kind that changes
// nothing keeps the last colour, or red when none was set.
void CSellDlg::UpdateTitle() {
    m_numberLabel->setText(GetDocIDAsString(m_docId, 0) + u' ');
    const SaleKindTitle title =
        SaleKindTitleOf(m_docType, m_stockNoteInvoiceId, m_toInvoiceId, m_toInvoiceDate);
    auto* caption = findChild<QLabel*>(u"numberCaption"_s);
    if (title.changes) {
        m_titleLabel->setText(u"ПРОДАЖБА: "_s + title.heading);
        caption->setText(title.numberCaption + u' ');
        m_numberLabel->setProperty("numberColour", title.numberColour.name());
    }
    const QString colour = m_numberLabel->property("numberColour").toString();
    PaintDocumentNumber(caption, m_numberLabel, m_isNew != 0, colour.isEmpty() ? u"red"_s : colour);
}

// Only the first change of a burst starts the timer; later ones return until OnSelectionTimer
// clears the flag.
void CSellDlg::OnLineSelectionChanged() {
    if (m_selTimerPending != 0)
        return;
    m_selTimerPending = 1;
    m_selTimer->start();
}

void CSellDlg::OnSelectionTimer() {
    m_selTimerPending = 0;
    UpdateControlStates(0, 0);
}

// A disabled command counts as handled and does nothing. The named ids are handled here. Any other
// id first passes RefuseSavedDocumentLineChange, then goes through the handler groups in order;
// the first to return true ends the chain, and the base view comes last.
bool CSellDlg::HandleCommand(int commandId) {
    if (!IsCommandEnabled(commandId))
        return true;
    switch (commandId) {
    case IdChooseClient:
        OnChooseClient();
        return true;
    case IdNewClient:
        OnNewClient();
        return true;
    case IdShiftF8:
        // The key is in the map, but nothing in the view takes it.
        return true;
    case IdcNumberLabel:
        OnNumberLabelClick();
        return true;
    case IdcClientLabel:
        // Without a chosen client (id 0 or below) a click on the label does nothing.
        if (m_partner.partner_id > 0)
            EditClientCard();
        return true;
    case IdNewOperationMenu:
        OnNewOperationMenu();
        return true;
    case IdLoadMenu:
        OnLoadMenu();
        return true;
    case IdcHelp:
        OnHelp();
        return true;
    case IdDetails:
        OnDetails();
        return true;
    case IdcSettings:
        // The sheet opens on its sales page; the view reads the options anew where it uses them.
        SettingsSheetHook::Open(m_doc, this, SettingsSheetHook::SalesPage);
        return true;
    default:
        // A line change refused for a saved document ends here, before any handler sees it.
        if (RefuseSavedDocumentLineChange(commandId))
            return true;
        return HandleSaveCommand(commandId) || HandlePrintCommand(commandId) ||
               HandleLineCommand(commandId) || HandleKindCommand(commandId) || HandleLoadCommand(commandId) ||
               HandleConvertCommand(commandId) || CModuleView::HandleCommand(commandId);
    }
}
