/*
 * Without unsaved input nothing is asked. Otherwise only a Yes to the warning question lets the
 * input go.
 */
#include "app/partners/UnsavedInput.h"

#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

bool MayDropUnsavedInput(int unsaved) {
    return unsaved == 0 ||
           ShowMessageBox(u"Има незаписани данни, които ще бъдат загубени. Сигурни ли сте, че желаете да "
                          u"продължите?"_s,
                          mb::YesNo | mb::IconWarning) == mb::IdYes;
}
