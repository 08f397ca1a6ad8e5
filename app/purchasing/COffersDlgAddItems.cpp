// Adding lines to the offer: items through the sale line dialog, free-text lines and whole groups.
#include "app/purchasing/COffersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/purchasing/OfferGroupLines.h"
#include "app/sales/CNewOfferFreeItem.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/TaskDialog.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;
using OfferCell = st_offer_line;

namespace {

// The task dialog's choices of the group price kind.
enum GroupPriceChoice { GroupPriceByCustomer = 41, GroupSalePrice1 = 42, GroupSalePrice2 = 43 };

} // namespace

int COffersDlg::CustomerPriceKind() const {
    const int kind = m_customer.default_price;
    return kind >= 1 && kind <= 8 ? kind : 0;
}

void COffersDlg::ShowAddedLines() {
    if (m_lines.LineCount() > 0)
        SelectLine(m_lines.LineCount() - 1);
    UpdateLineButtons();
    RecalcTotals();
    m_lineList->setFocus();
}

// Loads the item by code and opens the sale line dialog for it, prefilled with the quantity, price
// kind, the customer and the document discount. Only a load result of 1 goes on. A failed load or
// a cancelled dialog returns false, which the multi-item loop in OnAddItems uses to stop. The new
// line takes its code, unit and item row from the loaded item and its name, quantity, price,
// discount and description from the dialog.
bool COffersDlg::AddItemLine(const QString& code, double quantity, int oneOfSeveral, int priceKind,
                             int skipPrice) {
    st_stock_item item;
    if (m_doc.LoadItem(code, &item, 0, -1, -1, -2) != 1)
        return false;
    st_sell_item_entry entry;
    entry.Reset();
    entry.mode = 0;
    entry.quick = oneOfSeveral;
    entry.partner_id = m_customer.partner_id;
    entry.code = item.code;
    entry.quantity = quantity;
    entry.price_kind = priceKind;
    entry.price = 0.0;
    entry.discount = 0.0;
    entry.doc_discount = m_discountPercent;
    entry.price_precision = m_pricePrecision;
    entry.skip_price = skipPrice;
    // oneOfSeveral reaches the dialog as entry.quick, and skipPrice goes unchanged into
    // entry.skip_price.
    CSellNewStockDlg dialog(&m_doc, &entry, this);
    if (dialog.DoModal() != mb::IdOk)
        return false;
    // A line discount and a document discount exclude each other: the document's goes to the lines.
    if (dialog.GetDiscount() > 0 && m_discountPercent > 0)
        SpreadDocumentDiscount();
    // The key is taken from the store before insertion, so each new line gets the next free key.
    st_offer_line line;
    line.key = m_lines.NextLineKey();
    line[OfferCell::Code] = item.code;
    line.itemName = item.stock_name;
    line.itemRow = item.rowid;
    line[OfferCell::Name] = dialog.GetName();
    line[OfferCell::Unit] = item.units;
    // The cells are stored as rounded text: the quantity to 5 decimals, the price to the
    // document's price precision and the discount to 2 decimals.
    line[OfferCell::Quantity] = RoundNumberAsStr(dialog.GetQuantity(), 5, 0);
    line[OfferCell::Price] = RoundNumberAsStr(dialog.GetPrice(), m_pricePrecision, 2);
    line[OfferCell::Discount] = RoundNumberAsStr(dialog.GetDiscount(), 2, 0);
    line[OfferCell::Description] = dialog.GetDescription();
    // The value cell is computed only after the quantity, price and discount cells are filled in.
    OfferLineStore::ComputeValue(line, m_pricePrecision);
    InsertLine(line);
    SetModified();
    return true;
}

// Lets the user pick one or several nomenclature items and adds a line for each through
// AddItemLine, using the customer's price kind.
void COffersDlg::OnAddItems() {
    if (!RequireEditRight())
        return;
    // Reads the controls into the members first, so the document discount that AddItemLine passes
    // on is the one on screen.
    UpdateData(true);
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = CNomenclatureSelectionDlg::KindAll;
    options.initialTab = 0;
    options.multiSelect = true;
    options.callerKind = 0;
    const auto choice = CNomenclatureSelectionDlg::ChooseItems(&m_doc, options, this);
    // An empty result means the selection dialog was cancelled, and nothing is added.
    if (!choice)
        return;
    const auto& [codes, quantities, chosen] = *choice;
    const int kind = CustomerPriceKind();
    // With no code list, only the single chosen code is added, with quantity 1, oneOfSeveral 0 and
    // skipPrice 0. A multi-selection passes 1 and the document's skip-price setting to every line
    // instead.
    if (codes.isEmpty()) {
        if (!AddItemLine(chosen, 1.0, 0, kind, 0))
            return;
    } else {
        // A cancelled line dialog stops the addition; the lines added so far stay.
        const WaitCursor wait;
        // Repainting is off while the loop inserts lines. It is switched back on after the loop,
        // also when a cancelled dialog breaks the loop.
        m_lineList->setUpdatesEnabled(false);
        const int skipPrice = CBrinvastelDoc::GetSkipPriceForMultiItemSelection();
        for (qsizetype index = 0; index < codes.size(); ++index)
            if (!AddItemLine(codes[index], OfferLineStore::CellNumber(quantities.value(index)), 1, kind,
                             skipPrice))
                break;
        m_lineList->setUpdatesEnabled(true);
    }
    FollowItemRows(); // a line of the item taken before shows the code the new one shows
    ShowAddedLines();
}

// Adds a free-text line that has no item code. The dialog starts with the unit "бр.", quantity 1,
// zero price and discount, and the document discount. The empty code is how OnEditLine later tells
// that this line is free text.
void COffersDlg::OnAddFreeLine() {
    if (!RequireEditRight())
        return;
    UpdateData(true);
    CNewOfferFreeItem dialog(&m_doc, QString(), QString(), u"бр."_s, 1.0, 0.0, 0.0, m_discountPercent, 0,
                             this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    st_offer_line line;
    line.key = m_lines.NextLineKey();
    line[OfferCell::Name] = dialog.GetName();
    line[OfferCell::Unit] = dialog.GetUnit();
    line[OfferCell::Quantity] = RoundNumberAsStr(dialog.GetQuantity(), 5, 0);
    line[OfferCell::Price] = RoundNumberAsStr(dialog.GetPrice(), m_pricePrecision, 2);
    line[OfferCell::Discount] = RoundNumberAsStr(dialog.GetDiscount(), 2, 0);
    OfferLineStore::ComputeValue(line, m_pricePrecision);
    InsertLine(line);
    SetModified();
    ShowAddedLines();
}

// Adds every item of the chosen groups at a price kind the user picks, with no line dialog. The
// price is the customer's kind or sale price 1 or 2.
void COffersDlg::OnAddGroup() {
    if (!RequireEditRight())
        return;
    QByteArray groupIds;
    {
        // The group dialog lives in its own scope, so it is destroyed before the items load.
        CGroupFilterDlg groups(m_doc, this);
        if (groups.DoModal() != mb::IdOk)
            return;
        groups.GetSelectedGroupIds(&groupIds);
    }
    QStringList codes;
    // When loading the codes fails or no codes are found, the method returns silently before the
    // price question.
    if (!OfferGroupLines::LoadGroupCodes(m_doc, groupIds, &codes) || codes.isEmpty())
        return;

    TaskDialog question;
    question.SetTitle(u"Избор на цена"_s);
    question.SetMainInstruction(u"Избор на тип продажна цена"_s);
    question.SetContent(u"Моля, изберете типа на продажната цена, който желаете да бъде приложен за "
                        u"артикулите от избраните групи."_s);
    question.SetIcon(mb::IconInformation);
    question.SetCommonButtons(TaskDialog::CancelButton);
    question.AddCommandLink(GroupPriceByCustomer, u"Автоматично избрана според контрагента"_s);
    question.AddCommandLink(GroupSalePrice1, u"Продажна цена #1 без ДДС"_s);
    question.AddCommandLink(GroupSalePrice2, u"Продажна цена #2 без ДДС"_s);
    const int answer = question.DoModal(this);
    // The chosen command link maps to a price kind, for example 42 gives kind 1. Cancel or any
    // other answer leaves the offer unchanged.
    int kind = 0;
    if (answer == GroupPriceByCustomer)
        kind = CustomerPriceKind();
    else if (answer == GroupSalePrice1)
        kind = 1;
    else if (answer == GroupSalePrice2)
        kind = 2;
    else
        return;

    UpdateData(true);
    {
        const WaitCursor wait;
        m_lineList->setUpdatesEnabled(false);
        const bool costAccess = HasRight(m_doc, UserRight::CostPrices);
        for (const QString& code : codes) {
            st_stock_item item;
            // The first item that does not load stops the loop. The lines inserted before it stay.
            if (m_doc.LoadItem(code, &item, 0, CBrinvastelDoc::GetCostPricePrecision(), m_pricePrecision,
                               -2) != 1)
                break;
            // The price depends on whether the user has the cost price right, and on the VAT rate
            // and the price precision.
            const double price = OfferGroupLines::UnitPrice(m_doc, item, kind, m_customer.partner_id,
                                                            costAccess, m_vatRate, m_pricePrecision);
            InsertLine(OfferGroupLines::MakeLine(item, price, m_lines.NextLineKey(), m_pricePrecision));
        }
        m_lineList->setUpdatesEnabled(true);
    }
    SetModified();
    ShowAddedLines();
}
