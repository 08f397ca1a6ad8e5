/*
 * A multi-line text box sized to three lines that hands plain Enter to its dialog, inserts a line
 * break on Ctrl+Enter and trims its text back to MaxLength after every change.
 */
#include "app/items/ItemDescriptionBox.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

ItemDescriptionBox::ItemDescriptionBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setPlaceholderText(u"Въведете опционално допълнително описание на артикула (до 500 символа).\n"
                       u"Ctrl+Enter вмъква нов ред"_s);
    // Room for the two lines of the cue and a little more.
    const int lines = 3;
    // The frame is counted on both sides and the document margin above and below, so the height
    // stays fixed whatever the text.
    setFixedHeight(fontMetrics().lineSpacing() * lines + 2 * frameWidth() +
                   int(document()->documentMargin() * 2));
    connect(this, &QPlainTextEdit::textChanged, this, &ItemDescriptionBox::CutToMaxLength);
}

void ItemDescriptionBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers().testFlag(Qt::ControlModifier)) {
            if (!isReadOnly())
                insertPlainText(u"\n"_s);
            event->accept();
        } else {
            // Left to the card, whose default button takes it.
            event->ignore();
        }
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ItemDescriptionBox::CutToMaxLength() {
    // characterCount includes the closing paragraph separator, hence the minus one. With 501
    // characters typed or pasted, the count is 502, and everything from position 500 on is
    // removed.
    if (document()->characterCount() - 1 <= MaxLength)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(MaxLength);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}
