/*
 * Moves the sales page's options between storage and a SalesSettings value. Most come from the
 * document's static getters and setters, the printed title mode through the document instance, and
 * the copies, direct and condensed print flags from the profile's session data. The code boxes are
 * stored negated, so a checked box writes the negation to its Allow...WithoutCodes option.
 */
#include "app/settings/SalesSettings.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/settings/StoreChanged.h"
#include "platform/Profile.h"

using namespace OptionKeys;

namespace {

// Reads an integer option from the session data, with the option's own fallback when none is
// stored.
int ReadSession(const IntOption& option) {
    return Profile::GetInt(Profile::SessionData, option.key, option.fallback);
}

} // namespace

SalesSettings LoadSalesSettings(CBrinvastelDoc& doc) {
    SalesSettings values;
    values.defaultSellOp = CBrinvastelDoc::GetDefaultSellOp();
    // Negated, so an allowed invoice without codes shows as an unchecked box.
    values.codesOnInvoices = NegatedOption(CBrinvastelDoc::GetAllowInvoicesWithoutCodes());
    values.printPaymentDate = CBrinvastelDoc::GetPrintPaymentDate();
    values.stockNoteNumber = CBrinvastelDoc::GetAllowPrintingOfStockNoteNumber();
    values.copies = ReadSession(kSellsPrintMode);
    values.codesOnStockNotes = NegatedOption(CBrinvastelDoc::GetAllowStockNotesWithoutCodes());
    values.noStockNotePrices = CBrinvastelDoc::GetNoStockNotePrices();
    values.printPartnerFullData = CBrinvastelDoc::GetPrintPartnerFullData();
    // The title mode is read through the document instance rather than a static getter, which is
    // why loading takes the doc argument.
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

// Writes every field whether it changed or not, in an order that differs from the struct's.
void StoreSalesSettings(CBrinvastelDoc& doc, const SalesSettings& now) {
    CBrinvastelDoc::SetDefaultSellOp(now.defaultSellOp);
    CBrinvastelDoc::SetAllowInvoicesWithoutCodes(NegatedOption(now.codesOnInvoices));
    CBrinvastelDoc::SetAllowStockNotesWithoutCodes(NegatedOption(now.codesOnStockNotes));
    CBrinvastelDoc::SetNoStockNotePrices(now.noStockNotePrices);
    CBrinvastelDoc::SetPrintPartnerFullData(now.printPartnerFullData);
    CBrinvastelDoc::SetPrintPaymentDate(now.printPaymentDate);
    CBrinvastelDoc::SetAutoSelectLastCustomer(now.autoSelectLastCustomer);
    CBrinvastelDoc::SetAutoJoinEqualItems(now.autoJoinEqualItems);
    CBrinvastelDoc::SetAutoCoverCustomerDebts(now.autoCoverCustomerDebts);
    // While old debts are not settled the two boxes read as off, and are stored so.
    CBrinvastelDoc::SetAutoCoverOurDebts(now.autoCoverOurDebts);
    CBrinvastelDoc::SetAutoCoverDebtsPrompt(now.autoCoverDebtsPrompt);
    CBrinvastelDoc::SetRememberLastSellItemType(now.rememberLastSellItemType);
    doc.SetSaleDocTitleMode(now.titleMode);
    CBrinvastelDoc::SetAllowPrintingOfStockNoteNumber(now.stockNoteNumber);
    // These three go to the session data, where LoadSalesSettings reads them with their fallbacks.
    Profile::WriteInt(Profile::SessionData, kSellsPrintMode.key, now.copies);
    Profile::WriteInt(Profile::SessionData, kDirectPrint.key, now.directPrint);
    Profile::WriteInt(Profile::SessionData, kCondensedPrint.key, now.condensedPrint);
}
