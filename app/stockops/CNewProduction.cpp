/*
 * A modal dialog for one product line of a production operation. It shows the product, takes the
 * quantity produced and lets the operator adjust, for this operation only, the materials that go
 * into one unit. The constructor copies the source line's fields and builds the controls. It then
 * fills the material list and m_workingLine together, each list row keeping its material's item
 * row as data, so that FindMaterial can pair a row with its material. UpdateButtons and accept
 * read m_quantity back from the edit's text. The add, change and remove commands reuse
 * FindMaterial and SetMaterialCells, and cost columns are hidden from users without the cost
 * right.
 */
#include "app/stockops/CNewProduction.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNewRecipe.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/shell/widgets/ListEnterKey.h"
#include "app/shell/widgets/TypedComparer.h"
#include "app/stockops/ProductionCells.h"
#include "app/stockops/ProductionReader.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Each label's object name is its id in decimal, the same naming that findChild relies on in
// UpdateButtons.
QLabel* ProductLabel(QWidget* parent, int id) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setStyleSheet(u"QLabel { background: rgb(128, 128, 128); color: rgb(255, 255, 0); }"_s);
    return label;
}

} // namespace

// source must not be null, since its fields are read at once. The quantity is rounded to 5
// decimals and the own price to the source line's own precision.
CNewProduction::CNewProduction(CBrinvastelDoc* doc, int costPrecision, CProductionItem* source, int mode,
                               QWidget* parent)
    : QDialog(parent), m_doc(doc), m_costPrecision(costPrecision), m_source(source), m_mode(mode) {
    m_productCode = source->code;
    m_productRow = source->itemRow;
    m_productName = source->name;
    m_productUnits = source->units;
    m_quantity = RoundNumber(source->quantity, 5);
    m_ownPrice = RoundNumber(source->ownPrice, source->precision);
    // The working line uses the cost precision given to the dialog, not the source line's
    // precision. It is set before FillMaterials adds materials to it.
    m_workingLine.precision = costPrecision;
    // The controls must exist first, because FillMaterials and UpdateButtons use m_list and
    // m_quantityEdit.
    BuildControls();
    FillMaterials();
    // This also sets m_quantity again from the edit's text, so from here on the value is whatever
    // the edit parses.
    UpdateButtons();
    // The operator opens the line to give the quantity produced: typing replaces it.
    FocusAndSelectAll(m_quantityEdit);
}

// Asked each time cells are written rather than cached, so the current right always decides.
bool CNewProduction::ShowsCost() const {
    return HasRight(*m_doc, UserRight::CostPrices);
}

void CNewProduction::BuildControls() {
    setWindowTitle(u"Производство на изделие по разходна норма"_s);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    PaintFormBackground(this);

    // The captions borrow ProductLabel's look, then lose their object name and get white text, so
    // they are not treated as id controls.
    auto* codeCaption = ProductLabel(this, 0);
    codeCaption->setObjectName(QString());
    codeCaption->setText(u" КОД НА ИЗДЕЛИЕТО: "_s);
    codeCaption->setStyleSheet(u"QLabel { background: rgb(128, 128, 128); color: white; }"_s);
    auto* codeLabel = ProductLabel(this, IdcProductCode);
    codeLabel->setText(m_productCode);
    auto* nameCaption = ProductLabel(this, 0);
    nameCaption->setObjectName(QString());
    nameCaption->setText(u" НАИМЕНОВАНИЕ: "_s);
    nameCaption->setStyleSheet(codeCaption->styleSheet());
    auto* nameLabel = ProductLabel(this, IdcProductName);
    nameLabel->setText(m_productName);
    auto* product = new QHBoxLayout;
    product->setSpacing(0);
    product->addWidget(codeCaption);
    product->addWidget(codeLabel);
    product->addWidget(nameCaption);
    product->addWidget(nameLabel, 1);
    auto* card = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogInfoView), QString(), this);
    card->setObjectName(QString::number(IdProductCard));
    card->setToolTip(
        u"Показва пълна информация за изделието в режим на преглед, без възможност за промяна."_s);
    connect(card, &QPushButton::clicked, this, &CNewProduction::OnShowProductCard);
    product->addWidget(card);

    m_quantityEdit = new CNumericEdit(this);
    m_quantityEdit->setObjectName(QString::number(IdcQuantity));
    m_quantityEdit->SetPrefix(u"ПРОИЗВЕДЕНО КОЛИЧЕСТВО:"_s, 0, 0);
    m_quantityEdit->SetMaxPrecision(1, 5);
    m_quantityEdit->setText(RoundNumberAsStr(m_quantity, 5, 0));
    // Each keystroke updates m_quantity and enables or disables OK.
    connect(m_quantityEdit, &QLineEdit::textChanged, this, &CNewProduction::UpdateButtons);

    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(QString::number(IdcMaterials));
    m_list->setFont(QFont(u"Arial"_s, 10));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setShowGrid(true);
    m_list->SetTypedSort(1);
    m_list->SetHeaderTextColour();
    const struct {
        QString caption;
        Qt::Alignment alignment;
        int width;
        int type;
    } columns[] = {
        {u"код"_s, Qt::AlignLeft, 120, SortType::Text},
        {u"наименование"_s, Qt::AlignLeft, 350, SortType::Text},
        {u"мярка"_s, Qt::AlignHCenter, 70, SortType::Text},
        {u"к-во/"_s + m_productUnits, Qt::AlignRight, 90, SortType::Decimal},
        {u"ед. цена"_s, Qt::AlignRight, 90, SortType::Decimal},
        {u"сума"_s, Qt::AlignRight, 90, SortType::Decimal},
    };
    // The bound 6 is the length of the columns table. Other code depends on this column order:
    // FillMaterials writes columns 0 to 2, SetMaterialCells writes 3 to 5, and OnShowMaterialSum
    // reads column 3.
    for (int column = 0; column < 6; ++column) {
        m_list->InsertColumn(column, columns[column].caption, columns[column].alignment,
                             columns[column].width);
        m_list->SetColumnType(column, columns[column].type);
        // Decimal columns are also set as figure columns.
        if (columns[column].type == SortType::Decimal)
            m_list->SetFigureColumn(column);
    }
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CNewProduction::UpdateButtons);
    // Enter on a row runs the change command, the same as the Change button.
    ListEnterKey::ActOnEntry(m_list, [this] { OnEditMaterial(); });

    const struct {
        int id;
        QString text;
        QString tip;
        void (CNewProduction::*run)();
    } buttons[] = {
        {IdAddMaterial, u"Добави материал"_s,
         u"Добавя нов материал към разходната норма само за целите на текущата операция. Промяната не се "
         u"запазва "
         u"в оригиналната разходна норма."_s,
         &CNewProduction::OnAddMaterial},
        {IdEditMaterial, u"Промяна"_s,
         u"Променя количеството на избрания материал за целите на текущата операция. Промяната не се запазва "
         u"в "
         u"оригиналната разходна норма."_s,
         &CNewProduction::OnEditMaterial},
        {IdRemoveMaterials, u"Изтрий"_s,
         u"Премахва избрания материал за целите на текущата операция. Промяната не се запазва в оригиналната "
         u"разходна норма."_s,
         &CNewProduction::OnRemoveMaterials},
    };
    auto* commands = new QHBoxLayout;
    for (const auto& button : buttons) {
        auto* push = new QPushButton(button.text, this);
        push->setObjectName(QString::number(button.id));
        push->setToolTip(button.tip);
        // Command buttons never take Enter, so Enter reaches OK, the dialog's only default button.
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, button.run);
        commands->addWidget(push);
    }
    commands->addStretch(1);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(QString::number(IdOk));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CNewProduction::accept);
    auto* cancel = new QPushButton(u"Отказ"_s, this);
    cancel->setObjectName(QString::number(IdCancel));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &CNewProduction::reject);
    commands->addWidget(ok);
    commands->addWidget(cancel);

    // Ctrl+S shows the sum of the material quantities.
    auto* sum = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(sum, &QShortcut::activated, this, &CNewProduction::OnShowMaterialSum);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(product);
    layout->addWidget(m_quantityEdit);
    layout->addWidget(m_list, 1);
    layout->addLayout(commands);
    resize(850, 420);
}

// Mode 1 reads the product's stored recipe. Any other mode copies the source line's own materials.
void CNewProduction::FillMaterials() {
    QList<CProductionMaterial> materials;
    if (m_mode == 1)
        ProductionReader::RecipeMaterials(*m_doc, m_productCode, m_costPrecision, &materials);
    else
        materials = m_source->materials;
    for (const CProductionMaterial& material : materials) {
        // The material goes into the working line before its row, and the row's cells are then
        // written from the working line's last material.
        m_workingLine.AddMaterial(material);
        const int row = m_list->InsertItem(m_list->GetItemCount(), material.code);
        m_list->SetItemText(row, 1, material.name);
        m_list->SetItemText(row, 2, material.units);
        // The row data is the item row that MaterialOfRow later uses to find the material.
        m_list->SetItemData(row, material.itemRow);
        SetMaterialCells(row, m_workingLine.materials.last());
    }
}

// Without the cost right, columns 4 and 5 show ProductionCells::Hidden() in place of figures.
void CNewProduction::SetMaterialCells(int row, const CProductionMaterial& material) {
    const bool showCost = ShowsCost();
    const double price = RoundNumber(material.unitPrice, m_costPrecision);
    m_list->SetItemText(row, 3, ProductionCells::Quantity(material.quantity));
    m_list->SetItemText(
        row, 4, showCost ? ProductionCells::Money(price, m_costPrecision) : ProductionCells::Hidden());
    // The sum is the rounded price times the quantity rounded to 5 decimals, rounded again to the
    // cost precision. For example, with precision 2, a price of 1.234 becomes 1.23, and a quantity
    // of 3 gives a sum of 3.69.
    m_list->SetItemText(
        row, 5,
        showCost
            ? ProductionCells::Money(RoundNumber(price * RoundNumber(material.quantity, 5), m_costPrecision),
                                     m_costPrecision)
            : ProductionCells::Hidden());
}

// FindLineOfItem matches on the code and item-row members. The pointer points into
// m_workingLine.materials, so callers use it before that list changes.
CProductionMaterial* CNewProduction::FindMaterial(const QString& code, qint64 itemRow) {
    const int found = FindLineOfItem(m_workingLine.materials, &CProductionMaterial::code,
                                     &CProductionMaterial::itemRow, code, itemRow);
    return found < 0 ? nullptr : &m_workingLine.materials[found];
}

// The row's code comes from column 0.
CProductionMaterial* CNewProduction::MaterialOfRow(int row) {
    // A list row keeps its material's item row as its data.
    return FindMaterial(m_list->GetItemText(row, 0), m_list->GetItemData(row));
}

// Looks in database 1. On success m_productCode takes the current code, so the following loads and
// cycle checks use it. On failure the old code stays and nothing is returned.
std::optional<QString> CNewProduction::PresentProductCode() {
    const std::optional<QString> code = PresentCodeOfLine(m_doc->GetDB(1), m_productCode, m_productRow);
    if (code)
        m_productCode = *code;
    return code;
}

// Any result other than Accepted, including closing the window, counts as cancel.
int CNewProduction::DoModal() {
    return exec() == QDialog::Accepted ? mb::IdOk : mb::IdCancel;
}

// Runs after every edit and every selection change.
void CNewProduction::UpdateButtons() {
    m_quantity = CNumericEdit::ValueOf(m_quantityEdit->text());
    // Change and Remove are enabled only when exactly one row is selected.
    const bool one = m_list->selectionModel()->selectedRows().size() == 1;
    findChild<QPushButton*>(QString::number(IdEditMaterial))->setEnabled(one);
    findChild<QPushButton*>(QString::number(IdRemoveMaterials))->setEnabled(one);
    // OK is enabled only for a quantity above 0.
    findChild<QPushButton*>(QString::number(IdOk))->setEnabled(m_quantity > 0.0);
}

// Reads the edit again so that a value typed after the last update is checked. A value of 0 or
// below shows an error and keeps the dialog open.
void CNewProduction::accept() {
    m_quantity = CNumericEdit::ValueOf(m_quantityEdit->text());
    if (m_quantity <= 0.0) {
        ShowMessageBox(u"Количеството трябва да бъде положителна стойност, различна от 0."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    m_quantity = RoundNumber(m_quantity, 5);
    QDialog::accept();
}

// Adds the quantities as shown in column 3, which is already rounded, and shows the total with 5
// decimals.
void CNewProduction::OnShowMaterialSum() {
    double sum = 0.0;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        sum += TypedComparer::DecimalOf(m_list->GetItemText(row, 3));
    ShowMessageBox(u"Сумата на количествата на материалите е "_s + RoundNumberAsStr(sum, 5, 5), mb::Ok);
}

void CNewProduction::OnShowProductCard() {
    st_stock_item product;
    // Nothing opens if the product's current code can't be found or its item fails to load, since
    // LoadItem must return 1.
    if (!PresentProductCode() || m_doc->LoadItem(m_productCode, &product, 1, m_costPrecision, 2, -2) != 1)
        return;
    CNewRecipe card(m_doc, CardMode::Edit, &product, m_productCode, nullptr, 1, m_costPrecision, 2, this);
    card.DoModal();
}
