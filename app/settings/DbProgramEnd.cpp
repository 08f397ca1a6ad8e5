/*
 * Ends database use in a fixed order and, when asked, ends the whole program after it.
 */
#include "app/settings/DbProgramEnd.h"

#include "app/data/CBrinvastelDoc.h"
#include "platform/ProgramExit.h"

void CloseDatabaseInOrder(CBrinvastelDoc& doc) {
    doc.CloseDatabase();
    doc.CloseSessionLock();
}

void EndProgramAfterClosingDatabase(CBrinvastelDoc& doc) {
    CloseDatabaseInOrder(doc);
    RequestQuit(0);
    EndProgramNow(0);
}
