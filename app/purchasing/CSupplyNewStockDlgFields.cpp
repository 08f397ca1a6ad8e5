#include "app/purchasing/CSupplyNewStockDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/SecondaryUnitLine.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CardMode.h"
#include "app/purchasing/CCalculateSinglePriceDlg.h"
#include "app/purchasing/DeliveryLinePrices.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/ItemPictureLabel.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <cmath>
#include <optional>

// How the line dialog's boxes follow one another: the states, prices with and without VAT, the
// secondary unit, the price calculator, the item card and the picture.

void CSupplyNewStockDlg::UpdateFieldStates() {
    const bool secondary = m_secondaryFlagBox->isChecked();
    m_calculatorButton->setEnabled(!secondary);
    m_unitPriceVatBox->setEnabled(m_vatApplies == 1);
    m_secondaryPriceVatBox->setEnabled(m_vatApplies == 1);
    // The unit is named only for a line in a secondary unit.
    m_secondaryUnitBox->setEnabled(secondary);
    m_quantityBox->setReadOnly(secondary);
    m_unitPriceBox->setReadOnly(secondary);
    m_unitPriceVatBox->setReadOnly(secondary || m_vatApplies != 1);
    m_secondaryQuantityBox->setReadOnly(!secondary);
    m_secondaryPriceBox->setReadOnly(!secondary);
    m_factorBox->setReadOnly(!secondary);
    m_secondaryPriceVatBox->setReadOnly(!secondary);
}

void CSupplyNewStockDlg::SyncVATPrices(CNumericEdit* typedIn) {
    if (!typedIn->hasFocus())
        return;
    const double typed = CNumericEdit::ValueOf(typedIn->text());
    const auto show = [this](CNumericEdit* box, double value) {
        box->setText(RoundNumberAsStr(value, m_precision, 2));
    };
    if (typedIn == m_unitPriceBox) {
        m_unitPriceVat = m_vatApplies == 1 ? DeliveryLinePrices::WithVat(typed, m_vatRate, m_precision) : 0.0;
        show(m_unitPriceVatBox, m_unitPriceVat);
    } else if (typedIn == m_unitPriceVatBox && m_vatApplies == 1) {
        m_unitPrice = DeliveryLinePrices::WithoutVat(typed, m_vatRate, m_precision);
        show(m_unitPriceBox, m_unitPrice);
    } else if (typedIn == m_secondaryPriceBox) {
        m_secondaryPriceVat =
            m_vatApplies == 1 ? DeliveryLinePrices::WithVat(typed, m_vatRate, m_precision) : 0.0;
        show(m_secondaryPriceVatBox, m_secondaryPriceVat);
    } else if (typedIn == m_secondaryPriceVatBox && m_vatApplies == 1) {
        m_secondaryPrice = DeliveryLinePrices::WithoutVat(typed, m_vatRate, m_precision);
        show(m_secondaryPriceBox, m_secondaryPrice);
    }
}

void CSupplyNewStockDlg::ConvertFromSecondaryUnit() {
    ReadFields();
    // A delivery and a return convert alike: the factor keeps all its decimals in both.
    const DeliveryLinePrices::BaseUnitLine line =
        DeliveryLinePrices::FromSecondaryUnit(m_secondaryQuantity, m_secondaryPrice, m_factor, m_precision);
    m_quantity = line.quantity;
    m_unitPrice = line.unitPrice;
    m_quantityBox->setText(RoundNumberAsStr(m_quantity, 5, 2));
    m_unitPriceBox->setText(RoundNumberAsStr(m_unitPrice, m_precision, 2));
    if (m_vatApplies == 1) {
        m_unitPriceVat = DeliveryLinePrices::WithVat(m_unitPrice, m_vatRate, m_precision);
        m_unitPriceVatBox->setText(RoundNumberAsStr(m_unitPriceVat, m_precision, 2));
    }
}

void CSupplyNewStockDlg::OnSecondaryUnitToggled() {
    ReadFields();
    UpdateFieldStates();
    ConvertFromSecondaryUnit();
    // An item without a unit of its own for the boxes: the operator names it first, and Tab then
    // takes him to the boxes' quantity.
    if (m_secondaryFlag == 1 && !SecondaryUnitLine::NamesUnit(m_secondaryUnit)) {
        FocusAndSelectAll(m_secondaryUnitBox);
        return;
    }
    CNumericEdit* next = m_secondaryFlag == 1 ? m_secondaryQuantityBox : m_quantityBox;
    FocusAndSelectAll(next);
    // Selected after the conversion has written the quantity, so that what the operator types
    // next replaces it.
    next->selectAll();
}

void CSupplyNewStockDlg::OnCalculateUnitPrice() {
    ReadFields();
    // The calculator works with the magnitude; a return's quantity keeps its sign.
    CCalculateSinglePriceDlg calculator(std::fabs(m_quantity), m_vatRate, 0, this);
    if (calculator.DoModal() != mb::IdOk)
        return;
    m_quantity = m_isReturn == 1 ? -std::fabs(calculator.GetQuantity()) : calculator.GetQuantity();
    SetUnitPrice(calculator.GetUnitPrice());
    if (m_vatApplies != 1)
        m_unitPriceVat = 0.0;
    ShowFields();
    UpdateFieldStates();
}

void CSupplyNewStockDlg::OnViewItemCard() {
    // Shift opens the card for changes, for those who may change items.
    const bool editable = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) &&
                          HasRight(*m_doc, UserRight::ChangeItems);
    const int viewOnly = editable ? 0 : 1;
    // The line's item is its row's, under the code the row has now: a card opened from this dialog
    // may have given it another.
    const std::optional<QString> present = PresentCodeOfLine(m_doc->GetDB(1), m_item.code, m_item.rowid);
    if (!present)
        return;
    m_item.code = *present;
    st_stock_item copy = m_item;
    if (m_item.is_recipe != 0) {
        CNewRecipe card(m_doc, CardMode::Edit, &copy, m_item.code, nullptr, viewOnly, m_precision, -1, this);
        card.DoModal();
    } else {
        CNewStockDlg card(m_doc, CardMode::Edit, &copy, m_item.code, viewOnly, m_precision, -1, this);
        card.DoModal();
    }
}

void CSupplyNewStockDlg::ShowItemPicture() {
    QString path;
    m_doc->GetItemPicturePath(&path);
    ShowPictureOrPlaceholder(path, m_picture, m_noPicture);
}
