#include "app/shell/widgets/StorableTextCheck.h"

#include "app/shell/widgets/BalloonMessages.h"
#include "helperfunc/TextConversion.h"

#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

bool CheckStorableTexts(std::initializer_list<StorableField> fields) {
    for (const StorableField& field : fields) {
        const qsizetype position = FindUnstorableChar(field.text);
        if (position < 0)
            continue;
        ShowBalloonAtWindow(u"Недопустим знак"_s, UnstorableCharMessage(field.text, position),
                            QPointer<QWidget>(field.widget));
        field.widget->setFocus();
        return false;
    }
    return true;
}
