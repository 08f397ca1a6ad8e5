#pragma once

class CBrinvastelDoc;

// The options of the settings sheet's sales page, as its controls show them.
struct SalesSettings {
    int defaultSellOp = 0;
    // The code boxes show the negation of "Allow...WithoutCodes".
    int codesOnInvoices = 1;
    int printPaymentDate = 0;
    int stockNoteNumber = 0;
    // "SellsPrintMode": the copies the list shows (1 for a stored value outside 0 to 3).
    int copies = 1;
    int codesOnStockNotes = 1;
    int noStockNotePrices = 0;
    int printPartnerFullData = 1;
    int titleMode = 0;
    int directPrint = 0;
    int condensedPrint = 0;
    int autoSelectLastCustomer = 0;
    int autoJoinEqualItems = 1;
    int rememberLastSellItemType = 0;
    int autoCoverCustomerDebts = 0;
    int autoCoverOurDebts = 0;
    int autoCoverDebtsPrompt = 0;

    bool operator==(const SalesSettings&) const = default;
};

SalesSettings LoadSalesSettings(CBrinvastelDoc& doc);
// Stores, in the page's order, every option as `now` has it (the printed title too, always).
void StoreSalesSettings(CBrinvastelDoc& doc, const SalesSettings& now);
