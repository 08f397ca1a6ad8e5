#pragma once

#include "platform/PlatformExport.h"

#include <QString>

// The folders the program keeps its files in. Every path returned ends with "/", so file
// names can be appended to them directly.
class BVPLATFORM_EXPORT Folders {
public:
    // The folder of the running executable.
    static QString ProgramFolder();
    // The machine's common application data: $XDG_DATA_HOME, or ~/.local/share.
    static QString CommonAppData();
    // The user's documents folder.
    static QString Documents();

    // Tests point the folders elsewhere; an empty text returns to the real folder.
    static void OverrideProgramFolder(const QString& folder);
    static void OverrideCommonAppData(const QString& folder);
    static void OverrideDocuments(const QString& folder);
};
