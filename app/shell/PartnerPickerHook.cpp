/*
 * Holds one partner picker, empty until Install. Choose runs it; ChoosePartner also loads the
 * chosen partner's record.
 */
#include "app/shell/PartnerPickerHook.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"

namespace {

PartnerPicker& Installed() {
    static PartnerPicker picker;
    return picker;
}

} // namespace

namespace PartnerPickerHook {

void Install(PartnerPicker picker) {
    Installed() = std::move(picker);
}

bool IsInstalled() {
    return bool(Installed());
}

bool Choose(CBrinvastelDoc& doc, QWidget* parent, int listMode, int chooseNewPartner, int* partnerId,
            QString* partnerName) {
    // An empty picker answers false without being called.
    return Installed() && Installed()(doc, parent, listMode, chooseNewPartner, partnerId, partnerName);
}

bool ChoosePartner(CBrinvastelDoc& doc, QWidget* parent, int listMode, int currentId, st_partner* partner) {
    int partnerId = currentId;
    QString name;
    // partnerId starts as currentId, so the picker opens at that partner; chooseNewPartner is
    // always 1 here.
    if (!Choose(doc, parent, listMode, 1, &partnerId, &name))
        return false;
    st_partner chosen;
    // The record is read into a local copy, so *partner stays untouched unless LoadPartner answers
    // exactly 1.
    if (doc.LoadPartner(partnerId, &chosen) != 1)
        return false;
    *partner = chosen;
    return true;
}

} // namespace PartnerPickerHook
