/*
 * Moves the auto-fill page's options between the document and the page's struct.
 * LoadAutoFillSettings fills the struct the page shows. StoreAutoFillSettings writes back what the
 * page ends with, and takes the loaded struct as well so that some options are written only when
 * they changed. Most options go through static document calls; the VAT reason option and the
 * numbering pair are read through the given document, and the pair is also written through it.
 */
#include "app/settings/AutoFillSettings.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/settings/StoreChanged.h"

AutoFillSettings LoadAutoFillSettings(CBrinvastelDoc& doc) {
    AutoFillSettings values;
    values.nameMode = CBrinvastelDoc::GetAutoCompleteNameMode();
    values.warnOnMissingSupplyName = CBrinvastelDoc::GetWarnOnMissingSupplyName();
    values.warnOnMissingSellName = CBrinvastelDoc::GetWarnOnMissingSellName();
    values.compNameMode = CBrinvastelDoc::GetAutoCompleteCompNameMode();
    values.placeMode = CBrinvastelDoc::GetAutoCompletePlaceMode();
    values.storeNameMode = CBrinvastelDoc::GetAutoCompleteStoreNameMode();
    values.osnovanieMode = CBrinvastelDoc::GetAutoCompleteOsnovanieMode();
    values.autoSetLastVATReason = doc.GetAutoSetLastVATReason();
    values.usePartnerCodes = CBrinvastelDoc::GetUsePartnerCodes();
    values.printItemDescriptions = CBrinvastelDoc::GetPrintItemDescriptions();
    // The numbering and its length come back through the two pointers, straight into the struct.
    doc.GetItemCodeNumbering(&values.itemCodeNumbering, &values.itemCodeLength);
    values.skipQttyForMultiItemSelection = CBrinvastelDoc::GetSkipQttyForMultiItemSelection();
    values.skipPriceForMultiItemSelection = CBrinvastelDoc::GetSkipPriceForMultiItemSelection();
    return values;
}

void StoreAutoFillSettings(CBrinvastelDoc& doc, const AutoFillSettings& loaded, const AutoFillSettings& now) {
    using V = AutoFillSettings;
    CBrinvastelDoc::SetAutoCompleteNameMode(now.nameMode);
    CBrinvastelDoc::SetWarnOnMissingSupplyName(now.warnOnMissingSupplyName);
    CBrinvastelDoc::SetWarnOnMissingSellName(now.warnOnMissingSellName);
    CBrinvastelDoc::SetAutoCompleteCompNameMode(now.compNameMode);
    CBrinvastelDoc::SetAutoCompletePlaceMode(now.placeMode);
    CBrinvastelDoc::SetAutoCompleteStoreNameMode(now.storeNameMode);
    // Never set, the box shows the firm's answer: that answer is stored.
    CBrinvastelDoc::SetAutoSetLastVATReason(now.autoSetLastVATReason);
    CBrinvastelDoc::SetAutoCompleteOsnovanieMode(now.osnovanieMode);
    // StoreChanged calls the setter with the new value only when this member differs between the
    // two structs.
    StoreChanged(loaded, now, &V::usePartnerCodes, CBrinvastelDoc::SetUsePartnerCodes);
    // Either value differing sends both: a numbering left at 1 with a length changed from 5 to 6
    // still writes the pair 1 and 6.
    if (now.itemCodeNumbering != loaded.itemCodeNumbering || now.itemCodeLength != loaded.itemCodeLength) {
        // The setter takes pointers, so the values are copied out of the const struct first.
        int numbering = now.itemCodeNumbering;
        int length = now.itemCodeLength;
        doc.SetItemCodeNumbering(&numbering, &length);
    }
    StoreChanged(loaded, now, &V::skipQttyForMultiItemSelection,
                 CBrinvastelDoc::SetSkipQttyForMultiItemSelection);
    StoreChanged(loaded, now, &V::skipPriceForMultiItemSelection,
                 CBrinvastelDoc::SetSkipPriceForMultiItemSelection);
}
