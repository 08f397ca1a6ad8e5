/*
 * Builds the not-available text with the module name put in place of %1, and shows it in an
 * information box with one OK button.
 */
#include "app/shell/ModuleNotAvailable.h"

#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

QString ModuleNotAvailableText(const QString& moduleName) {
    return u"Модулът „%1“ все още не е наличен в тази версия на програмата."_s.arg(moduleName);
}

void ShowModuleNotAvailable(const QString& moduleName) {
    ShowMessageBox(ModuleNotAvailableText(moduleName), mb::Ok | mb::IconInformation, u"Brinvastel"_s);
}
