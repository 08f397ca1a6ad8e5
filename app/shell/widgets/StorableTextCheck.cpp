/*
 * Checks a window's fields in the given order and stops at the first one that cannot be stored, so
 * the operator sees one balloon at a time. Texts are tested with FindUnstorableChar and numbers
 * with StorableValues::ColumnRefusal, where an empty refusal means the number can be stored.
 */
#include "app/shell/widgets/StorableTextCheck.h"

#include "app/data/StorableValues.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/TextConversion.h"

#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

bool CheckStorableTexts(std::initializer_list<StorableField> fields) {
    for (const StorableField& field : fields) {
        // A negative position means every character of the text can be stored.
        const qsizetype position = FindUnstorableChar(field.text);
        if (position < 0)
            continue;
        ShowBalloonAtWindow(u"Недопустим знак"_s, UnstorableCharMessage(field.text, position),
                            QPointer<QWidget>(field.widget));
        FocusAndSelectAll(field.widget);
        return false;
    }
    return true;
}

bool CheckStorableNumbers(std::initializer_list<StorableNumberField> fields) {
    for (const StorableNumberField& field : fields) {
        const QString refusal = StorableValues::ColumnRefusal(field.value, field.decimals);
        if (refusal.isEmpty())
            continue;
        ShowBalloonAtWindow(u"Недопустима стойност"_s, refusal, QPointer<QWidget>(field.widget));
        FocusAndSelectAll(field.widget);
        return false;
    }
    return true;
}
