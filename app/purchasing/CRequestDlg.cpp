/*
 * Shows and edits a request to a supplier. BuildControls lays out the header, the supplier row,
 * the line buttons, the line list, the carrier, prepared-by, completed and notes fields, and a
 * totals box with save and print. OnInitialUpdate runs once, loads firm data, sets up the controls
 * and takes the next number. UpdateData moves the request's fields between members and controls
 * with signals blocked when writing, and only later does ConnectChangeSignals attach MarkModified,
 * so only the operator's edits count. RefreshState recomputes totals and enabled states,
 * HandleCommand dispatches command ids, and Document packs the members into a RequestDocument.
 */
#include "app/purchasing/CRequestDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/UserRight.h"
#include "app/purchasing/RequestLineCells.h"
#include "app/purchasing/RequestNumbering.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/DocumentPartyRow.h"
#include "app/shell/widgets/DocumentTotalsBox.h"
#include "app/shell/widgets/FormBackground.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int RequestTotalsCaptionWidth = 160;
constexpr int RequestTotalsValueWidth = 100;

} // namespace

// The date starts at the current moment and the currency at BGN. Firm data and the supplier start
// as reset records, and firm data is loaded later, in OnInitialUpdate.
CRequestDlg::CRequestDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdRequests, parent), m_date(QDateTime::currentDateTime()),
      m_currency(u"BGN"_s) {
    m_firmData.Reset();
    m_supplier.Reset();
    SetPrintOrientation(0);
    BuildControls();
    InstallKeyMap();
}

CRequestDlg::~CRequestDlg() = default;

void CRequestDlg::BuildControls() {
    PaintFormBackground(this);

    const DocumentHeaderRow header = DocumentHeaderRow::Create(this, {.titleId = IdcTitle,
                                                                      .numberId = IdcNumberLabel,
                                                                      .numberEditId = IdcNumberEdit,
                                                                      .dateId = IdcDate,
                                                                      .title = u"ЗАЯВКА КЪМ ДОСТАВЧИК"_s});
    m_titleLabel = header.title;
    m_numberLabel = header.number;
    m_numberEdit = header.numberEdit;
    m_dateEdit = header.date;
    QHBoxLayout* top = header.layout;
    // Each button is created by AddButton under its command id. The three added without text get
    // no caption here.
    top->addWidget(AddButton(IdNewRequestMenu, u"НОВА ЗАЯВКА"_s));
    top->addWidget(AddButton(IdLoad, u"ЗАРЕЖДАНЕ"_s));
    top->addWidget(AddButton(IdNewWithoutPrices, QString()));
    top->addWidget(AddButton(IdNewWithPrices, QString()));
    top->addWidget(AddButton(IdHelp, QString()));

    const DocumentPartyRow supplier = DocumentPartyRow::Create(this, IdcSupplierLabel, u" ДОСТАВЧИК: "_s);
    m_supplierLabel = supplier.name;
    QHBoxLayout* supplierRow = supplier.layout;
    supplierRow->addWidget(AddButton(IdChooseSupplier, u"ИЗБОР | F8"_s));
    supplierRow->addWidget(AddButton(IdNewSupplier, u"НОВ ДОСТАВЧИК"_s));

    auto* lineRow = new QHBoxLayout;
    lineRow->setSpacing(4);
    lineRow->addWidget(AddButton(IdAddLine, u"ДОБАВИ АРТИКУЛ | F2"_s));
    lineRow->addWidget(AddButton(IdEditLine, u"ПРОМЯНА"_s));
    lineRow->addWidget(AddButton(IdDeleteLine, u"ИЗТРИЙ РЕДА"_s));
    lineRow->addStretch(1);
    lineRow->addWidget(AddButton(IdMoreOptions, QString()));

    m_lineList = new CSortedListCtrl(this);
    m_lineList->setObjectName(QString::number(IdcLines));
    m_lineList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lineList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lineList->setShowGrid(true);
    m_lineList->setFont(QFont(u"Arial"_s, 10));
    // Copying from the list takes the code column. Header clicks are forwarded to
    // OnLinesHeaderClick.
    m_lineList->SetCopyColumn(st_request_line_cells::Code);
    m_lineList->SetForwardHeaderClicks(true);
    connect(m_lineList, &CSortedListCtrl::headerItemClicked, this, &CRequestDlg::OnLinesHeaderClick);
    // Opening a row and double-clicking it both go through HandleCommand(IdEditLine), the same
    // path as the ПРОМЯНА button.
    connect(m_lineList, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IdEditLine); });
    connect(m_lineList, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IdEditLine); });
    // Each selection change reruns RefreshState, which enables the row buttons and recomputes the
    // totals.
    connect(m_lineList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { RefreshState(); });

    m_carrierBox = new QComboBox(this);
    m_carrierBox->setObjectName(QString::number(IdcCarrier));
    m_carrierBox->setEditable(true);
    // The carrier can be typed freely, but NoInsert keeps typed carriers out of the suggestion
    // list.
    m_carrierBox->setInsertPolicy(QComboBox::NoInsert);
    m_preparedByEdit = new CNumericEdit(this);
    m_preparedByEdit->setObjectName(QString::number(IdcPreparedBy));
    m_completedBox = new QCheckBox(u"заявката е изпълнена"_s, this);
    m_completedBox->setObjectName(QString::number(IdcCompleted));
    m_notesEdit = new CNumericEdit(this);
    m_notesEdit->setObjectName(QString::number(IdcNotes));
    auto* carrierRow = new QHBoxLayout;
    carrierRow->addWidget(new QLabel(u"Превозвач: "_s, this));
    carrierRow->addWidget(m_carrierBox, 1);
    auto* headerBox = new QVBoxLayout;
    headerBox->setSpacing(2);
    headerBox->addLayout(carrierRow);
    headerBox->addWidget(m_preparedByEdit);
    headerBox->addWidget(m_completedBox);
    headerBox->addWidget(m_notesEdit);
    headerBox->addStretch(1);

    const DocumentTotalsBox totals = DocumentTotalsBox::Create(this, IdcTotals);
    m_totalsList = totals.list;
    totals.buttons->addWidget(AddButton(IdSave, u"ЗАПИС  |  F9"_s));
    totals.buttons->addWidget(AddButton(IdPrint, u"ПЕЧАТ"_s));

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(headerBox, 1);
    bottom->addLayout(totals.box, 0);

    QVBoxLayout* layout = CreateDocumentViewLayout(this);
    layout->addLayout(header.row);
    layout->addLayout(supplierRow);
    layout->addLayout(lineRow);
    layout->addWidget(m_lineList, 1);
    layout->addLayout(bottom);
}

void CRequestDlg::OnInitialUpdate() {
    // Later calls return at once, so the controls are not set up twice and the change signals are
    // not connected twice.
    if (m_initialised)
        return;
    m_initialised = true;
    window()->setWindowTitle(u"Brinvastel - ЗАЯВКИ"_s);
    m_doc.LoadFirmData(&m_firmData);
    SetButtonIcons();
    m_preparedByEdit->SetAllowText(1, 0);
    m_preparedByEdit->SetPrefix(u" Съставил:"_s, 0, 0);
    m_notesEdit->SetAllowText(1, 0);
    m_notesEdit->SetPrefix(u" Въведете кратка забележка към тази оферта"_s, 1, 0);
    m_numberEdit->SetAllowText(0, 0);
    m_numberEdit->SetPrefix(u" №"_s, 0, 0);
    InitTotalsList();
    SetupLineColumns();
    FillTransporterSuggestions();
    m_preparedBy = CBrinvastelDoc::GetLastAutoCompleteCompName(2);
    // The new request takes the number after the highest one stored. For example, a maximum of 41
    // gives 42.
    m_number = RequestNumbering::GetMaxNumber(m_doc) + 1;
    // The controls are filled before ConnectChangeSignals runs, so these first writes cannot reach
    // MarkModified.
    UpdateData(false);
    RefreshState();
    UpdateTitle();
    ConnectChangeSignals();
    m_lineList->setFocus();
}

void CRequestDlg::InitTotalsList() {
    m_totalsList->setShowGrid(true);
    m_totalsList->setFont(QFont(u"Arial"_s, 10));
    // Caption and value columns are 160 and 100 wide, scaled for the screen's DPI.
    m_totalsList->SetUpValuePanel(Qt::AlignRight, CBrinvastelApp::ScaleForDpi(RequestTotalsCaptionWidth, 0),
                                  CBrinvastelApp::ScaleForDpi(RequestTotalsValueWidth, 0));
    // The captions depend on the firm's VAT rate and the currency, so ShowTotals rewrites them as
    // well. Each value starts as "0.00".
    const auto captions = RequestTotals::Captions(m_firmData.vat_value, m_currency);
    for (int row = 0; row < RequestTotals::Rows; ++row) {
        m_totalsList->InsertItem(row, captions[size_t(row)]);
        m_totalsList->SetItemText(row, 1, u"0.00"_s);
    }
    // The height is fitted after all rows are inserted.
    m_totalsList->FitHeightToRows();
}

void CRequestDlg::FillTransporterSuggestions() {
    SqlTable table;
    // A failed query has been reported; the combo keeps what it has.
    SqlGateway::Query(
        m_doc.GetDB(1),
        "SELECT DISTINCT transported_by FROM requests_main WHERE transported_by IS NOT NULL AND "
        "transported_by != '';",
        &table);
    const QSignalBlocker block(m_carrierBox);
    // The loop takes rows 1 through rows() of the distinct non-empty carriers.
    for (int row = 1; row <= table.rows(); ++row)
        m_carrierBox->addItem(table.text(row, 0));
    // The blocker keeps the fill from raising signals, and index -1 leaves the carrier empty.
    m_carrierBox->setCurrentIndex(-1);
}

void CRequestDlg::ConnectChangeSignals() {
    // Only the operator's own edits mark the request changed: the programmatic writes of
    // UpdateData are blocked or do not raise these signals.
    for (CNumericEdit* edit : {m_preparedByEdit, m_notesEdit})
        connect(edit, &QLineEdit::textEdited, this, [this] {
            UpdateData(true);
            MarkModified();
        });
    connect(m_carrierBox->lineEdit(), &QLineEdit::textEdited, this, [this] {
        UpdateData(true);
        MarkModified();
    });
    connect(m_carrierBox, &QComboBox::activated, this, [this] {
        // The list closed on the carrier already entered changes nothing.
        if (m_carrierBox->currentText() == m_carrier)
            return;
        UpdateData(true);
        MarkModified();
    });
    connect(m_dateEdit, &QDateTimeEdit::dateChanged, this, [this] {
        UpdateData(true);
        MarkModified();
    });
    connect(m_completedBox, &QCheckBox::clicked, this, [this] {
        UpdateData(true);
        MarkModified();
    });
    // Typing in the number edit goes to OnNumberChanged, and leaving the edit goes to
    // OnNumberKillFocus.
    connect(m_numberEdit, &QLineEdit::textEdited, this, &CRequestDlg::OnNumberChanged);
    connect(m_numberEdit, &QLineEdit::editingFinished, this, &CRequestDlg::OnNumberKillFocus);
}

void CRequestDlg::UpdateData(bool fromControls) {
    // Reading takes five fields from the controls. The number and the supplier are not read here.
    if (fromControls) {
        m_date = m_dateEdit->dateTime();
        m_preparedBy = m_preparedByEdit->text();
        m_carrier = m_carrierBox->currentText();
        m_notes = m_notesEdit->text();
        m_completed = m_completedBox->isChecked() ? 1 : 0;
        return;
    }
    // Each blocker silences one control until the end of the method. The supplier label gets no
    // blocker.
    const QSignalBlocker blocks[] = {QSignalBlocker(m_dateEdit),     QSignalBlocker(m_preparedByEdit),
                                     QSignalBlocker(m_carrierBox),   QSignalBlocker(m_notesEdit),
                                     QSignalBlocker(m_completedBox), QSignalBlocker(m_numberEdit)};
    m_dateEdit->setDateTime(m_date);
    m_preparedByEdit->setText(m_preparedBy);
    m_carrierBox->setEditText(m_carrier);
    m_notesEdit->setText(m_notes);
    m_completedBox->setChecked(m_completed != 0);
    m_numberEdit->setText(GetDocIDAsString(m_number, 0));
    m_supplierLabel->setText(m_supplier.partner_name);
}

// Prices are shown only to users with the CostPrices right.
bool CRequestDlg::ShowsPrices() const {
    return HasRight(m_doc, UserRight::CostPrices);
}

void CRequestDlg::ComputeTotals() {
    // The totals depend on whether the request has prices, on the supplier's VAT flag being
    // exactly 1, and on the firm's VAT rate.
    m_totals = RequestTotals::Compute(Lines(), m_hasPrices != 0, m_supplier.partner_vat_registered == 1,
                                      m_firmData.vat_value);
}

void CRequestDlg::ShowTotals() {
    // The texts depend on prices, on whether any line exists, and on the user's right to see
    // prices.
    const auto values = m_totals.ValueTexts(m_hasPrices != 0, LineCount() > 0, ShowsPrices());
    const auto captions = RequestTotals::Captions(m_firmData.vat_value, m_currency);
    for (int row = 0; row < RequestTotals::Rows; ++row) {
        m_totalsList->SetItemText(row, 0, captions[size_t(row)]);
        m_totalsList->SetItemText(row, 1, values[size_t(row)]);
    }
}

void CRequestDlg::RefreshState() {
    // Edit and delete are enabled only while a row is selected.
    const bool selected = m_lineList->GetFirstSelectedItem() >= 0;
    Control(IdEditLine)->setEnabled(selected);
    Control(IdDeleteLine)->setEnabled(selected);
    ComputeTotals();
    ShowTotals();
    m_totalsList->setEnabled(m_hasPrices != 0);
    // The header fields can be changed on a new request, or on a stored one by a user with the
    // EditRequests right. Otherwise the carrier and date are disabled, and prepared-by and notes
    // become read-only.
    const bool editable = m_isNew == 1 || HasRight(m_doc, UserRight::EditRequests);
    m_carrierBox->setEnabled(editable);
    m_dateEdit->setEnabled(editable);
    m_preparedByEdit->setReadOnly(!editable);
    m_notesEdit->setReadOnly(!editable);
}

void CRequestDlg::UpdateTitle() {
    m_numberLabel->setText(u" ЗАЯВКА № "_s + GetDocIDAsString(m_number, 0) + u' ');
    // The number label is white for a new request and grey for a stored one.
    const QString background = m_isNew == 1 ? u"white"_s : u"rgb(240, 240, 240)"_s;
    m_numberLabel->setStyleSheet(
        u"QLabel { background: %1; color: red; font: bold 10pt Tahoma; border: 1px solid gray; }"_s.arg(
            background));
    m_titleLabel->setText(u"ЗАЯВКА КЪМ ДОСТАВЧИК"_s);
}

RequestDocument CRequestDlg::Document() const {
    RequestDocument request;
    request.number = m_number;
    request.date = m_date;
    request.supplier = m_supplier;
    request.preparedBy = m_preparedBy;
    request.carrier = m_carrier;
    request.notes = m_notes;
    request.completed = m_completed;
    request.hasPrices = m_hasPrices;
    // A request without prices always carries a total of 0, whatever was computed.
    request.total = m_hasPrices != 0 ? m_totals.total : 0.0;
    request.currency = m_currency;
    request.lines = Lines();
    return request;
}

bool CRequestDlg::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release on the number label opens the number edit and consumes the event.
    // Every other event goes to CModuleView.
    if (watched == m_numberLabel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnEditNumber();
        return true;
    }
    return CModuleView::eventFilter(watched, event);
}

bool CRequestDlg::HandleCommand(int commandId) {
    // Each id handled here returns true, and unknown ids go to CModuleView. IdcNumberLabel reaches
    // OnEditNumber, the same as a click on the label.
    switch (commandId) {
    case IdcNumberLabel:
        OnEditNumber();
        return true;
    case IdNewRequestMenu:
        OnNewRequestMenu();
        return true;
    case IdLoad:
        OnLoadRequest();
        return true;
    case IdChooseSupplier:
        OnChooseSupplier();
        return true;
    case IdNewSupplier:
        OnNewSupplier();
        return true;
    case IdAddLine:
        OnAddLine();
        return true;
    case IdEditLine:
        OnEditLine();
        return true;
    case IdDeleteLine:
        OnDeleteLine();
        return true;
    case IdMoreOptions:
        OnMoreOptionsMenu();
        return true;
    case IdSave:
        OnSaveRequest();
        return true;
    case IdPrint:
        OnPrintButton();
        return true;
    case IdNewWithoutPrices:
        OnNewRequestWithoutPrices();
        return true;
    case IdNewWithPrices:
        OnNewRequestWithPrices();
        return true;
    case IdHelp:
        OnOnlineHelp();
        return true;
    case IdPrintLanguageBulgarian:
        OnPrintLanguageBulgarian();
        return true;
    case IdTogglePrintVAT:
        OnTogglePrintVAT();
        return true;
    case IdColumnChooser:
        OnShowHideColumns();
        return true;
    case IdDefaultColumnWidths:
        OnDefaultColumnWidths();
        return true;
    default:
        return CModuleView::HandleCommand(commandId);
    }
}
