/*
 * Builds and runs the dialog for one delivery or return line: an item's quantity and price in its
 * base unit, or in a secondary unit converted to the base one through a factor, with prices with
 * and without VAT and a line discount. The caller may set the values before DoModal. DoModal runs
 * OnInitDialog, which loads the item, fills the unit choices, sets up the boxes, proposes a new
 * line in mode 0 and shows the members in the boxes, and then runs exec. Typing in the price and
 * secondary boxes is wired to SyncVATPrices and ConvertFromSecondaryUnit, which rewrite the
 * dependent boxes. OnOK reads the boxes once more, checks them, makes a return's quantity negative
 * and accepts, after which the caller reads the members through the getters.
 */
#include "app/purchasing/CSupplyNewStockDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/SecondaryUnitLine.h"
#include "app/purchasing/DeliveryLinePrices.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "app/shell/widgets/NameLabel.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Quantities are kept to 5 decimals.
constexpr int kQuantityDecimals = 5;

// The caption gets the dialog as its parent, so Qt deletes it together with the dialog.
QLabel* Caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

} // namespace

CSupplyNewStockDlg::CSupplyNewStockDlg(CBrinvastelDoc* doc, const QString& itemCode, int mode, int vatApplies,
                                       double vatRate, double lineDiscount, double docDiscount, int isReturn,
                                       QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_doc(doc), m_itemCode(itemCode), m_mode(mode),
      m_vatApplies(vatApplies), m_vatRate(vatRate), m_docDiscount(docDiscount), m_isReturn(isReturn),
      m_precision(CBrinvastelDoc::GetCostPricePrecision()), m_discount(lineDiscount) {
    setWindowTitle(u"Артикул"_s);
    BuildControls();
}

CSupplyNewStockDlg::~CSupplyNewStockDlg() = default;

void CSupplyNewStockDlg::SetUnitPrice(double price) {
    // The price is rounded to the cost precision. The price with VAT follows only when VAT
    // applies; otherwise it keeps whatever value it had.
    m_unitPrice = RoundNumber(price, m_precision);
    if (m_vatApplies == 1)
        m_unitPriceVat = DeliveryLinePrices::WithVat(m_unitPrice, m_vatRate, m_precision);
}

void CSupplyNewStockDlg::SetSecondaryUnitPrice(double price) {
    m_secondaryPrice = RoundNumber(price, m_precision);
    if (m_vatApplies == 1)
        m_secondaryPriceVat = DeliveryLinePrices::WithVat(m_secondaryPrice, m_vatRate, m_precision);
}

void CSupplyNewStockDlg::BuildControls() {
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    // A long item name is cut, with the whole name in its tooltip: the dialog keeps its width.
    m_itemName = new NameLabel(this);
    // autoFillBackground is needed for the grey Window colour of the palette to be painted behind
    // the white text.
    m_itemName->setAutoFillBackground(true);
    QPalette greyPalette = m_itemName->palette();
    greyPalette.setColor(QPalette::Window, QColor(128, 128, 128));
    greyPalette.setColor(QPalette::WindowText, Qt::white);
    m_itemName->setPalette(greyPalette);
    m_itemName->setMargin(4);
    m_itemCardButton = new QToolButton(this);
    m_itemCardButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_quantityBox = new CNumericEdit(this);
    m_unitPriceBox = new CNumericEdit(this);
    m_unitPriceVatBox = new CNumericEdit(this);
    m_discountBox = new CNumericEdit(this);
    m_secondaryFlagBox =
        new QCheckBox(u"доставка по допълн. мерна единица с преобразуване към основната"_s, this);
    // Any item may come in a unit of its own (boxes, say): the unit is typed or chosen from the
    // units list, proposed from the item where it names one.
    m_secondaryUnitBox = new QComboBox(this);
    m_secondaryUnitBox->setEditable(true);
    // NoInsert keeps a typed unit out of the list. ReadFields takes it from the combo's current
    // text instead.
    m_secondaryUnitBox->setInsertPolicy(QComboBox::NoInsert);
    m_secondaryQuantityBox = new CNumericEdit(this);
    m_secondaryPriceBox = new CNumericEdit(this);
    m_secondaryPriceVatBox = new CNumericEdit(this);
    m_factorBox = new CNumericEdit(this);
    m_calculatorButton = new QPushButton(u"Изчисляване на единичната цена от общата стойност..."_s, this);
    // OK is the only default button, so Enter in a box triggers OK rather than the calculator or
    // cancel.
    m_calculatorButton->setAutoDefault(false);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(160, 120);
    m_picture->setAlignment(Qt::AlignCenter);
    m_noPicture = new QLabel(u"АРТИКУЛЪТ НЯМА СНИМКА"_s, this);
    m_noPicture->setFixedSize(160, 120);
    m_noPicture->setAlignment(Qt::AlignCenter);
    m_noPicture->setWordWrap(true);
    m_noPicture->setFrameShape(QFrame::StyledPanel);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"отказ"_s, this);
    cancel->setAutoDefault(false);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_itemName, 1);
    nameRow->addWidget(m_itemCardButton);
    auto* base = new QGridLayout;
    base->addWidget(Caption(u"Количество:"_s, this), 0, 0);
    base->addWidget(m_quantityBox, 0, 1);
    base->addWidget(Caption(u"Ед. цена без ДДС:"_s, this), 1, 0);
    base->addWidget(m_unitPriceBox, 1, 1);
    base->addWidget(Caption(u"Ед. цена с ДДС:"_s, this), 2, 0);
    base->addWidget(m_unitPriceVatBox, 2, 1);
    // The discount box has no caption. The prefix set in SetUpBoxes carries its label.
    base->addWidget(m_discountBox, 3, 1);
    base->addWidget(m_calculatorButton, 4, 0, 1, 2);
    auto* pictureArea = new QGridLayout;
    // The placeholder and the picture share one cell, each 160 by 120, so one lies over the other.
    pictureArea->addWidget(m_noPicture, 0, 0);
    pictureArea->addWidget(m_picture, 0, 0);
    auto* top = new QHBoxLayout;
    top->addLayout(base, 1);
    top->addLayout(pictureArea);
    auto* secondary = new QGridLayout;
    secondary->addWidget(Caption(u"Допълнителна мярка:"_s, this), 0, 0);
    secondary->addWidget(m_secondaryUnitBox, 0, 1);
    secondary->addWidget(Caption(u"Количество:"_s, this), 1, 0);
    secondary->addWidget(m_secondaryQuantityBox, 1, 1);
    secondary->addWidget(Caption(u"Ед. цена без ДДС:"_s, this), 2, 0);
    secondary->addWidget(m_secondaryPriceBox, 2, 1);
    secondary->addWidget(Caption(u"Ед. цена с ДДС:"_s, this), 3, 0);
    secondary->addWidget(m_secondaryPriceVatBox, 3, 1);
    secondary->addWidget(Caption(u"Коефициент за трансформация към основната мярка:"_s, this), 4, 0);
    secondary->addWidget(m_factorBox, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Caption(u"Наименование на артикула:"_s, this));
    layout->addLayout(nameRow);
    layout->addLayout(top);
    layout->addWidget(m_secondaryFlagBox);
    layout->addLayout(secondary);
    layout->addLayout(buttons);
    setMinimumWidth(620);

    // textEdited fires only on the operator's typing, not on setText, so a box rewritten from code
    // does not set off another sync.
    for (CNumericEdit* box : {m_unitPriceBox, m_unitPriceVatBox, m_secondaryPriceBox, m_secondaryPriceVatBox})
        connect(box, &QLineEdit::textEdited, this, [this, box] { SyncVATPrices(box); });
    // The two secondary price boxes are connected twice, and Qt calls the slots in connection
    // order. The VAT sync rewrites the partner box first, so the conversion that follows reads the
    // updated secondary price through ReadFields.
    for (CNumericEdit* box :
         {m_secondaryQuantityBox, m_secondaryPriceBox, m_factorBox, m_secondaryPriceVatBox})
        connect(box, &QLineEdit::textEdited, this, [this] { ConvertFromSecondaryUnit(); });
    connect(m_secondaryFlagBox, &QCheckBox::toggled, this, &CSupplyNewStockDlg::OnSecondaryUnitToggled);
    connect(m_secondaryUnitBox, &QComboBox::currentTextChanged, this,
            &CSupplyNewStockDlg::OnSecondaryUnitNamed);
    connect(m_calculatorButton, &QPushButton::clicked, this, &CSupplyNewStockDlg::OnCalculateUnitPrice);
    connect(m_itemCardButton, &QToolButton::clicked, this, &CSupplyNewStockDlg::OnViewItemCard);
    // OnOK's result is dropped here, because OnOK calls accept itself once every check passes.
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Control(id) looks widgets up in this table. An id without an entry gives null.
    m_controls = {{IdItemName, m_itemName},
                  {IdQuantity, m_quantityBox},
                  {IdUnitPrice, m_unitPriceBox},
                  {IdUnitPriceVat, m_unitPriceVatBox},
                  {IdDiscount, m_discountBox},
                  {IdSecondaryUnitFlag, m_secondaryFlagBox},
                  {IdSecondaryUnitName, m_secondaryUnitBox},
                  {IdSecondaryQuantity, m_secondaryQuantityBox},
                  {IdSecondaryUnitPrice, m_secondaryPriceBox},
                  {IdSecondaryUnitPriceVat, m_secondaryPriceVatBox},
                  {IdConversionFactor, m_factorBox},
                  {IdItemCard, m_itemCardButton},
                  {IdCalculator, m_calculatorButton},
                  {IdPicture, m_picture},
                  {IdNoPicture, m_noPicture},
                  {IdOk, ok},
                  {IdCancel, cancel}};
}

int CSupplyNewStockDlg::DoModal() {
    OnInitDialog();
    // Maps exec's result to the message box codes that callers compare against.
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CSupplyNewStockDlg::OnInitDialog() {
    // An item that cannot be read leaves empty item data: no name, no last price.
    m_item.Reset();
    if (!m_doc->LoadItem(m_itemCode, &m_item, 0, -1, -1, -2)) {
        // After a failed load the item is reset again, keeping only the code, which OnViewItemCard
        // looks up.
        m_item.Reset();
        m_item.code = m_itemCode;
    }
    m_itemName->setText(m_item.stock_name);
    // A changed line keeps the unit it was delivered in; a new line (or one without a unit) takes
    // the item's secondary unit, which the operator may name where the item has none.
    if (m_mode == 0 || !SecondaryUnitLine::NamesUnit(m_secondaryUnit))
        m_secondaryUnit = m_item.secondary_unit;
    // FillUnitChoices clears the unit box and leaves no entry chosen. ShowFields, which runs after
    // it, then puts m_secondaryUnit into the box's editable text.
    FillUnitChoices();
    SetUpBoxes();
    // In mode 1 the values the caller set through the setters stand as they are.
    if (m_mode == 0)
        ProposeNewLine();

    ShowFields();
    UpdateFieldStates();
    // The focus goes where the operator types the quantity.
    m_firstBox = m_secondaryFlag == 1 ? m_secondaryQuantityBox : m_quantityBox;
    // The dialog is not shown yet at this point. showEvent sets the focus again through
    // m_firstBox.
    FocusAndSelectAll(m_firstBox);
    m_firstBox->selectAll();
    ShowItemPicture();
    SetToolTips();
}

void CSupplyNewStockDlg::FillUnitChoices() {
    m_secondaryUnitBox->clear();
    QStringList units;
    // A failed read is reported by the document; the unit can still be typed.
    if (m_doc->GetUnits(&units))
        m_secondaryUnitBox->addItems(units);
    // No unit is chosen until the line names one.
    m_secondaryUnitBox->setCurrentIndex(-1);
}

void CSupplyNewStockDlg::OnSecondaryUnitNamed(const QString& unit) {
    // The trimmed unit name, after a space, becomes the secondary quantity box's prefix. An empty
    // name leaves just the space.
    m_secondaryQuantityBox->SetPrefix(u' ' + unit.trimmed(), 0, 0);
}

void CSupplyNewStockDlg::SetUpBoxes() {
    m_quantityBox->SetPrefix(u' ' + m_item.units, 0, 0);
    OnSecondaryUnitNamed(m_secondaryUnit);
    for (CNumericEdit* box : {m_quantityBox, m_secondaryQuantityBox}) {
        // Only a return lets the quantities go negative. Prices, the discount and the factor never
        // may.
        box->SetAllowNegative(m_isReturn == 1 ? 1 : 0);
        box->SetMaxPrecision(1, kQuantityDecimals);
    }
    for (CNumericEdit* box :
         {m_unitPriceBox, m_unitPriceVatBox, m_secondaryPriceBox, m_secondaryPriceVatBox}) {
        box->SetPrefix(u" BGN"_s, 0, 0);
        box->SetAllowNegative(0);
        box->SetMaxPrecision(1, m_precision);
    }
    m_discountBox->SetPrefix(u" ОТСТЪПКА %:"_s, 0, 0);
    m_discountBox->SetAllowNegative(0);
    m_discountBox->SetMaxPrecision(1, 2);
    // A document discount leaves no room for one of the line.
    m_discountBox->setReadOnly(m_docDiscount > 0.0);
    m_factorBox->SetPrefix(u" 1 : X.XXXXX"_s, 0, 0);
    m_factorBox->SetAllowNegative(0);
    m_factorBox->SetMaxPrecision(1, kQuantityDecimals);
    m_unitPriceVatBox->setEnabled(m_vatApplies == 1);
    m_secondaryPriceVatBox->setEnabled(m_vatApplies == 1);
}

void CSupplyNewStockDlg::ProposeNewLine() {
    const double lastPrice = m_item.last_price;
    const double oneUnit = m_isReturn == 1 ? -1.0 : 1.0;
    // An item with a secondary unit proposes one box at the item's factor, priced at factor times
    // the last base price. For example, factor 12 and a last price of 1.50 give a box price of
    // 18.00 at precision 2. ShowFields runs before ConvertFromSecondaryUnit because the conversion
    // reads these values back from the boxes.
    if (m_item.use_secondary_unit != 0) {
        m_factor = m_item.unit_conv_coef;
        m_secondaryFlag = 1;
        m_secondaryQuantity = oneUnit;
        m_secondaryPrice = RoundNumber(m_factor * lastPrice, m_precision);
        m_secondaryPriceVat =
            m_vatApplies == 1 ? DeliveryLinePrices::WithVat(m_secondaryPrice, m_vatRate, m_precision) : 0.0;
        m_quantity = 0.0;
        m_unitPrice = lastPrice;
        m_unitPriceVat = 0.0;
        ShowFields();
        ConvertFromSecondaryUnit();
        return;
    }
    // Otherwise the line is one base unit at the last price, and every secondary value is cleared.
    m_quantity = oneUnit;
    m_unitPrice = lastPrice;
    m_unitPriceVat = m_vatApplies == 1 ? DeliveryLinePrices::WithVat(lastPrice, m_vatRate, m_precision) : 0.0;
    m_secondaryFlag = 0;
    m_secondaryQuantity = 0.0;
    m_secondaryPrice = 0.0;
    m_secondaryPriceVat = 0.0;
    m_factor = 0.0;
}

void CSupplyNewStockDlg::SetToolTips() {
    m_itemCardButton->setToolTip(
        u"Зарежда артикула в режим на преглед. Задръжте натиснат Shift и кликнете върху "
        "бутона, ако желаете режим на промяна вместо това."_s);
    m_calculatorButton->setToolTip(
        u"Позволява лесно да изчислите единичната цена без ДДС, ако Ви е известна само "
        "крайната цена и количеството."_s);
}

void CSupplyNewStockDlg::ReadFields() {
    // ValueOf turns each box's text back into a number. The flag comes from the check box and the
    // unit from the combo's trimmed text.
    m_quantity = CNumericEdit::ValueOf(m_quantityBox->text());
    m_unitPrice = CNumericEdit::ValueOf(m_unitPriceBox->text());
    m_unitPriceVat = CNumericEdit::ValueOf(m_unitPriceVatBox->text());
    m_discount = CNumericEdit::ValueOf(m_discountBox->text());
    m_secondaryFlag = m_secondaryFlagBox->isChecked() ? 1 : 0;
    m_secondaryUnit = m_secondaryUnitBox->currentText().trimmed();
    m_secondaryQuantity = CNumericEdit::ValueOf(m_secondaryQuantityBox->text());
    m_secondaryPrice = CNumericEdit::ValueOf(m_secondaryPriceBox->text());
    m_secondaryPriceVat = CNumericEdit::ValueOf(m_secondaryPriceVatBox->text());
    m_factor = CNumericEdit::ValueOf(m_factorBox->text());
}

void CSupplyNewStockDlg::ShowFields() {
    {
        // Shown, not toggled: the values shown already follow the flag.
        const QSignalBlocker blocker(m_secondaryFlagBox);
        m_secondaryFlagBox->setChecked(m_secondaryFlag == 1);
    }
    m_secondaryUnitBox->setCurrentText(m_secondaryUnit);
    m_quantityBox->setText(RoundNumberAsStr(m_quantity, kQuantityDecimals, 2));
    m_unitPriceBox->setText(RoundNumberAsStr(m_unitPrice, m_precision, 2));
    m_unitPriceVatBox->setText(RoundNumberAsStr(m_unitPriceVat, m_precision, 2));
    m_discountBox->setText(RoundNumberAsStr(m_discount, 2, 0));
    m_secondaryQuantityBox->setText(RoundNumberAsStr(m_secondaryQuantity, kQuantityDecimals, 2));
    m_secondaryPriceBox->setText(RoundNumberAsStr(m_secondaryPrice, m_precision, 2));
    m_secondaryPriceVatBox->setText(RoundNumberAsStr(m_secondaryPriceVat, m_precision, 2));
    m_factorBox->setText(RoundNumberAsStr(m_factor, kQuantityDecimals, 2));
}

void CSupplyNewStockDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_firstBox is used only once. It is cleared after the first show, so any later show leaves
    // the focus where it is.
    if (m_firstBox) {
        FocusAndSelectAll(m_firstBox);
        m_firstBox->selectAll();
        m_firstBox = nullptr;
    }
}

void CSupplyNewStockDlg::Refuse(QWidget* box, const QString& title, const QString& text) {
    // The balloon points at the refused box, and the focus goes into that box.
    ShowBalloonAtWindow(title, text, box);
    FocusAndSelectAll(box);
    // Selected also when the box held the keyboard already, so that the next typing replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(box); combo != nullptr && combo->lineEdit() != nullptr)
        combo->lineEdit()->selectAll();
}

bool CSupplyNewStockDlg::OnOK() {
    ReadFields();
    // A line in a secondary unit carries the unit's name, the item's or one the operator names.
    if (m_secondaryFlag == 1 && !SecondaryUnitLine::NamesUnit(m_secondaryUnit)) {
        Refuse(m_secondaryUnitBox, u"Въведете допълнителната мярка"_s,
               u"Напишете или изберете от списъка мерната единица, в която доставяте артикула (например "
               "кашон), или махнете отметката и въведете количеството в основната мярка."_s);
        return false;
    }
    // A named unit must also pass CheckStorableTexts, which handles its own refusal.
    if (m_secondaryFlag == 1 && !CheckStorableTexts({{m_secondaryUnitBox, m_secondaryUnit}}))
        return false;
    // A factor below 0 would turn a delivery into a return; the message asks for a positive one.
    if (m_secondaryFlag == 1 && (m_factor == 1.0 || m_factor <= 0.0)) {
        Refuse(m_factorBox, u"Невалиден коефициент"_s,
               u"Коефициентът за трансформация към основната мярка трябва да бъде положителна стойност, "
               "различна от 1."_s);
        return false;
    }
    // The base quantity and price always follow the secondary ones (a changed line may come with a
    // quantity of its own): boxes times factor is the quantity.
    if (m_secondaryFlag == 1)
        ConvertFromSecondaryUnit();
    // Checked after the conversion, so with a secondary unit the quantity tested is the converted
    // base one.
    if (m_quantity == 0.0) {
        Refuse(m_secondaryFlag == 1 ? m_secondaryQuantityBox : m_quantityBox, u"Въведете количество"_s,
               u"Количеството трябва да бъде стойност, различна от 0."_s);
        return false;
    }
    // A return typed as a positive quantity is turned negative, so 2 becomes -2. With a secondary
    // unit the box quantity is negated and converted again, and the base quantity follows it.
    if (m_isReturn == 1 && m_quantity > 0.0) {
        if (m_secondaryFlag == 1) {
            m_secondaryQuantity = -m_secondaryQuantity;
            m_secondaryQuantityBox->setText(RoundNumberAsStr(m_secondaryQuantity, kQuantityDecimals, 2));
            ConvertFromSecondaryUnit();
        } else {
            m_quantity = -m_quantity;
            m_quantityBox->setText(RoundNumberAsStr(m_quantity, kQuantityDecimals, 2));
        }
    }
    // The quantity, price and discount must pass CheckStorableNumbers, with the figures given
    // here, before the range checks below.
    if (!CheckStorableNumbers({{m_quantityBox, m_quantity, 3},
                               {m_unitPriceBox, m_unitPrice, 5},
                               {m_discountBox, m_discount, 2}}))
        return false;
    // Only a discount above 100 is refused; 100 itself passes. A negative discount cannot be
    // typed, since SetAllowNegative is 0 for that box.
    if (m_discount > 100.0) {
        Refuse(m_discountBox, u"Невалидна отстъпка"_s,
               u"Размерът на отстъпката не може да надвишава 100%."_s);
        return false;
    }
    // A price of zero or below needs confirmation, with No as the default button. Refusing puts
    // the focus back into the price box with its value selected.
    if (m_unitPrice <= 0.0 &&
        ShowMessageBox(u"Не сте въвели доставна цена. Продължавате ли?"_s,
                       mb::YesNo | mb::IconWarning | mb::DefButton2, u"Потвърдете"_s) != mb::IdYes) {
        FocusAndSelectAll(m_unitPriceBox);
        m_unitPriceBox->selectAll();
        return false;
    }
    // accept ends exec with Accepted, which DoModal reports as mb::IdOk.
    accept();
    return true;
}
