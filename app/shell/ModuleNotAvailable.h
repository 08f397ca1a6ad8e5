#pragma once

#include <QString>

// Tells the operator that a part of the program is not in this build yet (information box).
// moduleName is the menu text of the module or dialog, e.g. "Банкови сметки".
void ShowModuleNotAvailable(const QString& moduleName);
// The text of that message, for views that show it in place.
QString ModuleNotAvailableText(const QString& moduleName);
