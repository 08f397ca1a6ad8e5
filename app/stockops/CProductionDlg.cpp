/*
 * Builds the production view's controls, runs its one-time setup and routes its command ids to the
 * handlers. The constructor creates a placeholder operation, sets the date to now, lays out the
 * widgets and installs the key map. OnInitialUpdate later numbers a new operation, fills the
 * producer choices and replaces the placeholder with an operation that uses the document's cost
 * precision. The static column tables drive CreateColumns, and the materials list is rebuilt from
 * a different table each time the tab changes. UpdateData copies values between the members and
 * the header controls, and eventFilter switches between the number label and the number edit.
 */
#include "app/stockops/CProductionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/SelectionBurst.h"
#include "app/shell/widgets/TypedComparer.h"
#include "app/stockops/ProductionNumbering.h"
#include "app/stockops/ProductionReader.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One list column: its caption, its alignment, and the sort type that CreateColumns passes to
// SetColumnType.
struct ColumnSpec {
    const char16_t* caption;
    Qt::Alignment alignment;
    int type;
};

// Columns of the product list; SetProductRow writes cells[column] into column, so this order must
// match the cells ProductionCells::ProductLine returns.
const ColumnSpec ProductColumns[] = {
    {u"код", Qt::AlignLeft, SortType::Text},
    {u"наименование на изделието", Qt::AlignLeft, SortType::Text},
    {u"мярка", Qt::AlignHCenter, SortType::Text},
    {u"количество", Qt::AlignRight, SortType::Decimal},
    {u"ед. цена", Qt::AlignRight, SortType::Decimal},
    {u"общо", Qt::AlignRight, SortType::Decimal},
};

// Columns of the detailed tab; the summary tab takes only the first six, dropping the product-code
// column (see CreateMaterialColumns).
const ColumnSpec MaterialColumns[] = {
    {u"код", Qt::AlignLeft, SortType::Text},
    {u"наименование на материала", Qt::AlignLeft, SortType::Text},
    {u"мярка", Qt::AlignHCenter, SortType::Text},
    {u"количество", Qt::AlignRight, SortType::Decimal},
    {u"ед. цена", Qt::AlignRight, SortType::Decimal},
    {u"общо", Qt::AlignRight, SortType::Decimal},
    {u"за изделието с код", Qt::AlignRight, SortType::Text},
};

// Columns of the shortage tab, which show stock and shortfall where the other tabs show unit price
// and total.
const ColumnSpec ShortColumns[] = {
    {u"код", Qt::AlignLeft, SortType::Text},
    {u"наименование на материала", Qt::AlignLeft, SortType::Text},
    {u"мярка", Qt::AlignHCenter, SortType::Text},
    {u"количество", Qt::AlignRight, SortType::Decimal},
    {u"в наличност", Qt::AlignRight, SortType::Decimal},
    {u"недостиг", Qt::AlignRight, SortType::Decimal},
};

// List id of a tab, used for default widths and remembered layouts; every tab other than detailed
// and short, the summary tab included, maps to ProductionMaterials.
int MaterialListId(int tab) {
    return tab == CProductionDlg::TabDetailed ? ListId::ProductionMaterialsByProduct
           : tab == CProductionDlg::TabShort  ? ListId::ProductionMaterialsAgainstStock
                                              : ListId::ProductionMaterials;
}

// Always rebuilds from scratch: it deletes column 0 until none are left, then inserts each spec at
// the catalogue's default width for (id, column).
void CreateColumns(CSortedListCtrl* list, std::span<const ColumnSpec> columns, int id) {
    while (list->GetColumnCount() > 0)
        list->DeleteColumn(0);
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        list->InsertColumn(column, QString::fromUtf16(columns[column].caption), columns[column].alignment,
                           ColumnCatalogue::DefaultWidth(id, column));
        list->SetColumnType(column, columns[column].type);
    }
}

} // namespace

// The default-built operation keeps m_operation non-null until OnInitialUpdate replaces it with
// one that carries the cost precision.
CProductionDlg::CProductionDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdProduction, parent),
      m_operation(std::make_unique<CProductionOperation>()) {
    m_date = QDateTime::currentDateTime();
    SetPrintOrientation(0);
    BuildControls();
    InstallKeyMap();
}

CProductionDlg::~CProductionDlg() = default;

// Stacks the header row, the command row, the product list, the tabs, the materials list and the
// write-off check; the two lists get stretch 1, so they share the spare height.
void CProductionDlg::BuildControls() {
    PaintFormBackground(this);

    const DocumentHeaderRow header =
        DocumentHeaderRow::Create(this, {.titleId = IdcTitle,
                                         .numberId = IdcNumberLabel,
                                         .numberEditId = IdcNumberEdit,
                                         .dateId = IdcDate,
                                         .title = u"ПРОИЗВОДСТВО НА ИЗДЕЛИЯ ПО РАЗХОДНА НОРМА "_s});
    m_titleLabel = header.title;
    m_numberLabel = header.number;
    m_numberEdit = header.numberEdit;
    // Lets eventFilter see the edit's focus loss and swap the label back in.
    m_numberEdit->installEventFilter(this);
    // textEdited fires only on user typing, not on setText, so UpdateData's writes do not reach
    // OnNumberChanged.
    connect(m_numberEdit, &QLineEdit::textEdited, this, &CProductionDlg::OnNumberChanged);
    m_dateEdit = header.date;
    m_producerCombo = new QComboBox(this);
    m_producerCombo->setObjectName(QString::number(IdcProducer));
    m_producerCombo->setEditable(true);
    // NoInsert keeps typed names out of the item list; a new name survives only as edit text,
    // which UpdateData reads through currentText.
    m_producerCombo->setInsertPolicy(QComboBox::NoInsert);
    m_producerCombo->setMinimumWidth(250);

    // The operation's commands stand between the title and the number.
    QHBoxLayout* top = header.layout;
    top->insertWidget(1, AddButton(IdNewOperation, u"НОВА ОПЕРАЦИЯ"_s));
    top->insertWidget(2, AddButton(IdLoad, QString()));
    top->addWidget(new QLabel(u"Изработил:"_s, this));
    top->addWidget(m_producerCombo);
    top->addWidget(AddButton(IdcHelp, QString()));

    auto* lineRow = new QHBoxLayout;
    lineRow->setSpacing(4);
    lineRow->addWidget(AddButton(IdAddProduct, u"ДОБАВИ ИЗДЕЛИЕ | F2"_s));
    lineRow->addWidget(AddButton(IdEditProduct, u"ПРОМЯНА"_s));
    lineRow->addWidget(AddButton(IdRemoveProduct, u"ИЗТРИЙ"_s));
    lineRow->addStretch(1);
    lineRow->addWidget(AddButton(IdSave, u"ИЗРАБОТВАНЕ | F9"_s));
    lineRow->addWidget(AddButton(IdPrintMenu, u"ПЕЧАТ"_s));

    const QFont listFont(u"Arial"_s, 10);
    m_productList = new CSortedListCtrl(this);
    m_productList->setObjectName(QString::number(IdcProducts));
    m_materialList = new CSortedListCtrl(this);
    m_materialList->setObjectName(QString::number(IdcMaterials));
    for (CSortedListCtrl* list : {m_productList, m_materialList}) {
        list->setFont(listFont);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setShowGrid(true);
        list->SetTypedSort(1);
        list->SetHeaderTextColour();
    }
    // With single selection, the first selected row that SelectedProductRow returns is the only
    // one.
    m_productList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both the open request and a double-click go through HandleCommand, so they face the same
    // MayChangeLines checks as the button.
    connect(m_productList, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IdEditProduct); });
    connect(m_productList, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IdEditProduct); });
    // A click passes 0, which updates only the button states; the materials come from the whole
    // operation, not from the selection.
    connect(m_productList, &QAbstractItemView::clicked, this, [this] { RefreshMaterialLists(0); });

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(IdcTabs));
    m_tabs->addTab(u"обобщен списък на материалите"_s);
    m_tabs->addTab(u"подробен списък на материалите"_s);
    m_tabs->addTab(u"материали с недостатъчна наличност"_s);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    // OnTabChanged rebuilds both the columns and the rows, because each tab has its own column
    // set.
    connect(m_tabs, &QTabBar::currentChanged, this, &CProductionDlg::OnTabChanged);

    m_writeOffCheck =
        new QCheckBox(u"При запис на операцията изпиши материалите от наличността на склада"_s, this);
    m_writeOffCheck->setObjectName(QString::number(IdcWriteOff));

    QVBoxLayout* layout = CreateDocumentViewLayout(this);
    layout->addLayout(header.row);
    layout->addLayout(lineRow);
    layout->addWidget(m_productList, 1);
    layout->addWidget(m_tabs);
    layout->addWidget(m_materialList, 1);
    layout->addWidget(m_writeOffCheck);

    // A burst of selection changes refreshes the buttons once, a moment later.
    RefreshAfterSelectionBurst(m_productList->selectionModel(), this, [this] { RefreshMaterialLists(0); });
}

// Runs once; repeat calls return at once, so the number, the operation and the columns are not
// reset again.
void CProductionDlg::OnInitialUpdate() {
    if (m_initialised)
        return;
    m_initialised = true;
    window()->setWindowTitle(u"Brinvastel - ПРОИЗВОДСТВО"_s);
    SetButtonIcons();
    m_numberEdit->SetAllowText(0, 0);
    m_numberEdit->SetPrefix(u" №"_s, 0, 0);

    // A new operation takes one past the highest stored id; for example, a maximum of 41 gives 42.
    m_docId = ProductionNumbering::GetMaxDocId(m_doc) + 1;
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    UpdateNumberLabel();
    FillProducers();

    m_costPrecision = CBrinvastelDoc::GetCostPricePrecision();
    // The precision is read before the operation is rebuilt because the operation is constructed
    // with it; the placeholder from the constructor is dropped.
    m_operation = std::make_unique<CProductionOperation>(m_costPrecision);
    CreateProductColumns();
    // m_currentTab is still TabSummary here, so this builds the six summary columns.
    CreateMaterialColumns();
    // Pushes the members into the controls: the date from the constructor, the formatted number,
    // the empty producer and the write-off check ticked (m_writeOff starts at 1).
    UpdateData(false);
    RefreshMaterialLists(0);
    SetToolTips();
    m_productList->setFocus();
}

// The columns are recreated on every call, but the layout object is built only the first time, so
// remembered widths are applied once.
void CProductionDlg::CreateProductColumns() {
    CreateColumns(m_productList, ProductColumns, ListId::ProductionProducts);
    if (m_productColumns == nullptr) {
        m_productColumns = new ListColumnLayout(m_productList, ListId::ProductionProducts);
        m_productColumns->ApplyRememberedWidths();
        m_productColumns->WidenToCaptions();
    }
}

// Unlike the product list, the layout is deleted and recreated on every call, because each tab has
// its own list id and remembered widths; delete on the initial null does nothing.
void CProductionDlg::CreateMaterialColumns() {
    const std::span<const ColumnSpec> columns =
        m_currentTab == TabShort      ? std::span<const ColumnSpec>(ShortColumns)
        : m_currentTab == TabDetailed ? std::span<const ColumnSpec>(MaterialColumns)
                                      : std::span<const ColumnSpec>(MaterialColumns).first(6);
    CreateColumns(m_materialList, columns, MaterialListId(m_currentTab));
    delete m_materialColumns;
    m_materialColumns = new ListColumnLayout(m_materialList, MaterialListId(m_currentTab));
    m_materialColumns->ApplyRememberedWidths();
    // The detailed tab's "за изделието с код" is wider than its default width.
    m_materialColumns->WidenToCaptions();
}

// Signals are blocked while the combo is cleared and refilled; the sorted names replace the items,
// and the edit text is reset to m_producer because clear() wiped it.
void CProductionDlg::FillProducers() {
    const QSignalBlocker block(m_producerCombo);
    m_producerCombo->clear();
    QStringList producers = ProductionReader::Producers(m_doc);
    producers.sort();
    m_producerCombo->addItems(producers);
    m_producerCombo->setEditText(m_producer);
}

// Returns true for every id handled here, including print requests that do nothing on an empty
// list; any other id goes to CModuleView.
bool CProductionDlg::HandleCommand(int commandId) {
    switch (commandId) {
    case IdcNumberLabel:
        OnCorrectNumber();
        return true;
    case IdAddProduct:
        OnAddProduct();
        return true;
    case IdEditProduct:
        OnEditProduct();
        return true;
    case IdRemoveProduct:
        OnRemoveProduct();
        return true;
    case IdNewOperation:
        OnNewOperation();
        return true;
    case IdLoad:
        OnLoadOperation();
        return true;
    case IdSave:
        OnSaveOperation();
        return true;
    case IdPrintMenu:
        OnPrintMenu();
        return true;
    case IdPrintWithPrices:
    case IdPrintWithoutPrices:
        // F8 and Alt+F8 always print as a preview (how 2), and only when the product list has
        // rows.
        if (m_productList->GetItemCount() > 0)
            PrintOperation(2, commandId == IdPrintWithPrices);
        return true;
    case IdFilePrint:
    case IdFilePrintDirect:
    case IdFilePrintPreview:
        // The three file-print ids are consecutive, so the offset is the mode: 57607 gives 0
        // (dialog), 57608 gives 1 (direct), 57609 gives 2 (preview).
        PrintOperation(commandId - IdFilePrint, m_printPrices == 1);
        return true;
    case IdcHelp:
        UpdateCheck::OpenGuide(u"production"_s);
        return true;
    default:
        return CModuleView::HandleCommand(commandId);
    }
}

// With true, it reads the four controls into the members, storing the check as 1 or 0, and
// returns; with false, it writes the members back.
void CProductionDlg::UpdateData(bool fromControls) {
    if (fromControls) {
        m_docNumberText = m_numberEdit->text();
        m_date = m_dateEdit->dateTime();
        m_producer = m_producerCombo->currentText();
        m_writeOff = m_writeOffCheck->isChecked() ? 1 : 0;
        return;
    }
    // The blockers live until the function returns, so none of the four setters below emits a
    // signal to the view's handlers.
    const QSignalBlocker blocks[] = {QSignalBlocker(m_numberEdit), QSignalBlocker(m_dateEdit),
                                     QSignalBlocker(m_producerCombo), QSignalBlocker(m_writeOffCheck)};
    m_numberEdit->setText(m_docNumberText);
    m_dateEdit->setDateTime(m_date);
    m_producerCombo->setEditText(m_producer);
    m_writeOffCheck->setChecked(m_writeOff != 0);
}

void CProductionDlg::UpdateNumberLabel() {
    // The text is built from m_docId, so it changes only when the id does, not while the number is
    // being typed.
    m_numberLabel->setText(u" ОПЕРАЦИЯ: "_s + GetDocIDAsString(m_docId, 0) + u' ');
    // The text is the same in both states; the background is white while composing (m_composing 1)
    // and grey otherwise.
    m_numberLabel->setStyleSheet(
        QStringLiteral(
            "QLabel { color: rgb(255, 0, 0); font: 10pt Tahoma; border: 1px solid gray; background: %1; }")
            .arg(m_composing == 1 ? u"white"_s : u"rgb(240, 240, 240)"_s));
}

// A mouse release on the label opens number correction and is consumed; a focus loss on the edit
// hides it, shows the label and still passes the event on to CModuleView.
bool CProductionDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_numberLabel && event->type() == QEvent::MouseButtonRelease) {
        OnCorrectNumber();
        return true;
    }
    if (watched == m_numberEdit && event->type() == QEvent::FocusOut) {
        m_numberEdit->hide();
        m_numberLabel->show();
    }
    return CModuleView::eventFilter(watched, event);
}

int CProductionDlg::SelectedProductRow() const {
    return m_productList->GetFirstSelectedItem();
}
