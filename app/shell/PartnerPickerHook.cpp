#include "app/shell/PartnerPickerHook.h"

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
    return Installed() && Installed()(doc, parent, listMode, chooseNewPartner, partnerId, partnerName);
}

} // namespace PartnerPickerHook
