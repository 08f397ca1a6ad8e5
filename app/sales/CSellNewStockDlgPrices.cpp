#include "app/sales/CSellNewStockDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CardMode.h"
#include "app/sales/SalePriceProposal.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

// The price menu, its kind commands, the picture and the item card of the sale line dialog.

void CSellNewStockDlg::OnPriceMenu() {
    // Not waited for: the chosen command runs through its action.
    m_priceMenu->popup(m_priceMenuButton->mapToGlobal(m_priceMenuButton->rect().bottomLeft()));
}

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
    if (path.isEmpty()) {
        m_picture->hide();
        return;
    }
    const QImage image(path);
    if (image.isNull())
        return;
    // To the control's width, or to its height when the picture is taller than it.
    const QSize area = m_picture->contentsRect().size();
    QSize size(area.width(), area.width() * image.height() / qMax(1, image.width()));
    if (size.height() > area.height())
        size = QSize(size.width() * area.height() / qMax(1, size.height()), area.height());
    m_picture->setPixmap(
        QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    QPalette palette = m_noPicture->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    m_noPicture->setPalette(palette);
}

void CSellNewStockDlg::OnItemCard() {
    st_stock_item copy = m_item;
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
