#pragma once

class CBrinvastelDoc;

// The options of the settings sheet's auto-fill page, as its controls show them.
struct AutoFillSettings {
    int nameMode = 1;
    int warnOnMissingSupplyName = 0;
    int warnOnMissingSellName = 1;
    int compNameMode = 1;
    int placeMode = 1;
    int storeNameMode = 1;
    int osnovanieMode = 0;
    int autoSetLastVATReason = 0;
    int usePartnerCodes = 0;
    // Shown only: the program does not keep it.
    int printItemDescriptions = 0;
    int itemCodeNumbering = 0;
    // The numbering's stored length; the list may show none of its items for it.
    int itemCodeLength = 0;
    int skipQttyForMultiItemSelection = 0;
    int skipPriceForMultiItemSelection = 0;

    bool operator==(const AutoFillSettings&) const = default;
};

AutoFillSettings LoadAutoFillSettings(CBrinvastelDoc& doc);
// Stores, in the page's order, every option as `now` has it; the partner codes, the numbering pair
// (together, when either of its values changed) and the two multi-item options only when they
// differ from `loaded`.
void StoreAutoFillSettings(CBrinvastelDoc& doc, const AutoFillSettings& loaded, const AutoFillSettings& now);
