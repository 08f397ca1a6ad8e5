/*
 * Tests the session user's rights through the document's permission test, where only an answer of
 * 1 counts as held, and shows the one refusal text when a right is missing.
 */
#include "app/data/UserRight.h"

#include "app/data/CBrinvastelDoc.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

bool HasRight(CBrinvastelDoc& doc, UserRight right) {
    return doc.HasPermission(QString(), static_cast<int>(right)) == 1;
}

QString NoRightMessage() {
    return u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s;
}

bool RefuseWithoutRight(CBrinvastelDoc& doc, UserRight right) {
    if (HasRight(doc, right))
        return false;
    ShowMessageBox(NoRightMessage(), mb::Ok | mb::IconError);
    return true;
}
