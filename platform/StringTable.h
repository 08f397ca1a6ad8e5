#pragma once

#include "platform/PlatformExport.h"

#include <QString>

// The program's string resources: texts by numeric id, registered by the program at start-up
// and read by the helper library on the program's behalf.
class BVPLATFORM_EXPORT StringTable {
public:
    static void Register(unsigned id, const QString& text);
    static void Clear();
    // True and the text when the id exists.
    static bool Lookup(unsigned id, QString* text);
    // The text of the id; empty when the id does not exist.
    static QString Text(unsigned id);
};
