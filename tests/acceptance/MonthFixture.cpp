/*
 * Holds the fixture's constructor and its helpers for driving widgets as an operator would.
 * withNextDialog arms a handler for the next modal window and then presses the key that opens it.
 * type and choose work through key events, and click works through a mouse click. table and
 * messages render query rows and recorded messages as newline-joined text for readable
 * comparisons.
 */
#include "tests/acceptance/MonthFixture.h"

#include "app/ProgramModules.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "app/shell/widgets/ProgramStyle.h"
#include "platform/MessageBox.h"

#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

// The month runs with the program's keyboard rules and look, as the application sets them.
MonthFixture::MonthFixture() {
    ProgramStyle::Install();
    KeyboardConventions::Install();
}

void MonthFixture::withNextDialog(QKeyCombination key, const std::function<void(QWidget*)>& actions) {
    bool opened = false;
    // The handler is armed before the press because the key itself opens the modal, and the
    // handler runs while the dialog is up.
    OnNextModal([&](QWidget* dialog) {
        opened = true;
        EXPECT_TRUE(WaitForExposed(dialog));
        dialog->activateWindow();
        (void)WaitForActive(dialog);
        actions(dialog);
        // Rejecting the leftover dialog lets press() return, so one bad step does not hang the
        // month.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open: " << messages();
            if (auto* modal = qobject_cast<QDialog*>(dialog))
                modal->reject();
        }
    });
    press(key);
    // Stays false when the key opened no modal, because the handler never ran.
    EXPECT_TRUE(opened) << "no dialog opened";
}

void MonthFixture::type(QWidget* box, const QString& text) {
    // An editable combo box is typed into through its own line edit; a null result makes ASSERT_NE
    // return from type only.
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Select-all then Delete empties the field by keys, so "12" overwritten with "5" ends as "5".
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Key by key with the character as the event's text, Cyrillic included.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void MonthFixture::choose(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

void MonthFixture::click(QWidget* button) {
    ASSERT_NE(button, nullptr);
    // The click lands 5 px in from the left edge at mid-height, for example (5, 12) on a 24 px
    // button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

std::string MonthFixture::table(const QByteArray& sql) {
    // An empty result gives "", which the invariant checks compare against.
    return rows(sql).join(u'\n').toStdString();
}

std::string MonthFixture::messages() {
    return recorder().texts().join(u'\n').toStdString();
}

QByteArray MonthFixture::monthCustomerId() {
    // Converted to UTF-8 bytes so it can be spliced into another statement's text.
    return value("SELECT partner_id FROM partners WHERE partner_tax_id = '121212127';").toUtf8();
}
