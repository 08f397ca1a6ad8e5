/*
 * An active store id of -1 means none is chosen. The operator then gets an information message and
 * the command gets false.
 */
#include "app/purchasing/ActiveStoreCheck.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/resources/ProgramStrings.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

bool RequireActiveStore(CBrinvastelDoc& doc) {
    if (doc.GetActiveStore().id != -1)
        return true;
    ShowMessageBox(LoadMyString(ProgramString::NeedsActiveStore), mb::Ok | mb::IconInformation);
    return false;
}
