/*
 * Trims a document number box to its last DocumentNumberDigits characters and shows a balloon on
 * the box when it cuts. Twelve characters "123456789012" become "3456789012".
 */
#include "app/shell/widgets/DocumentNumberBox.h"

#include "app/shell/widgets/BalloonMessages.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

QString KeepDocumentNumberDigits(QLineEdit* box) {
    const QString text = box->text();
    if (text.size() <= DocumentNumberDigits)
        return text;
    ShowBalloonAtWindow(u"Невалиден номер на документ"_s,
                        u"Номерът на документа не може да надвишава 10 цифри."_s, QPointer<QWidget>(box));
    const QString kept = text.right(DocumentNumberDigits);
    // Blocks the box's signals while the trimmed text goes in, so its text handlers do not run
    // again on it.
    const QSignalBlocker block(box);
    box->setText(kept);
    return kept;
}
