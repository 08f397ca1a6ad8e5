#include "app/settings/SalesSettings.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/settings/StoreChanged.h"
#include "platform/Profile.h"

using namespace OptionKeys;

namespace {

int ReadSession(const IntOption& option) {
    return Profile::GetInt(Profile::SessionData, option.key, option.fallback);
}

auto SessionWriter(const IntOption& option) {
    return [&option](int value) { Profile::WriteInt(Profile::SessionData, option.key, value); };
}

} // namespace

SalesSettings LoadSalesSettings(CBrinvastelDoc& doc) {
    SalesSettings values;
    values.defaultSellOp = CBrinvastelDoc::GetDefaultSellOp();
    values.codesOnInvoices = NegatedOption(CBrinvastelDoc::GetAllowInvoicesWithoutCodes());
    values.printPaymentDate = CBrinvastelDoc::GetPrintPaymentDate();
    values.stockNoteNumber = CBrinvastelDoc::GetAllowPrintingOfStockNoteNumber();
    values.copies = ReadSession(kSellsPrintMode);
    values.codesOnStockNotes = NegatedOption(CBrinvastelDoc::GetAllowStockNotesWithoutCodes());
    values.noStockNotePrices = CBrinvastelDoc::GetNoStockNotePrices();
    values.printPartnerFullData = CBrinvastelDoc::GetPrintPartnerFullData();
    values.titleMode = doc.GetSaleDocTitleMode();
    values.directPrint = ReadSession(kDirectPrint);
    values.condensedPrint = ReadSession(kCondensedPrint);
    values.autoSelectLastCustomer = CBrinvastelDoc::GetAutoSelectLastCustomer();
    values.autoJoinEqualItems = CBrinvastelDoc::GetAutoJoinEqualItems();
    values.rememberLastSellItemType = CBrinvastelDoc::GetRememberLastSellItemType();
    values.autoCoverCustomerDebts = CBrinvastelDoc::GetAutoCoverCustomerDebts();
    values.autoCoverOurDebts = CBrinvastelDoc::GetAutoCoverOurDebts();
    values.autoCoverDebtsPrompt = CBrinvastelDoc::GetAutoCoverDebtsPrompt();
    return values;
}

void StoreSalesSettings(CBrinvastelDoc& doc, const SalesSettings& loaded, const SalesSettings& now) {
    using V = SalesSettings;
    StoreChanged(loaded, now, &V::defaultSellOp, CBrinvastelDoc::SetDefaultSellOp);
    StoreChanged(loaded, now, &V::codesOnInvoices,
                 [](int value) { CBrinvastelDoc::SetAllowInvoicesWithoutCodes(NegatedOption(value)); });
    StoreChanged(loaded, now, &V::codesOnStockNotes,
                 [](int value) { CBrinvastelDoc::SetAllowStockNotesWithoutCodes(NegatedOption(value)); });
    StoreChanged(loaded, now, &V::noStockNotePrices, CBrinvastelDoc::SetNoStockNotePrices);
    StoreChanged(loaded, now, &V::printPartnerFullData, CBrinvastelDoc::SetPrintPartnerFullData);
    StoreChanged(loaded, now, &V::printPaymentDate, CBrinvastelDoc::SetPrintPaymentDate);
    StoreChanged(loaded, now, &V::autoSelectLastCustomer, CBrinvastelDoc::SetAutoSelectLastCustomer);
    StoreChanged(loaded, now, &V::autoJoinEqualItems, CBrinvastelDoc::SetAutoJoinEqualItems);
    StoreChanged(loaded, now, &V::autoCoverCustomerDebts, CBrinvastelDoc::SetAutoCoverCustomerDebts);
    StoreChanged(loaded, now, &V::autoCoverOurDebts, CBrinvastelDoc::SetAutoCoverOurDebts);
    StoreChanged(loaded, now, &V::autoCoverDebtsPrompt, CBrinvastelDoc::SetAutoCoverDebtsPrompt);
    StoreChanged(loaded, now, &V::rememberLastSellItemType, CBrinvastelDoc::SetRememberLastSellItemType);
    StoreChanged(loaded, now, &V::titleMode, [&doc](int value) { doc.SetSaleDocTitleMode(value); });
    StoreChanged(loaded, now, &V::stockNoteNumber, CBrinvastelDoc::SetAllowPrintingOfStockNoteNumber);
    StoreChanged(loaded, now, &V::copies, SessionWriter(kSellsPrintMode));
    StoreChanged(loaded, now, &V::directPrint, SessionWriter(kDirectPrint));
    StoreChanged(loaded, now, &V::condensedPrint, SessionWriter(kCondensedPrint));
}
