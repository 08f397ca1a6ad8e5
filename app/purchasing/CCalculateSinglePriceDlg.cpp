/*
 * A small modal dialog that computes a unit price without VAT from a quantity and a total. The
 * constructor keeps the quantity, VAT rate and cost-price precision. DoModal() fills the boxes and
 * runs the dialog. Calculate and save both go through CalculateUnitPrice(), which reads the boxes
 * back into the members the getters answer. Save accepts only when that succeeds, so an accepted
 * dialog always holds a freshly computed price.
 */
#include "app/purchasing/CCalculateSinglePriceDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/purchasing/DeliveryLinePrices.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Without a parent the dialog is owned by the main window. The precision used for the unit price
// is the document's cost-price precision, read once here.
CCalculateSinglePriceDlg::CCalculateSinglePriceDlg(double quantity, double vatRate, int, QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_quantity(quantity), m_vatRate(vatRate),
      m_precision(CBrinvastelDoc::GetCostPricePrecision()) {
    setWindowTitle(u"Единична цена"_s);
    BuildControls();
}

CCalculateSinglePriceDlg::~CCalculateSinglePriceDlg() = default;

void CCalculateSinglePriceDlg::BuildControls() {
    m_quantityBox = new CNumericEdit(this);
    m_quantityBox->SetAllowNegative(0);
    // Quantities take up to five decimals and totals two; neither may be negative.
    m_quantityBox->SetMaxPrecision(1, 5);
    m_totalBox = new CNumericEdit(this);
    m_totalBox->SetAllowNegative(0);
    m_totalBox->SetMaxPrecision(1, 2);
    m_totalBox->SetPrefix(u"BGN"_s, 0, 0);
    m_includesVat = new QCheckBox(u"включва ДДС"_s, this);
    m_unitPriceBox = new CNumericEdit(this);
    m_unitPriceBox->setReadOnly(true);
    m_unitPriceBox->SetPrefix(u"Без ДДС:"_s, 0, 0);
    m_calculate = new QPushButton(u"калкулиране на цената"_s, this);
    // Calculate is the default button, so Enter in a box computes the price rather than saving.
    m_calculate->setDefault(true);
    m_save = new QPushButton(u"запис"_s, this);
    auto* cancel = new QPushButton(u"отказ"_s, this);
    // Cancel must never become the default, so Enter cannot close the dialog by accident.
    cancel->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"количество"_s, this), 0, 0);
    fields->addWidget(new QLabel(u"обща стойнност"_s, this), 0, 1);
    fields->addWidget(new QLabel(u"ед. цена"_s, this), 0, 2);
    fields->addWidget(m_quantityBox, 1, 0);
    fields->addWidget(m_totalBox, 1, 1);
    fields->addWidget(m_unitPriceBox, 1, 2);
    fields->addWidget(m_includesVat, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_calculate);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(m_calculate, &QPushButton::clicked, this, &CCalculateSinglePriceDlg::OnCalculate);
    connect(m_save, &QPushButton::clicked, this, &CCalculateSinglePriceDlg::OnSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Maps the control ids to their widgets for Control(); an unknown id gives null.
    m_controls = {{IdQuantity, m_quantityBox},
                  {IdTotal, m_totalBox},
                  {IdIncludesVat, m_includesVat},
                  {IdUnitPrice, m_unitPriceBox},
                  {IdCalculate, m_calculate},
                  {IdOk, m_save},
                  {IdCancel, cancel}};
}

int CCalculateSinglePriceDlg::DoModal() {
    m_quantityBox->setText(RoundNumberAsStr(m_quantity, 5, 0));
    // m_total starts at 0.0, so the total box opens with a zero to be overwritten.
    m_totalBox->setText(RoundNumberAsStr(m_total, 2, 0));
    m_unitPriceBox->setText(RoundNumberAsStr(m_unitPrice, m_precision, 2));
    // Focus starts on the total, the value the operator most likely has to type.
    FocusAndSelectAll(m_totalBox);
    m_totalBox->selectAll();
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

bool CCalculateSinglePriceDlg::CalculateUnitPrice() {
    m_quantity = CNumericEdit::ValueOf(m_quantityBox->text());
    m_total = CNumericEdit::ValueOf(m_totalBox->text());
    // A zero quantity or total is refused with a balloon at the box, which gets focus, and the
    // stored unit price is left as it was.
    if (m_quantity == 0.0) {
        ShowBalloonAtWindow(u"Въведете количество"_s,
                            u"Количеството трябва да бъде стойност, различна от 0."_s, m_quantityBox);
        FocusAndSelectAll(m_quantityBox);
        return false;
    }
    if (m_total == 0.0) {
        ShowBalloonAtWindow(u"Въведете обща стойност"_s,
                            u"Общата стойност участва в изчислението на единичната цена."_s, m_totalBox);
        FocusAndSelectAll(m_totalBox);
        return false;
    }
    // The price is worked out by DeliveryLinePrices from the quantity, the total, the VAT check
    // box and the rate, rounded to the cost-price precision.
    m_unitPrice = *DeliveryLinePrices::UnitPriceFromTotal(m_quantity, m_total, m_includesVat->isChecked(),
                                                          m_vatRate, m_precision);
    // The quantity box is rewritten so it shows the quantity as it was read, rounded to five
    // decimals.
    m_quantityBox->setText(RoundNumberAsStr(m_quantity, 5, 0));
    m_unitPriceBox->setText(RoundNumberAsStr(m_unitPrice, m_precision, 2));
    return true;
}

void CCalculateSinglePriceDlg::OnCalculate() {
    // Focus moves to the save button, which in a QDialog then acts as default, so a second Enter
    // saves.
    if (CalculateUnitPrice())
        m_save->setFocus();
}

void CCalculateSinglePriceDlg::OnSave() {
    // The price is computed again on save, so values edited after the last calculation are never
    // lost.
    if (CalculateUnitPrice())
        accept();
}
