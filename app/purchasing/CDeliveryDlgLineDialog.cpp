/*
 * Runs the modal line dialog for one delivery line. The view's VAT setting, rate, document
 * discount and return flag go into the dialog's constructor together with the line's own discount,
 * and the remaining figures go in through setters. After OK, every figure, including the line
 * discount, is read back into the caller's values and true is returned. On any other result the
 * values stay untouched and false is returned.
 */
#include "app/purchasing/CDeliveryDlg.h"

#include "app/purchasing/CSupplyNewStockDlg.h"
#include "app/purchasing/st_supply_line_values.h"
#include "platform/MessageBox.h"

// The line dialog of a delivery: the line's figures go in and, after OK, come back.
bool CDeliveryDlg::RunLineDialog(const QString& code, int mode, st_supply_line_values& values) {
    // The VAT flag is passed as 1 or 0. The mode comes from the caller, for example 1 from
    // OnEditLine.
    CSupplyNewStockDlg dialog(&m_doc, code, mode, VatAppliesToLines() ? 1 : 0, m_vatRate, values.lineDiscount,
                              m_discountPercent, m_isReturn, this);
    dialog.SetQuantity(values.quantity);
    dialog.SetUnitPrice(values.unitPrice);
    dialog.SetSecondaryUnitFlag(values.secondaryUnit);
    dialog.SetSecondaryUnit(values.secondaryUnitName);
    dialog.SetSecondaryQuantity(values.secondaryQuantity);
    dialog.SetSecondaryUnitPrice(values.secondaryUnitPrice);
    dialog.SetConversionFactor(values.conversionFactor);
    if (dialog.DoModal() != mb::IdOk)
        return false;
    values.quantity = dialog.GetQuantity();
    values.unitPrice = dialog.GetUnitPrice();
    values.lineDiscount = dialog.GetDiscount();
    values.secondaryUnit = dialog.GetSecondaryUnitFlag();
    values.secondaryUnitName = dialog.GetSecondaryUnit();
    values.secondaryQuantity = dialog.GetSecondaryQuantity();
    values.secondaryUnitPrice = dialog.GetSecondaryUnitPrice();
    values.conversionFactor = dialog.GetConversionFactor();
    return true;
}
