/*
 * Handles the price menu commands, the item picture and the item card of the sale line dialog.
 * Each price command first checks the rights it needs. ChooseKind then asks SalePriceProposal for
 * the chosen kind's price for the loaded item and stores kind, price and VAT flag.
 * UpdatePriceCaption then refreshes the box and caption. OnItemCard opens the item under the code
 * its row has now, in a recipe card or a stock card.
 */
#include "app/sales/CSellNewStockDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CardMode.h"
#include "app/sales/SalePriceProposal.h"
#include "app/shell/widgets/ItemPictureLabel.h"
#include "app/shell/widgets/ItemRowFollowing.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <optional>

// The price menu, its kind commands, the picture and the item card of the sale line dialog.

void CSellNewStockDlg::OnPriceMenu() {
    // Not waited for: the chosen command runs through its action.
    m_priceMenu->popup(m_priceMenuButton->mapToGlobal(m_priceMenuButton->rect().bottomLeft()));
}

// The proposal may return a different kind from the one asked for. The VAT check box follows the
// requested kind, and the rest follows the returned one.
void CSellNewStockDlg::ChooseKind(int kind) {
    const SalePrice chosen = SalePriceProposal::ForChosenKind(kind, m_item, m_pricePrecision);
    m_withVat->setVisible(kind == SalePriceKind::Manual && m_doc->IsVATRegistered() == 1);
    m_kind = chosen.kind;
    m_price = chosen.price;
    m_kindIncludesVat = chosen.includesVat;
    UpdatePriceCaption();
}

void CSellNewStockDlg::OnSalePrice1() {
    ChooseKind(SalePriceKind::SalePrice1);
}

void CSellNewStockDlg::OnSalePrice2() {
    ChooseKind(SalePriceKind::SalePrice2);
}

// Both rights are needed; the first refusal ends the command and leaves the price as it was.
void CSellNewStockDlg::OnCostPrice() {
    if (RefuseWithoutRight(*m_doc, UserRight::CostPrices) ||
        RefuseWithoutRight(*m_doc, UserRight::SellAtCostPrice))
        return;
    ChooseKind(SalePriceKind::CostPrice);
}

void CSellNewStockDlg::OnLastDeliveryPrice() {
    if (RefuseWithoutRight(*m_doc, UserRight::CostPrices) ||
        RefuseWithoutRight(*m_doc, UserRight::SellAtLastDeliveryPrice))
        return;
    ChooseKind(SalePriceKind::LastDeliveryPrice);
}

void CSellNewStockDlg::OnManualPrice() {
    ChooseKind(SalePriceKind::Manual);
}

void CSellNewStockDlg::ShowItemPicture() {
    QString path;
    m_doc->GetItemPicturePath(&path);
    ShowPictureOrPlaceholder(path, m_picture, m_noPicture);
}

void CSellNewStockDlg::OnItemCard() {
    // The line's item is its row's, under the code the row has now.
    const std::optional<QString> present = PresentCodeOfLine(m_doc->GetDB(1), m_item.code, m_item.rowid);
    // No present code leaves the card unopened.
    if (!present)
        return;
    m_item.code = *present;
    // The card gets a copy, so nothing it writes reaches m_item.
    st_stock_item copy = m_item;
    // A nonzero is_recipe opens the recipe card; any other item opens the stock card.
    if (m_item.is_recipe != 0) {
        CNewRecipe card(m_doc, CardMode::Edit, &copy, m_item.code, nullptr, 1, m_costPrecision,
                        m_pricePrecision, this);
        card.DoModal();
    } else {
        CNewStockDlg card(m_doc, CardMode::Edit, &copy, m_item.code, 1, m_costPrecision, m_pricePrecision,
                          this);
        card.DoModal();
    }
}
