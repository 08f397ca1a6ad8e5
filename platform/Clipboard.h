#pragma once

#include "platform/PlatformExport.h"

#include <QString>

class BVPLATFORM_EXPORT Clipboard {
public:
    // Puts the text on the system clipboard; without a running GUI application nothing happens.
    static void SetText(const QString& text);
    static QString Text();
};
