/*
 * A modal dialog for a one-off document line that is not in the items register. The constructor
 * keeps the starting values and builds six edit boxes. DoModal has OnInitDialog set their
 * prefixes, precisions and visibility, then write the values in through WriteControls. A change to
 * the quantity or price box runs RecalcTotal, which reads every box back into the members and
 * recomputes the line value with FreeLineTotal. OnOK recalculates once more, refuses a missing
 * code (when required), name or unit, rounds the discount and accepts; the caller then reads the
 * getters.
 */
#include "app/sales/CNewOfferFreeItem.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/sales/FreeLineTotal.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The values are only kept here; they reach the boxes when OnInitDialog runs, so nothing shows in
// them before DoModal.
CNewOfferFreeItem::CNewOfferFreeItem(CBrinvastelDoc* doc, QString code, QString name, QString unit,
                                     double quantity, double price, double discount, double docDiscount,
                                     int codeRequired, QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_doc(doc), m_code(std::move(code)),
      m_name(std::move(name)), m_unit(std::move(unit)), m_quantity(quantity), m_price(price),
      m_discount(discount), m_docDiscount(docDiscount), m_codeRequired(codeRequired) {
    setWindowTitle(u"Артикул за еднократна употреба в свободен текст"_s);
    PaintFormBackground(this);

    m_codeBox = new CNumericEdit(this);
    m_nameBox = new CNumericEdit(this);
    m_unitBox = new CNumericEdit(this);
    m_quantityBox = new CNumericEdit(this);
    m_priceBox = new CNumericEdit(this);
    m_discountBox = new CNumericEdit(this);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto* cancel = new QPushButton(u"Откажи"_s, this);
    cancel->setAutoDefault(false);

    // Without the code box the name box starts where the code box would.
    auto* nameRow = new QHBoxLayout;
    // The stretch factors 1 and 3 give the code box a quarter of the row and the name box three
    // quarters when both show.
    nameRow->addWidget(m_codeBox, 1);
    nameRow->addWidget(m_nameBox, 3);
    auto* numbersRow = new QHBoxLayout;
    numbersRow->addWidget(m_unitBox);
    numbersRow->addWidget(m_quantityBox);
    numbersRow->addWidget(m_priceBox);
    numbersRow->addWidget(m_discountBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(numbersRow);
    layout->addLayout(buttons);
    setMinimumWidth(760);

    // Only quantity and price changes recompute. A discount typed alone enters the total at the
    // next such change, or at OK.
    connect(m_quantityBox, &QLineEdit::textChanged, this, &CNewOfferFreeItem::RecalcTotal);
    connect(m_priceBox, &QLineEdit::textChanged, this, &CNewOfferFreeItem::RecalcTotal);
    connect(ok, &QPushButton::clicked, this, &CNewOfferFreeItem::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_controls = {
        {IdCode, m_codeBox},   {IdName, m_nameBox},         {IdUnit, m_unitBox}, {IdQuantity, m_quantityBox},
        {IdPrice, m_priceBox}, {IdDiscount, m_discountBox}, {IdOk, ok},          {IdCancel, cancel}};
}

CNewOfferFreeItem::~CNewOfferFreeItem() = default;

int CNewOfferFreeItem::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CNewOfferFreeItem::OnInitDialog() {
    // The precision is read each time the dialog opens, so the price box, WriteControls and
    // FreeLineTotal use the current setting.
    m_pricePrecision = CBrinvastelDoc::GetSellPricePrecision();
    m_codeBox->SetAllowText(1, 0);
    m_codeBox->SetPrefix(u" КОД:"_s, 0, 0);
    // With codeRequired 0 the code box is hidden, and OnOK does not ask for a code.
    m_codeBox->setVisible(m_codeRequired == 1);
    m_nameBox->SetAllowText(1, 0);
    m_nameBox->SetPrefix(u"Въведете наименование на артикула"_s, 1, 0);
    m_unitBox->SetAllowText(1, 0);
    m_unitBox->SetPrefix(u" МЯРКА:"_s, 0, 0);
    m_quantityBox->SetAllowText(0, 1);
    m_quantityBox->SetAllowNegative(0);
    // Quantities keep up to five decimals, the same figure WriteControls rounds them to.
    m_quantityBox->SetMaxPrecision(1, 5);
    m_quantityBox->SetPrefix(u" КОЛИЧЕСТВО:"_s, 0, 0);
    m_priceBox->SetAllowText(0, 1);
    m_priceBox->SetAllowNegative(1);
    m_priceBox->SetMaxPrecision(1, m_pricePrecision);
    m_priceBox->SetPrefix(u" ЕД. ЦЕНА БЕЗ ДДС:"_s, 0, 0);
    m_discountBox->SetAllowText(0, 1);
    m_discountBox->SetMaxPrecision(1, 2);
    m_discountBox->SetPrefix(u" ОТСТЪПКА (%):"_s, 0, 0);
    // A document discount and line discounts exclude each other.
    m_discountBox->setReadOnly(m_docDiscount > 0.0);
    WriteControls();
    // The focus goes to the first box the user sees.
    FocusAndSelectAll(m_codeRequired == 1 ? m_codeBox : m_nameBox);
}

// Writes the members into the boxes, rounded to the boxes' precisions. The quantity and price
// writes can fire RecalcTotal, which reads every box back into the members.
void CNewOfferFreeItem::WriteControls() {
    // Each box's change reads every box back: the texts are made before the first is set.
    const QString code = m_code;
    const QString name = m_name;
    const QString unit = m_unit;
    const QString quantity = RoundNumberAsStr(m_quantity, 5, 0);
    const QString price = RoundNumberAsStr(m_price, m_pricePrecision, 0);
    const QString discount = RoundNumberAsStr(m_discount, 2, 0);
    m_codeBox->setText(code);
    m_nameBox->setText(name);
    m_unitBox->setText(unit);
    // Discount and price are written before quantity, so by the last write that recomputes, every
    // box already holds its new text.
    m_discountBox->setText(discount);
    m_priceBox->setText(price);
    m_quantityBox->setText(quantity);
}

// Every member is overwritten from the boxes, so the getters always match what was last on screen.
// The total uses the price precision read in OnInitDialog.
void CNewOfferFreeItem::RecalcTotal() {
    m_code = m_codeBox->text();
    m_name = m_nameBox->text();
    m_unit = m_unitBox->text();
    m_quantity = CNumericEdit::ValueOf(m_quantityBox->text());
    m_price = CNumericEdit::ValueOf(m_priceBox->text());
    m_discount = CNumericEdit::ValueOf(m_discountBox->text());
    m_total = FreeLineTotal(m_quantity, m_price, m_discount, m_pricePrecision);
}

void CNewOfferFreeItem::OnOK() {
    // A discount typed without touching quantity or price is read here, before the checks.
    RecalcTotal();
    const struct {
        bool missing;
        CNumericEdit* box;
        const char16_t* title;
        const char16_t* text;
    } checks[] = {
        {m_codeRequired == 1 && m_code.isEmpty(), m_codeBox, u"Въведете код",
         u"Препоръчително е номенклатурният код да не съвпада с кода на съществуващ артикул."},
        {m_name.isEmpty(), m_nameBox, u"Въведете наименование",
         u"Въведете наименованието на артикула така, както искате да се показва в документа."},
        {m_unit.isEmpty(), m_unitBox, u"Въведете мерна единица",
         u"Мерната единица е задължителен реквизит на документа за продажба"},
    };
    // The checks run in box order, and only the first missing field is reported, with a balloon at
    // its box.
    for (const auto& check : checks) {
        if (check.missing) {
            ShowBalloonAtWindow(QString::fromUtf16(check.title), QString::fromUtf16(check.text), check.box);
            FocusAndSelectAll(check.box);
            return;
        }
    }
    // Only a positive discount is rounded to two places; zero or a negative value is kept as read.
    if (m_discount > 0.0)
        m_discount = RoundNumber(m_discount, 2);
    // Writing the rounded values back can run RecalcTotal again, so the total follows the rounded
    // discount.
    WriteControls();
    accept();
}
