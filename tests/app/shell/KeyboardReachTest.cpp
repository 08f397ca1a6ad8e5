// The frame with the program's own modules: every button of every module view, of every dialog a
// view's button opens, and every label a click on which does something, is reached from the
// keyboard, and the operator can see how: Tab stops on it (its focus frame shows where the keyboard
// is), or its key is underlined in its caption or named in its caption or tooltip. A view's
// keyboard starts in a box or a list, not on one of those buttons.

#include "app/ProgramModules.h"
#include "app/shell/CModuleView.h"
#include "app/shell/ModuleCommandTable.h"
#include "app/shell/widgets/ViewKeyMap.h"
#include "tests/app/shell/CommandsTestViews.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace Qt::StringLiterals;

namespace {

class KeyboardReachTest : public ShellCommandsTest {
protected:
    KeyboardReachTest() {
        BecomeAdministratorOfACompleteFirm();
        customise = [](ShellModules& modules) { modules = ProgramModules(); };
    }
};

// The key as its caption or tooltip would name it ("Shift+F7").
QString KeyText(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

// True when the control's caption or tooltip names one of the keys of the window's key maps that
// run `command`.
bool ShowsAMappedKey(const QWidget* window, int command, const QString& caption, const QString& toolTip) {
    for (QObject* child : window->findChildren<QObject*>()) {
        const auto* keys = dynamic_cast<const ViewKeyMap*>(child);
        if (keys == nullptr)
            continue;
        for (const QKeyCombination key : keys->KeysOf(command))
            if (caption.contains(KeyText(key)) || toolTip.contains(KeyText(key)))
                return true;
    }
    return false;
}

bool ReachedByKeys(const QAbstractButton* button, const QWidget* window) {
    if ((button->focusPolicy() & Qt::TabFocus) != 0)
        return true;
    const QKeySequence own = button->shortcut();
    if (!own.isEmpty() &&
        (button->text().contains(u'&') || button->text().contains(own.toString(QKeySequence::PortableText)) ||
         button->toolTip().contains(own.toString(QKeySequence::PortableText))))
        return true;
    bool isCommand = false;
    const int command = button->objectName().toInt(&isCommand);
    return isCommand && ShowsAMappedKey(window, command, button->text(), button->toolTip());
}

// The controls of the window the keyboard cannot reach, or whose key is not shown, one a line.
QStringList Unreachable(const QWidget* window, const QString& where) {
    QStringList missing;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && button->isEnabled() && !ReachedByKeys(button, window))
            missing.append(u"%1: %2 %3 \"%4\""_s.arg(where,
                                                     QString::fromLatin1(button->metaObject()->className()),
                                                     button->objectName(), button->text()));
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const int command = ClickableLabelCommand(label);
        if (command != 0 && label->isVisibleTo(window) &&
            !ShowsAMappedKey(window, command, QString(), label->toolTip()))
            missing.append(u"%1: label %2 \"%3\""_s.arg(where, label->objectName(), label->text()));
    }
    return missing;
}

// Qt's own dialogs (print preview, file dialogs) are not the program's.
bool IsProgramDialog(const QWidget* dialog) {
    return !QString::fromLatin1(dialog->metaObject()->className()).startsWith(u'Q');
}

TEST_F(KeyboardReachTest, EveryButtonOfEveryModuleViewAndOfTheDialogsItsButtonsOpenHasAShownKey) {
    QStringList missing;
    std::set<QString> dialogs;
    std::set<int> views;
    for (const ModuleCommand& row : ModuleCommands()) {
        if (!views.insert(row.viewId).second)
            continue;
        MakeFrame({});
        frame->show();
        ASSERT_TRUE(WaitForActive(frame.get()));
        frame->SwitchView(HomeViewId);
        ASSERT_TRUE(frame->HandleModuleCommand(row.commandId));
        QPointer<CModuleView> view = frame->ActiveView();
        ASSERT_EQ(view->ViewId(), row.viewId);
        missing += Unreachable(view, row.menuText);
        // The keyboard starts where the operator types, not on a button that Enter would press.
        if (qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr)
            missing.append(row.menuText + u": the keyboard starts on button "_s +
                           QApplication::focusWidget()->objectName());

        // Each button as the operator would press it; a dialog it opens is looked at and closed,
        // a menu it drops is closed.
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* button : view->findChildren<QAbstractButton*>())
            buttons.append(button);
        for (const QPointer<QAbstractButton>& button : buttons) {
            if (view == nullptr || frame->ActiveView() != view)
                break;
            if (button == nullptr || !button->isVisibleTo(view) || !button->isEnabled())
                continue;
            RunWatchingModals([&button] { button->click(); },
                              [&](QWidget* modal) {
                                  if (IsProgramDialog(modal)) {
                                      const QString where = row.menuText + u" > "_s + modal->windowTitle();
                                      dialogs.insert(where);
                                      missing += Unreachable(modal, where);
                                  }
                              });
        }
        recorder().clear();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(missing.join(u'\n').toStdString(), "");
    // The walk reached the dialogs: pickers, cards, browsers, line and detail dialogs.
    EXPECT_GE(dialogs.size(), 20u);
}

} // namespace
