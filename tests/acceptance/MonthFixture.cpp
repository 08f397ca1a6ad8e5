#include "tests/acceptance/MonthFixture.h"

#include "app/ProgramModules.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "app/shell/widgets/ProgramStyle.h"
#include "platform/MessageBox.h"

#include "tests/support/ModalDriver.h"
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

void MonthFixture::press(QKeyCombination key) {
    // Back from a dialog the offscreen platform may leave no window active: the operator's click
    // on the frame brings it back, with the keyboard in the active view.
    if (QApplication::activeModalWidget() == nullptr && !frame().isActiveWindow()) {
        frame().activateWindow();
        // A tool window of a view (a filter panel) that was hidden may keep the platform's focus,
        // which makes the frame count as active there: the activation is asked of the platform.
        if (!frame().isActiveWindow() && frame().windowHandle() != nullptr)
            frame().windowHandle()->requestActivate();
        (void)QTest::qWaitFor([this] { return frame().isActiveWindow(); }, 5000);
    }
    // Without a dialog the keys go to the active view; where the keyboard was left outside it
    // (nowhere, or on a frame's toolbar button) the operator's click into the view brings it there.
    QWidget* target = QApplication::focusWidget();
    QWidget* view = frame().ActiveView();
    if (QApplication::activeModalWidget() == nullptr && view != nullptr &&
        (target == nullptr || !view->isAncestorOf(target))) {
        view->setFocus();
        target = QApplication::focusWidget();
    }
    if (target == nullptr)
        target = &frame();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

void MonthFixture::withNextDialog(QKeyCombination key, const std::function<void(QWidget*)>& actions) {
    bool opened = false;
    OnNextModal([&](QWidget* dialog) {
        opened = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog, 1000);
        actions(dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open: " << messages();
            if (auto* modal = qobject_cast<QDialog*>(dialog))
                modal->reject();
        }
    });
    press(key);
    EXPECT_TRUE(opened) << "no dialog opened";
}

void MonthFixture::type(QWidget* box, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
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
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

std::string MonthFixture::table(const QByteArray& sql) {
    return rows(sql).join(u'\n').toStdString();
}

std::string MonthFixture::messages() {
    return recorder().texts().join(u'\n').toStdString();
}

QByteArray MonthFixture::monthCustomerId() {
    return value("SELECT partner_id FROM partners WHERE partner_tax_id = '121212127';").toUtf8();
}
