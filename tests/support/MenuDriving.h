#pragma once

#include "tests/support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// A window's menu worked as the operator works it without the mouse: Alt with the popup's
// underlined letter opens the popup, the item's underlined letter runs the item.
namespace MenuDriving {

// A menu caption as shown: without the "&" marks and without the key after a tab.
inline QString Shown(const QString& caption) {
    QString text = caption.left(caption.indexOf(u'\t') < 0 ? caption.size() : caption.indexOf(u'\t'));
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// The letter underlined in the caption (lower case), or a null character.
inline QChar Mnemonic(const QString& caption) {
    const qsizetype at =
        QString(caption).replace(QStringLiteral("&&"), QStringLiteral("\x01\x01")).indexOf(u'&');
    return at < 0 || at + 1 >= caption.size() ? QChar() : caption.at(at + 1).toLower();
}

// The action among `actions` whose caption shows `text`; null when none does.
inline QAction* FindAction(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions)
        if (!action->isSeparator() && Shown(action->text()) == text)
            return action;
    return nullptr;
}

// A key press of a letter as a keyboard of any layout sends it: the upper-case code and the text.
inline void PressLetter(QWidget* target, QChar letter, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()), QString(letter),
                        modifiers);
}

// Runs the item at the end of `path` by the letters: the popup of the window's menu bar, the
// submenus in between, the item; returns once the popup has closed (the item's command has run, or
// has opened its modal dialog and come back from it).
inline void ChooseMenuPath(QMainWindow& window, const QStringList& path) {
    ASSERT_GE(path.size(), 2);
    QAction* popupAction = FindAction(window.menuBar()->actions(), path.first());
    ASSERT_NE(popupAction, nullptr) << path.first().toStdString();
    QList<QMenu*> menus{popupAction->menu()};
    QList<QChar> letters{Mnemonic(popupAction->text())};
    for (qsizetype level = 1; level < path.size(); ++level) {
        const std::string text = path.at(level).toStdString();
        ASSERT_NE(menus.last(), nullptr) << path.at(level - 1).toStdString();
        QAction* action = FindAction(menus.last()->actions(), path.at(level));
        ASSERT_NE(action, nullptr) << text;
        ASSERT_TRUE(action->isEnabled()) << text;
        letters.append(Mnemonic(action->text()));
        if (level + 1 < path.size())
            menus.append(action->menu());
    }
    for (qsizetype level = 0; level < letters.size(); ++level)
        ASSERT_FALSE(letters.at(level).isNull()) << path.at(level).toStdString();

    // The window's keys reach its menu while the window is the active one and holds the keyboard:
    // where another window or nothing held it, the operator's click on the window brings it back.
    if (QApplication::activeWindow() != &window) {
        window.activateWindow();
        ASSERT_TRUE(WaitForActive(&window));
    }
    if (QApplication::focusWidget() == nullptr || !window.isAncestorOf(QApplication::focusWidget()))
        window.setFocus();
    // The key comes after the window has handled what was waiting (a focus change, a closed popup):
    // an operator never presses in the middle of that.
    QCoreApplication::processEvents();
    PressLetter(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window,
                letters.first(), Qt::AltModifier);
    for (qsizetype level = 0; level < menus.size(); ++level) {
        QMenu* menu = menus.at(level);
        ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); })) << path.at(level).toStdString();
        PressLetter(menu, letters.at(level + 1), Qt::NoModifier);
    }
    QMenu* top = menus.first();
    ASSERT_TRUE(WaitUntil([top] { return !top->isVisible(); })) << path.last().toStdString();
    // The item's command runs once the menu has returned from the key.
    QCoreApplication::processEvents();
}

// The popup menu shown now (a context menu, a button's menu), once it is shown; null when none
// shows within the hang guard of every wait.
inline QMenu* ShownPopup() {
    QMenu* shown = nullptr;
    (void)WaitUntil([&shown] {
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return shown != nullptr && shown->isVisible();
    });
    return shown;
}

// Walks the shown popup by arrows to the entry at the end of `path` (the submenus on the way opened
// by the right arrow) and presses Enter on it; returns when that key press has returned.
inline void ChoosePopupPathByKeys(QMenu* popup, const QStringList& path) {
    ASSERT_NE(popup, nullptr);
    QMenu* menu = popup;
    for (qsizetype level = 0; level < path.size(); ++level) {
        const QString& text = path.at(level);
        ASSERT_NE(FindAction(menu->actions(), text), nullptr) << text.toStdString();
        for (qsizetype step = 0; step <= menu->actions().size(); ++step) {
            if (menu->activeAction() != nullptr && Shown(menu->activeAction()->text()) == text)
                break;
            QTest::keyClick(menu, Qt::Key_Down);
        }
        ASSERT_NE(menu->activeAction(), nullptr) << text.toStdString();
        ASSERT_EQ(Shown(menu->activeAction()->text()), text);
        if (level + 1 == path.size()) {
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        QMenu* submenu = menu->activeAction()->menu();
        ASSERT_NE(submenu, nullptr) << text.toStdString();
        QTest::keyClick(menu, Qt::Key_Right);
        ASSERT_TRUE(WaitUntil([submenu] { return submenu->isVisible(); })) << text.toStdString();
        menu = submenu;
    }
}

// Runs the item `item` of the popup `popup` of the window's menu bar by their letters.
inline void ChooseFromMenu(QMainWindow& window, const QString& popup, const QString& item) {
    ChooseMenuPath(window, {popup, item});
}

} // namespace MenuDriving
