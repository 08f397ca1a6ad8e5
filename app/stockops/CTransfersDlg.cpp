/*
 * Builds and drives the stock-transfer view: a number and date row, a target store box, reason and
 * signatory fields, command buttons, a line list and three total boxes. The constructor only
 * creates the controls and the key map; OnInitialUpdate fills them once, reading the cost
 * precision, the active store and the next transfer number. UpdateData copies between the fields
 * and the member values in either direction, and HandleCommand sends button, menu and key ids to
 * their handlers. UpdateHeader allows editing only for a new transfer whose source store is the
 * active store. eventFilter handles number-label clicks, type-ahead in the list and the number
 * edit losing focus.
 */
#include "app/stockops/CTransfersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/ScreenRoom.h"
#include "app/shell/widgets/TypedComparer.h"
#include "app/stockops/TransferNumbering.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// UpdateHeader appends the source and target store text after this prefix.
const QString TitleCaption = u"ПРЕХВЪРЛЯНЕ НА АРТИКУЛИ: "_s;
// Shared by the total boxes and their captions, so both look the same.
const QString TotalStyle =
    u"QLabel { color: black; background: white; border: 1px solid gray; font: 10pt Tahoma; }"_s;

struct ColumnSpec {
    Qt::Alignment alignment;
    int type;
};

// The list shows the first six texts of a line.
constexpr int ShownColumns = 6;
// Each column's alignment and sort type, by position; the last three columns hold numbers.
const ColumnSpec LineColumns[ShownColumns] = {
    {Qt::AlignLeft, SortType::Text},     {Qt::AlignLeft, SortType::Text},
    {Qt::AlignHCenter, SortType::Text},  {Qt::AlignRight, SortType::Decimal},
    {Qt::AlignRight, SortType::Decimal}, {Qt::AlignRight, SortType::Decimal},
};

// The object name carries the numeric id, as with the other controls built here.
QLabel* TotalBox(QWidget* parent, int id) {
    auto* box = new QLabel(parent);
    box->setObjectName(QString::number(id));
    box->setStyleSheet(TotalStyle);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumWidth(110);
    return box;
}

} // namespace

// The date starts at the current time and the print orientation at 0. The data itself isn't loaded
// until OnInitialUpdate.
CTransfersDlg::CTransfersDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdTransfers, parent), m_date(QDateTime::currentDateTime()) {
    SetPrintOrientation(0);
    BuildControls();
    InstallKeyMap();
}

CTransfersDlg::~CTransfersDlg() = default;

void CTransfersDlg::BuildControls() {
    PaintFormBackground(this);

    const DocumentHeaderRow row = DocumentHeaderRow::Create(this, {.titleId = IdcTitle,
                                                                   .numberId = IdcNumberLabel,
                                                                   .numberEditId = IdcNumberEdit,
                                                                   .dateId = IdcDate,
                                                                   .title = TitleCaption});
    m_titleLabel = row.title;
    m_numberLabel = row.number;
    m_numberEdit = row.numberEdit;
    // The filter lets eventFilter swap the edit back to the label when it loses focus.
    m_numberEdit->installEventFilter(this);
    connect(m_numberEdit, &QLineEdit::textEdited, this, &CTransfersDlg::OnNumberChanged);
    m_dateEdit = row.date;
    // dateTimeChanged also fires when the date is set in code, which is why UpdateData(false)
    // blocks this edit's signals before setting it.
    connect(m_dateEdit, &QDateTimeEdit::dateTimeChanged, this, [this] { MarkModified(); });

    // The transfer's commands stand between the title and the number.
    QHBoxLayout* top = row.layout;
    // Index 0 is the title, so these two buttons land right after it.
    top->insertWidget(1, AddButton(IdNewTransfer, u"НОВА ОПЕРАЦИЯ"_s));
    top->insertWidget(2, AddButton(IdLoadMenu, QString()));
    top->addWidget(AddButton(IdcHelp, QString()));

    m_targetStoreBox = new QComboBox(this);
    m_targetStoreBox->setObjectName(QString::number(IdcTargetStore));
    m_targetStoreBox->setMinimumWidth(220);
    ScreenRoom::KeepNamesBoxNarrow(m_targetStoreBox);
    connect(m_targetStoreBox, &QComboBox::activated, this, &CTransfersDlg::OnTargetStoreChosen);
    // textEdited fires only on user typing, not on setText, so filling these fields from
    // UpdateData doesn't mark the transfer modified.
    const auto textBox = [this](int id) {
        auto* box = new CNumericEdit(this);
        box->setObjectName(QString::number(id));
        connect(box, &QLineEdit::textEdited, this, [this] { MarkModified(); });
        return box;
    };
    m_reasonEdit = textBox(IdcReason);
    m_givenByEdit = textBox(IdcGivenBy);
    m_receivedByEdit = textBox(IdcReceivedBy);
    m_transporterEdit = textBox(IdcTransporter);

    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    header->addWidget(m_targetStoreBox);
    header->addWidget(new QLabel(u"Причина за прехвърлянето:"_s, this));
    header->addWidget(m_reasonEdit, 2);
    header->addWidget(new QLabel(u"Предал:"_s, this));
    header->addWidget(m_givenByEdit, 1);
    header->addWidget(new QLabel(u"Приел:"_s, this));
    header->addWidget(m_receivedByEdit, 1);

    auto* commands = new QHBoxLayout;
    commands->setSpacing(4);
    commands->addWidget(AddButton(IdAddItems, u"ДОБАВИ АРТИКУЛ  |  F2"_s));
    commands->addWidget(AddButton(IdChangeQuantity, u"ПРОМЯНА"_s));
    commands->addWidget(AddButton(IdOtherActions, u"ДРУГИ ДЕЙСТВИЯ"_s));
    commands->addStretch(1);
    commands->addWidget(AddButton(IdSave, u"ЗАПИС  |  F9"_s));
    commands->addWidget(AddButton(IdPrintMenu, u"ПЕЧАТ"_s));

    m_lineList = new CSortedListCtrl(this);
    m_lineList->setObjectName(QString::number(IdcLines));
    // The list holds no text of its own; each cell is read from m_rows when it is drawn.
    m_lineList->SetOwnerData([this](int row, int column) { return m_rows.Cell(row, column); });
    // The figure columns measure only the lines that changed.
    m_lineList->SetRowStore(&m_rows.Store());
    m_lineList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Header clicks go to OnHeaderClick instead of the list's own sorting, which InitList switches
    // off.
    m_lineList->SetForwardHeaderClicks(true);
    m_lineList->SetTypeAheadColumn(TransferRows::Code);
    m_lineList->installEventFilter(this);
    connect(m_lineList, &CSortedListCtrl::headerItemClicked, this, &CTransfersDlg::OnHeaderClick);
    // Enter and double-click take the same route as the change button, so UpdateHeader's enabling
    // also covers them.
    connect(m_lineList, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IdChangeQuantity); });
    connect(m_lineList, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IdChangeQuantity); });
    // Selection changes re-run UpdateHeader, which enables the change button only while a row is
    // selected.
    connect(m_lineList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CTransfersDlg::UpdateHeader);

    m_weightTotal = TotalBox(this, IdcWeightTotal);
    m_quantityTotal = TotalBox(this, IdcQuantityTotal);
    m_valueTotal = TotalBox(this, IdcValueTotal);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    bottom->addWidget(m_transporterEdit, 1);
    const std::pair<QString, QLabel*> totals[] = {{u" ОБЩО ТЕГЛО:"_s, m_weightTotal},
                                                  {u" ОБЩО КОЛИЧЕСТВО:"_s, m_quantityTotal},
                                                  {u" ОБЩА СТОЙНОСТ:"_s, m_valueTotal}};
    for (const auto& [caption, box] : totals) {
        auto* label = new QLabel(caption, this);
        label->setStyleSheet(TotalStyle);
        bottom->addWidget(label);
        bottom->addWidget(box);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(row.row);
    layout->addLayout(header);
    layout->addLayout(commands);
    layout->addWidget(m_lineList, 1);
    layout->addLayout(bottom);
}

// Runs once; later calls return at the guard. The cost precision is read before RecalcTotals,
// because the value total is formatted with it. The number is fetched and turned into text before
// UpdateData(false) writes it into the edit.
void CTransfersDlg::OnInitialUpdate() {
    if (m_initialised)
        return;
    m_initialised = true;
    window()->setWindowTitle(u"Brinvastel - ПРЕХВЪРЛЯНЕ НА СТОКИ"_s);
    SetButtonIcons();
    InitList();
    for (CNumericEdit* box : {m_reasonEdit, m_givenByEdit, m_receivedByEdit, m_transporterEdit})
        box->SetAllowText(1, 0);
    m_transporterEdit->SetPrefix(u" ПРЕВОЗВАЧ:"_s, 0, 0);
    m_numberEdit->SetAllowText(0, 0);
    m_numberEdit->SetPrefix(u" №"_s, 0, 0);

    m_costPrecision = CBrinvastelDoc::GetCostPricePrecision();
    TakeActiveStore();
    m_number = TransferNumbering::GetNextTransferNumber(m_doc);
    m_numberText = GetDocIDAsString(m_number, 0);
    RecalcTotals();
    UpdateData(false);
    ShowNumber();
    UpdateHeader();
    SetToolTips();
    m_lineList->setFocus();
}

// Column captions and default widths come from the column catalogue, and remembered widths are
// applied only once the columns exist.
void CTransfersDlg::InitList() {
    m_lineList->setFont(QFont(u"Arial"_s, 10));
    m_lineList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lineList->setShowGrid(true);
    for (int column = 0; column < ShownColumns; ++column) {
        m_lineList->InsertColumn(column, ColumnCatalogue::Caption(ListId::TransferLines, column),
                                 LineColumns[column].alignment,
                                 ColumnCatalogue::DefaultWidth(ListId::TransferLines, column));
        m_lineList->SetColumnType(column, LineColumns[column].type);
    }
    m_lineList->SetTypedSort(0);
    m_lineList->DisableSorting();
    m_lineList->SetHeaderTextColour();
    ColumnLayout().ApplyRememberedWidths();
}

// Created on first use. Its menu commands (column choice, default widths) come back through
// HandleCommand.
ListColumnLayout& CTransfersDlg::ColumnLayout() {
    if (m_columnLayout == nullptr) {
        m_columnLayout = new ListColumnLayout(m_lineList, ListId::TransferLines);
        m_columnLayout->SetCommandHandler([this](int commandId) { HandleCommand(commandId); });
    }
    return *m_columnLayout;
}

// Returns true for every id handled here, and unknown ids go to CModuleView.
bool CTransfersDlg::HandleCommand(int commandId) {
    switch (commandId) {
    case IdcNumberLabel:
        OnCorrectNumber();
        return true;
    case IdNewTransfer:
        OnNewTransfer();
        return true;
    case IdLoadMenu:
    case IdOtherActions:
        OnMenuButton(commandId);
        return true;
    case IdLoadTransfers:
        OnLoadTransfer(BrowserModeTransfers);
        return true;
    // With no active store (id -1) nothing opens, yet the command still counts as handled.
    case IdLoadTransfersToOthers:
    case IdLoadTransfersToHere:
        // Only with an active store: the modes are about it.
        if (m_doc.GetActiveStore().id != -1)
            OnLoadTransfer(commandId == IdLoadTransfersToOthers ? BrowserModeTransfersToOthers
                                                                : BrowserModeTransfersToHere);
        return true;
    case IdAddItems:
        OnAddItems();
        return true;
    case IdChangeQuantity:
        OnChangeQuantity();
        return true;
    case IdImportDelivery:
        OnImportDelivery();
        return true;
    case IdImportRequest:
        OnImportRequest();
        return true;
    case IdSave:
        OnSave();
        return true;
    case IdPrintMenu:
        OnPrintMenu();
        return true;
    case IdPrintCost:
        PrintTransfer(PrintCost);
        return true;
    case IdPrintPrice1:
        PrintTransfer(PrintPrice1);
        return true;
    case IdPrintPrice2:
        PrintTransfer(PrintPrice2);
        return true;
    case IdPrintQuantities:
        PrintTransfer(PrintQuantitiesOnly);
        return true;
    case IdChooseColumns:
        ColumnLayout().ChooseColumns();
        return true;
    case IdDefaultColumnWidths:
        ColumnLayout().RestoreDefaultWidths();
        return true;
    case IdcHelp:
        UpdateCheck::OpenGuide(u"transfers"_s);
        return true;
    default:
        return CModuleView::HandleCommand(commandId);
    }
}

// With true it reads the controls into the members; with false it writes the members back. The
// target store text is empty when the box's index is 0 or lower.
void CTransfersDlg::UpdateData(bool fromControls) {
    if (fromControls) {
        m_numberText = m_numberEdit->text();
        m_date = m_dateEdit->dateTime();
        m_givenBy = m_givenByEdit->text();
        m_receivedBy = m_receivedByEdit->text();
        m_transporter = m_transporterEdit->text();
        m_reason = m_reasonEdit->text();
        m_targetStoreText =
            m_targetStoreBox->currentIndex() > 0 ? m_targetStoreBox->currentText() : QString();
        return;
    }
    // Only the number and date edits need blocking: they are the ones whose connected signals also
    // fire on programmatic changes.
    const QSignalBlocker blocks[] = {QSignalBlocker(m_numberEdit), QSignalBlocker(m_dateEdit)};
    m_numberEdit->setText(m_numberText);
    m_dateEdit->setDateTime(m_date);
    m_givenByEdit->setText(m_givenBy);
    m_receivedByEdit->setText(m_receivedBy);
    m_transporterEdit->setText(m_transporter);
    m_reasonEdit->setText(m_reason);
}

// Returns false when no store is active (-1) and when the transfer's source is a different store.
bool CTransfersDlg::CanEditHere() const {
    const int active = m_doc.GetActiveStore().id;
    return active != -1 && m_sourceStoreId == active;
}

// The change button also needs a selected row. The title is rebuilt every time from the source and
// target store.
void CTransfersDlg::UpdateHeader() {
    // A stored transfer is shown as it was stored: nothing of it changes here.
    const bool editable = CanEditHere() && m_isNew == 1;
    m_targetStoreBox->setEnabled(editable);
    if (QWidget* change = Control(IdChangeQuantity); change != nullptr)
        change->setEnabled(editable && m_lineList->GetFirstSelectedItem() >= 0);
    for (int id : {IdAddItems, IdOtherActions, IdSave})
        if (QWidget* button = Control(id); button != nullptr)
            button->setEnabled(editable);
    m_dateEdit->setEnabled(editable);
    for (CNumericEdit* box : {m_givenByEdit, m_receivedByEdit, m_transporterEdit, m_reasonEdit})
        box->setReadOnly(!editable);
    m_titleLabel->setText(TitleCaption + TransferRows::HeaderText(m_sourceStoreId, m_sourceStoreName,
                                                                  m_targetStoreId, m_targetStoreText));
}

TransferRowFormat CTransfersDlg::RowFormat() const {
    TransferRowFormat format;
    format.showValues = HasRight(m_doc, UserRight::CostPrices);
    format.precision = m_costPrecision;
    return format;
}

// The weight total is always written as zero; only quantity and value come from the rows.
void CTransfersDlg::RecalcTotals() {
    m_weightTotal->setText(u"0.000 "_s);
    m_quantityTotal->setText(m_rows.QuantityTotalText());
    m_valueTotal->setText(m_rows.ValueTotalText(RowFormat()));
}

// The number label's background is white for a new transfer and grey for a stored one.
void CTransfersDlg::ShowNumber() {
    m_numberLabel->setText(u" ОПЕРАЦИЯ: "_s + GetDocIDAsString(m_number, 0) + u' ');
    m_numberLabel->setStyleSheet(
        QStringLiteral(
            "QLabel { color: rgb(255, 0, 0); font: 10pt Tahoma; border: 1px solid gray; background: %1; }")
            .arg(m_isNew == 1 ? u"white"_s : u"rgb(240, 240, 240)"_s));
}

// A release on the number label opens the number correction and consumes the event. A key press is
// consumed only when the list's type-ahead used it. When the number edit loses focus it is hidden
// and the label shown again, but the event still passes on to CModuleView.
bool CTransfersDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_numberLabel && event->type() == QEvent::MouseButtonRelease) {
        OnCorrectNumber();
        return true;
    }
    // Typing in the list finds the line whose code begins with the typed text.
    if (watched == m_lineList && event->type() == QEvent::KeyPress &&
        m_lineList->TypeAhead(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == m_numberEdit && event->type() == QEvent::FocusOut) {
        m_numberEdit->hide();
        m_numberLabel->show();
    }
    return CModuleView::eventFilter(watched, event);
}
