#pragma once

#include <QString>
#include <functional>

class CBrinvastelDoc;
class QWidget;

// The partner picker as the other subsystems open it without linking the partners module: the
// partners module installs it (AddPartnersModule). listMode: 0 all partners, 1 customers,
// 2 suppliers; chooseNewPartner 1 chooses a partner created in the picker at once. Answers true
// with *partnerId and *partnerName set when a partner was chosen.
using PartnerPicker = std::function<bool(CBrinvastelDoc& doc, QWidget* parent, int listMode,
                                         int chooseNewPartner, int* partnerId, QString* partnerName)>;

namespace PartnerPickerHook {

void Install(PartnerPicker picker);
// False when no picker is installed (this build has no partners module).
bool IsInstalled();
// Runs the installed picker; false when none is installed or nothing was chosen.
bool Choose(CBrinvastelDoc& doc, QWidget* parent, int listMode, int chooseNewPartner, int* partnerId,
            QString* partnerName);

} // namespace PartnerPickerHook
