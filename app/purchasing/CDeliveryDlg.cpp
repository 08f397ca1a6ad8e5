/*
 * The delivery document view, which enters a goods delivery from a supplier or a return to one.
 * The constructor builds the controls. OnInitialUpdate() finishes them once, with firm data,
 * numbering and list columns. Member values mirror the controls through UpdateData(): true reads
 * the controls, false writes them. UpdateControls() first reads the controls and then sets what is
 * enabled or editable from the user's rights, the document state and the line selection. Buttons,
 * menus and list gestures all go through HandleCommand(), which routes a command id to its handler
 * or to the base view.
 */
#include "app/purchasing/CDeliveryDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/purchasing/DeliverySaveStatements.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/DocumentPartyRow.h"
#include "app/shell/widgets/DocumentTotalsBox.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/SelectionBurst.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The panels' caption and value columns, unscaled.
constexpr int TotalsCaptionWidth = 160;
constexpr int TotalsValueWidth = 135;
constexpr int SummaryCaptionWidth = 160;
constexpr int SummaryValueWidth = 140;

// UpdateTitle() picks one of these by the return flag; the header starts with the delivery title.
const QString DeliveryTitle = u"ДОСТАВКА НА СТОКИ И МАТЕРИАЛИ В СКЛАДА"_s;
const QString ReturnTitle = u"ВРЪЩАНЕ НА СТОКИ И МАТЕРИАЛИ КЪМ ДОСТАВЧИК"_s;

} // namespace

// Both dates start at the current moment and no supplier is chosen. Texts, firm data and numbering
// wait for OnInitialUpdate().
CDeliveryDlg::CDeliveryDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdDeliveries, parent), m_document(std::make_unique<CGenericSellDoc>()) {
    m_deliveryDate = m_payDate = QDateTime::currentDateTime();
    m_supplier.Reset();
    SetPrintOrientation(0);
    BuildControls();
    InstallKeyMap();
}

CDeliveryDlg::~CDeliveryDlg() = default;

// The object name carries the control's id as decimal text, as for every control built here.
CNumericEdit* CDeliveryDlg::AddEdit(int id) {
    auto* edit = new CNumericEdit(this);
    edit->setObjectName(QString::number(id));
    return edit;
}

// Rows are built in their top-to-bottom order: header, supplier, invoice, line commands, lines
// list, then people, payment and totals.
void CDeliveryDlg::BuildControls() {
    PaintFormBackground(this);

    // The title strip, the number and the date, with the document commands.
    const DocumentHeaderRow header = DocumentHeaderRow::Create(this, {.titleId = IdcTitle,
                                                                      .numberId = IdcNumberLabel,
                                                                      .numberEditId = IdcNumberEdit,
                                                                      .dateId = IdcDeliveryDate,
                                                                      .title = DeliveryTitle + u' ',
                                                                      .withCaption = true,
                                                                      .caption = u" СКЛАДОВА РАЗПИСКА: "_s});
    m_titleLabel = header.title;
    m_numberCaption = header.numberCaption;
    m_numberLabel = header.number;
    m_numberEdit = header.numberEdit;
    m_deliveryDateEdit = header.date;
    QHBoxLayout* top = header.layout;
    top->addWidget(AddButton(IdNewOperationMenu, u"НОВА ДОСТАВКА"_s));
    top->addWidget(AddButton(IdLoad, u"ЗАРЕЖДАНЕ"_s));
    top->addWidget(AddButton(IdNewDelivery, QString()));
    top->addWidget(AddButton(IdNewReturn, QString()));
    top->addWidget(AddButton(IdcHelp, QString()));

    // The supplier.
    const DocumentPartyRow supplier = DocumentPartyRow::Create(this, IdcSupplierLabel, u" ДОСТАВЧИК: "_s);
    m_supplierLabel = supplier.name;
    QHBoxLayout* supplierRow = supplier.layout;
    supplierRow->addWidget(AddButton(IdChooseSupplier, u"ИЗБОР | F8"_s));
    supplierRow->addWidget(AddButton(IdNewSupplier, u"НОВ ДОСТАВЧИК"_s));

    // The supplier's invoice, the carrier and the transport costs.
    m_invoiceNumberEdit = AddEdit(IdcInvoiceNumber);
    m_carrierEdit = new QLineEdit(this);
    m_carrierEdit->setObjectName(QString::number(IdcCarrier));
    m_transportEdit = AddEdit(IdcTransportCosts);
    auto* invoiceRow = new QHBoxLayout;
    invoiceRow->setSpacing(4);
    invoiceRow->addWidget(m_invoiceNumberEdit, 1);
    invoiceRow->addWidget(new QLabel(u"Превозвач:"_s, this));
    invoiceRow->addWidget(m_carrierEdit, 1);
    invoiceRow->addWidget(new QLabel(u"Транспортни разходи:"_s, this));
    invoiceRow->addWidget(m_transportEdit);

    // The line commands, the document discount and the VAT rate.
    m_discountEdit = AddEdit(IdcDiscount);
    m_vatRateEdit = AddEdit(IdcVatRate);
    auto* lineRow = new QHBoxLayout;
    lineRow->setSpacing(4);
    lineRow->addWidget(AddButton(IdAddItem, u"ДОБАВИ АРТИКУЛ | F2"_s));
    lineRow->addWidget(AddButton(IdBarcode, QString()));
    lineRow->addWidget(AddButton(IdNewItem, QString()));
    lineRow->addWidget(AddButton(IdEditLine, u"ПРОМЯНА"_s));
    lineRow->addWidget(AddButton(IdDeleteLines, u"ИЗТРИЙ РЕДА"_s));
    lineRow->addStretch(1);
    lineRow->addWidget(m_discountEdit);
    lineRow->addWidget(m_vatRateEdit);
    m_discountEdit->setMinimumWidth(CBrinvastelApp::ScaleForDpi(260, 0));
    m_vatRateEdit->setMinimumWidth(CBrinvastelApp::ScaleForDpi(150, 0));

    m_lineList = new CSortedListCtrl(this);
    m_lineList->setObjectName(QString::number(IdcLines));
    // The list holds no cell texts of its own; each visible cell is asked from m_lines when drawn.
    m_lineList->SetOwnerData([this](int row, int column) { return m_lines.GetCell(row, column); });
    // The figure columns measure only the lines that changed.
    m_lineList->SetRowStore(&m_lines.Rows());
    m_lineList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lineList->SetForwardHeaderClicks(true);
    // Header clicks reach OnLinesHeaderClick instead of being handled only inside the list.
    connect(m_lineList, &CSortedListCtrl::headerItemClicked, this, &CDeliveryDlg::OnLinesHeaderClick);
    // Opening a row and double-clicking it take the same path as the change button, so the same
    // enable rules apply.
    connect(m_lineList, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IdEditLine); });
    connect(m_lineList, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IdEditLine); });

    // The people and the summary; the payment; the totals with save and print.
    m_givenByEdit = AddEdit(IdcGivenBy);
    m_receivedByEdit = AddEdit(IdcReceivedBy);
    m_summaryList = new CSortedListCtrl(this);
    m_summaryList->setObjectName(QString::number(IdcSummary));
    auto* peopleBox = new QVBoxLayout;
    peopleBox->setSpacing(2);
    peopleBox->addWidget(m_givenByEdit);
    peopleBox->addWidget(m_receivedByEdit);
    peopleBox->addWidget(m_summaryList);
    peopleBox->addStretch(1);

    m_isPaidCheck = new QCheckBox(u"Платено на:"_s, this);
    m_isPaidCheck->setObjectName(QString::number(IdcIsPaid));
    m_payDateEdit = CreateDateEdit(this, IdcPayDate);
    m_payCashRadio = new QRadioButton(u"в брой"_s, this);
    m_payCashRadio->setObjectName(QString::number(IdcPayCash));
    m_payBankRadio = new QRadioButton(u"по сметка"_s, this);
    m_payBankRadio->setObjectName(QString::number(IdcPayBank));
    // The group keeps cash and bank exclusive and ties each button to its PayCash or PayBank id.
    auto* payGroup = new QButtonGroup(this);
    payGroup->addButton(m_payCashRadio, PayCash);
    payGroup->addButton(m_payBankRadio, PayBank);
    m_paidAmountEdit = AddEdit(IdcPaidAmount);
    auto* payBox = new QGridLayout;
    payBox->setVerticalSpacing(2);
    payBox->addWidget(m_isPaidCheck, 0, 0);
    payBox->addWidget(m_payDateEdit, 0, 1);
    payBox->addWidget(m_payCashRadio, 1, 0);
    payBox->addWidget(m_payBankRadio, 1, 1);
    payBox->addWidget(m_paidAmountEdit, 2, 0, 1, 2);
    payBox->setRowStretch(3, 1);

    const DocumentTotalsBox totals = DocumentTotalsBox::Create(this, IdcTotals);
    m_totalsList = totals.list;
    totals.buttons->addWidget(AddButton(IdSave, u"ЗАПИС  |  F9"_s));
    totals.buttons->addWidget(AddButton(IdPrint, u"ПЕЧАТ"_s));

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(peopleBox, 1);
    bottom->addLayout(payBox, 0);
    bottom->addLayout(totals.box, 0);

    // The lines list takes stretch 1, so extra height goes to the lines and not to the panels.
    QVBoxLayout* layout = CreateDocumentViewLayout(this);
    layout->addLayout(header.row);
    layout->addLayout(supplierRow);
    layout->addLayout(invoiceRow);
    layout->addLayout(lineRow);
    layout->addWidget(m_lineList, 1);
    layout->addLayout(bottom);

    // A burst of selection changes refreshes the buttons once, a moment later.
    RefreshAfterSelectionBurst(m_lineList->selectionModel(), this, [this] { UpdateControls(false); });
}

void CDeliveryDlg::OnInitialUpdate() {
    // Later calls return at once, so the set-up below runs once per view.
    if (m_initialised)
        return;
    m_initialised = true;
    window()->setWindowTitle(u"Brinvastel - ДОСТАВКА"_s);
    SetButtonIcons();

    m_firmData.Reset();
    m_doc.LoadFirmData(&m_firmData);
    // The number of decimals for the line prices comes from the document's cost-price precision.
    m_pricePrecision = CBrinvastelDoc::GetCostPricePrecision();

    // The document number box takes no text; the invoice number and the two people boxes take free
    // text.
    m_numberEdit->SetAllowText(0, 0);
    m_numberEdit->SetPrefix(u" РЪЧНО ВЪВЕЖДАНЕ: "_s, 0, 0);
    m_invoiceNumberEdit->SetAllowText(1, 0);
    m_invoiceNumberEdit->SetPrefix(u" По фактура №"_s, 0, 0);
    m_transportEdit->SetMaxPrecision(1, 2);
    m_discountEdit->SetPrefix(u" ТЪРГОВСКА ОТСТЪПКА (%):"_s, 0, 0);
    m_discountEdit->SetMaxPrecision(1, 2);
    m_vatRateEdit->SetPrefix(u" ДДС (%):"_s, 0, 0);
    m_vatRateEdit->SetMaxPrecision(1, 2);
    m_vatRateEdit->SetAllowNegative(0);
    m_givenByEdit->SetAllowText(1, 0);
    m_givenByEdit->SetPrefix(u" ПРЕДАЛ:"_s, 0, 0);
    m_receivedByEdit->SetAllowText(1, 0);
    m_receivedByEdit->SetPrefix(u" ПОЛУЧИЛ:"_s, 0, 0);
    m_paidAmountEdit->SetPrefix(u" ПЛАТЕНИ:"_s, 0, 0);
    m_paidAmountEdit->SetMaxPrecision(1, 2);

    // The VAT rate starts as the firm's rate, shown with two decimals.
    m_vatRate = m_firmData.vat_value;
    m_vatRateText = RoundNumberAsStr(m_vatRate, 2, 2);
    InitLists();
    // Remembered widths are applied over the creation widths. The columns must exist first, so
    // this follows InitLists().
    LineColumnLayout().ApplyRememberedWidths(LineCreationWidths());

    // A new delivery takes the next number after the largest stored one, e.g. 41 stored gives 42.
    m_docId = GetMaxDeliveryNumber() + 1;
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    m_receivedBy = CBrinvastelDoc::GetLastAutoCompleteName(0);
    m_isReturn = 0;
    // The members are written to the controls before UpdateControls(), which starts by reading the
    // controls back. Without this it would read empty boxes into the members.
    UpdateData(false);
    UpdateControls(true);
    UpdateTitle();
    SetToolTips();
    ConnectHeaderControls();
    m_lineList->setFocus();
}

// All columns are deleted first, so a second call rebuilds the three lists rather than adding
// columns.
void CDeliveryDlg::InitLists() {
    const QFont listFont(u"Tahoma"_s, 10);
    for (CSortedListCtrl* list : {m_lineList, m_totalsList, m_summaryList}) {
        list->setFont(listFont);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setShowGrid(true);
        while (list->GetColumnCount() > 0)
            list->DeleteColumn(0);
    }
    m_lineList->InsertColumn(st_supply_line_cells::SeqId, u"#"_s, Qt::AlignLeft, 0);
    for (int column = 1; column < st_supply_line_cells::Count; ++column) {
        // Columns up to the name are left-aligned, the two unit columns are centred, and every
        // figure column is right-aligned.
        const Qt::Alignment alignment =
            column <= st_supply_line_cells::Name ? Qt::AlignLeft
            : column == st_supply_line_cells::Unit || column == st_supply_line_cells::SecondaryUnit
                ? Qt::AlignHCenter
                : Qt::AlignRight;
        m_lineList->InsertColumn(column, ColumnCatalogue::Caption(ListId::DeliveryLines, column), alignment,
                                 ColumnCatalogue::DefaultWidth(ListId::DeliveryLines, column));
        // Only columns with a non-zero sort type get one; the others keep the list's default sort.
        if (const int type = DeliveryLineStore::ColumnSortType(column); type != 0)
            m_lineList->SetColumnType(column, type);
    }
    // The sequence column exists for the line order but is hidden by zero width.
    m_lineList->SetColumnWidth(st_supply_line_cells::SeqId, 0);
    m_lineList->SetTypedSort(1);
    m_lineList->SetHeaderTextColour();

    const struct {
        CSortedListCtrl* list;
        Qt::Alignment captionAlignment;
        int captionWidth;
        int valueWidth;
    } panels[] = {{m_totalsList, Qt::AlignLeft, TotalsCaptionWidth, TotalsValueWidth},
                  {m_summaryList, Qt::AlignRight, SummaryCaptionWidth, SummaryValueWidth}};
    // Caption and value widths are scaled for the screen's DPI before use.
    for (const auto& panel : panels)
        panel.list->SetUpValuePanel(panel.captionAlignment,
                                    CBrinvastelApp::ScaleForDpi(panel.captionWidth, 0),
                                    CBrinvastelApp::ScaleForDpi(panel.valueWidth, 0));
    // Totals are cleared before their texts are shown, so a rebuilt panel never shows old figures.
    m_totals.Reset();
    for (int row = 0; row < DeliveryTotals::RowCount; ++row) {
        m_totalsList->InsertItem(row, DeliveryTotals::Caption(row));
        m_totalsList->SetItemText(row, 1, m_totals.ValueText(row));
    }
    for (int row = 0; row < DeliveryTotals::SummaryCount; ++row) {
        m_summaryList->InsertItem(row, DeliveryTotals::SummaryCaption(row));
        m_summaryList->SetItemText(row, 1, m_totals.SummaryText(row));
    }
    // Each panel's height is fitted to its rows, so it shows no empty space or scroll bar.
    for (CSortedListCtrl* panel : {m_totalsList, m_summaryList})
        panel->FitHeightToRows();
}

QMap<int, int> CDeliveryDlg::LineCreationWidths() const {
    // A column the operator has not sized yet starts wide enough for its whole caption; the name
    // column gives back what the captions took, down to three quarters of its width, so that the list
    // stays about as wide as catalogued.
    QMap<int, int> widths;
    int taken = 0;
    // The sequence column, index 0, is left out, so it stays at the zero width InitLists() set.
    for (int column = 1; column < st_supply_line_cells::Count; ++column) {
        const int catalogued = ColumnCatalogue::DefaultWidth(ListId::DeliveryLines, column);
        const int width = std::max(catalogued, m_lineList->CaptionWidth(column));
        taken += width - catalogued;
        widths.insert(column, width);
    }
    const int name = st_supply_line_cells::Name;
    // For example, a catalogued name width of 300 with captions taking 40 more elsewhere gives
    // max(caption, 225, 260) = 260. Giving back 200 would stop at 225, and the name's own caption
    // width is always kept.
    widths[name] = std::max({m_lineList->CaptionWidth(name), widths[name] * 3 / 4, widths[name] - taken});
    return widths;
}

ListColumnLayout& CDeliveryDlg::LineColumnLayout() {
    // The layout object is created on first use and kept, and its menu commands run through
    // HandleCommand() like every other command.
    if (m_lineColumnLayout == nullptr) {
        m_lineColumnLayout = new ListColumnLayout(m_lineList, ListId::DeliveryLines);
        m_lineColumnLayout->SetCommandHandler([this](int commandId) { HandleCommand(commandId); });
    }
    return *m_lineColumnLayout;
}

bool CDeliveryDlg::HasUnsavedData() const {
    // Only a new document with at least one line counts as unsaved; a stored delivery or an empty
    // new one never does.
    return m_isNewDocument == 1 && m_lines.LineCount() > 0;
}

bool CDeliveryDlg::VatAppliesToLines() const {
    // VAT for the lines depends on the supplier's VAT registration and on whether a supplier is
    // chosen at all, id above 0.
    return DeliveryTotals::VatApplies(true, m_supplier.partner_vat_registered, m_supplier.partner_id > 0);
}

void CDeliveryDlg::UpdateData(bool fromControls) {
    // Reading leaves the supplier and the line list alone; only the header, payment and people
    // boxes are read.
    if (fromControls) {
        m_docNumberText = m_numberEdit->text();
        m_deliveryDate = m_deliveryDateEdit->dateTime();
        m_payDate = m_payDateEdit->dateTime();
        m_isPaid = m_isPaidCheck->isChecked() ? 1 : 0;
        m_paidAmount = CNumericEdit::ValueOf(m_paidAmountEdit->text());
        // Anything other than a checked bank button, including neither checked, is read as cash.
        m_payMethod = m_payBankRadio->isChecked() ? PayBank : PayCash;
        m_discountPercent = CNumericEdit::ValueOf(m_discountEdit->text());
        m_vatRateText = m_vatRateEdit->text();
        m_transportCosts = CNumericEdit::ValueOf(m_transportEdit->text());
        m_carrier = m_carrierEdit->text();
        m_invoiceNumber = m_invoiceNumberEdit->text();
        m_givenBy = m_givenByEdit->text();
        m_receivedBy = m_receivedByEdit->text();
        return;
    }
    // Every control written here is blocked: a change handler reading the controls back would
    // take the old values of those not written yet.
    const QSignalBlocker blocks[] = {
        QSignalBlocker(m_numberEdit),     QSignalBlocker(m_deliveryDateEdit),
        QSignalBlocker(m_payDateEdit),    QSignalBlocker(m_isPaidCheck),
        QSignalBlocker(m_paidAmountEdit), QSignalBlocker(m_discountEdit),
        QSignalBlocker(m_vatRateEdit),    QSignalBlocker(m_transportEdit),
        QSignalBlocker(m_carrierEdit),    QSignalBlocker(m_invoiceNumberEdit),
        QSignalBlocker(m_givenByEdit),    QSignalBlocker(m_receivedByEdit),
    };
    m_numberEdit->setText(m_docNumberText);
    m_deliveryDateEdit->setDateTime(m_deliveryDate);
    m_payDateEdit->setDateTime(m_payDate);
    m_isPaidCheck->setChecked(m_isPaid != 0);
    m_paidAmountEdit->setText(RoundNumberAsStr(m_paidAmount, 2, 2));
    (m_payMethod == PayBank ? m_payBankRadio : m_payCashRadio)->setChecked(true);
    m_discountEdit->setText(RoundNumberAsStr(m_discountPercent, 2, 0));
    m_vatRateEdit->setText(m_vatRateText);
    m_transportEdit->setText(RoundNumberAsStr(m_transportCosts, 2, 0));
    m_carrierEdit->setText(m_carrier);
    m_invoiceNumberEdit->setText(m_invoiceNumber);
    m_givenByEdit->setText(m_givenBy);
    m_receivedByEdit->setText(m_receivedBy);
    m_supplierLabel->setText(m_supplier.partner_name);
}

bool CDeliveryDlg::HeaderEditable() const {
    // A new document needs the right to create deliveries; a stored one needs the right to edit
    // them.
    return HasRight(m_doc, m_isNewDocument == 1 ? UserRight::CreateDeliveries : UserRight::EditDeliveries);
}

void CDeliveryDlg::UpdateControls(bool recalc) {
    // The controls are read first, so the checks below and the totals see the operator's current
    // input.
    UpdateData(true);
    // The VAT rate is fixed only when a chosen supplier is not marked VAT-registered, value other
    // than 1. With no supplier it stays editable.
    m_vatRateEdit->setReadOnly(m_supplier.partner_id > 0 && m_supplier.partner_vat_registered != 1);

    const int selected = static_cast<int>(SelectedLines().size());
    // Deleting works on any selection, while editing needs exactly one selected line.
    Control(IdDeleteLines)->setEnabled(selected > 0);
    Control(IdEditLine)->setEnabled(selected == 1);

    // Totals are recalculated only when asked, as a selection burst refreshes the buttons without
    // it.
    if (recalc)
        RecalcTotals();

    const bool editable = HeaderEditable();
    // The number box follows the right, but only a new document may change its number.
    m_numberEdit->setEnabled(editable);
    m_numberEdit->setReadOnly(m_isNewDocument != 1);
    Control(IdChooseSupplier)->setEnabled(editable);
    for (CNumericEdit* edit : {m_invoiceNumberEdit, m_receivedByEdit, m_givenByEdit})
        edit->setReadOnly(!editable);
    // A stored delivery keeps the discount its lines were stored with.
    m_discountEdit->setReadOnly(!editable || m_isNewDocument != 1);

    // The payment controls are disabled whatever the document state.
    for (QWidget* payment : std::initializer_list<QWidget*>{m_isPaidCheck, m_payDateEdit, m_paidAmountEdit,
                                                            m_payCashRadio, m_payBankRadio})
        payment->setEnabled(false);
    // Transport costs belong to a delivery only; a return has them disabled.
    m_transportEdit->setEnabled(m_isReturn == 0);
}

void CDeliveryDlg::UpdateTitle() {
    // The number is shown with a trailing space; a new document's number is painted red.
    m_numberLabel->setText(GetDocIDAsString(m_docId, 0) + u' ');
    PaintDocumentNumber(m_numberCaption, m_numberLabel, m_isNewDocument == 1, u"red"_s);
    // A return gets its own title in red; a delivery's title is black.
    m_titleLabel->setText(m_isReturn == 1 ? ReturnTitle : DeliveryTitle);
    m_titleLabel->setStyleSheet(
        u"QLabel { color: %1; font: bold 11pt Arial; }"_s.arg(m_isReturn == 1 ? u"red"_s : u"black"_s));
}

bool CDeliveryDlg::eventFilter(QObject* watched, QEvent* event) {
    // A left click released on the number or its caption acts as a command and is consumed. Every
    // other event goes to the base view's filter.
    if ((watched == m_numberLabel || watched == m_numberCaption) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnNumberLabelClicked();
        return true;
    }
    return CModuleView::eventFilter(watched, event);
}

bool CDeliveryDlg::HandleCommand(int commandId) {
    // Each known id runs its handler and answers true, so the caller knows the command was taken.
    // Unknown ids go to the base view.
    switch (commandId) {
    case IdEditLine:
        OnEditLine();
        return true;
    case IdDeleteLines:
        OnDeleteLines();
        return true;
    case IdShowQuantitySum:
        OnShowQuantitySum();
        return true;
    case IdDefaultColumnWidths:
        OnDefaultColumnWidths();
        return true;
    case IdColumnChooser:
        OnColumnChooser();
        return true;
    case IdNewDelivery:
        OnNewDelivery();
        return true;
    case IdNewReturn:
        OnNewReturn();
        return true;
    case IdNewOperationMenu:
        OnNewOperationMenu();
        return true;
    case IdLoad:
        OnLoadDelivery();
        return true;
    case IdChooseSupplier:
        OnChooseSupplier();
        return true;
    case IdNewSupplier:
        OnNewSupplier();
        return true;
    case IdAddItem:
        OnAddItem();
        return true;
    case IdBarcode:
        OnBarcode();
        return true;
    case IdNewItem:
        OnNewItem();
        return true;
    case IdPrint:
        OnPrintCommand();
        return true;
    // A command with the number label's id takes the same path as a click on the label.
    case IdcNumberLabel:
        OnNumberLabelClicked();
        return true;
    case IdcHelp:
        OnHelp();
        return true;
    case IdSave:
        OnSave();
        return true;
    default:
        return CModuleView::HandleCommand(commandId);
    }
}
