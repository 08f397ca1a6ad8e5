/*
 * Shows the operator the upgrade library's database error messages and Yes/No questions through
 * ShowMessageBox.
 */
#include "legacy/UpgradeMessages.h"

#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

void ShowDatabaseError(int& result, const char* engineMessage) {
    switch (result) {
    case 0:
        break;
    case 5:
        ShowMessageBox(
            u"Базата данни беше недостъпна в продължение на прекалено голям период от време.\n"
            u"Операцията не беше извършена успешно! Моля, опитайте отново по-късно.\n\n"
            u"Вероятната причина за този проблеме е, че БД е заета от друг процес или потребител,\n"
            u"който извършва продължителна операция върху нея в този момент."_s,
            mb::Ok);
        break;
    case 11:
        ShowMessageBox(
            u"Фатална грешка: Базата данни е повредена! Моля, възстановете данните от архивно копие на БД."_s,
            mb::Ok);
        break;
    case 14:
        ShowMessageBox(u"Базата данни не може да бъде заредена!"_s, mb::Ok);
        break;
    default:
        // A null engine message is shown as an empty text rather than read through the pointer;
        // FromAnsi turns the bytes into a QString.
        ShowMessageBox(FromAnsi(QByteArray(engineMessage != nullptr ? engineMessage : "")),
                       mb::Ok | mb::IconError, u"Грешка в БД"_s);
        break;
    }
    // The caller's code is zeroed, so a second call with the same variable shows nothing.
    result = 0;
}

bool AskUpgradeQuestion(const QString& text) {
    // Any answer other than IdYes gives false.
    return ShowMessageBox(text, mb::YesNo | mb::IconQuestion) == mb::IdYes;
}
