#pragma once

#include <QString>
#include <functional>

class CBrinvastelDoc;
class QWidget;
struct st_partner;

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
// Runs the installed picker from the partner `currentId`, a partner created in it chosen at once, and
// reads the chosen partner's record into *partner. False when nothing was chosen or the record could
// not be read (that failure has been reported); *partner is then untouched.
bool ChoosePartner(CBrinvastelDoc& doc, QWidget* parent, int listMode, int currentId, st_partner* partner);

} // namespace PartnerPickerHook
