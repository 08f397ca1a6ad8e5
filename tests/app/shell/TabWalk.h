#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>

// The operator's Tab through a window of the program, for the tests that walk every window.

// The control a focused widget belongs to: the line of a spin, date or combo box is its box.
inline QWidget* ControlOf(QWidget* widget) {
    QWidget* parent = widget != nullptr ? widget->parentWidget() : nullptr;
    if (qobject_cast<QLineEdit*>(widget) != nullptr &&
        (qobject_cast<QAbstractSpinBox*>(parent) != nullptr || qobject_cast<QComboBox*>(parent) != nullptr))
        return parent;
    return widget;
}

inline QString Describe(const QWidget* control) {
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        text = button->text();
    else if (const auto* line = qobject_cast<const QLineEdit*>(control))
        text = line->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName(), text.left(40));
}

// The controls of `root` that can take the keyboard by Tab.
inline QList<QWidget*> KeyboardControls(QWidget* root) {
    QList<QWidget*> controls;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || (widget->focusPolicy() & Qt::TabFocus) == 0 ||
            widget->window() != root->window() || widget->parentWidget()->inherits("QAbstractItemView") ||
            widget->parentWidget()->inherits("QCalendarWidget"))
            continue;
        QWidget* control = ControlOf(widget);
        if (control == widget && widget->focusProxy() != nullptr)
            continue;
        if (!controls.contains(control))
            controls.append(control);
    }
    return controls;
}

// The controls inside `root` that Tab stops on, in the order Tab reaches them from the first one;
// `reached` sees each as Tab puts the keyboard on it. A control Tab cannot leave ends the walk.
inline QList<QWidget*> TabWalk(QPointer<QWidget> root, QStringList* stuck = nullptr,
                               const std::function<void(QWidget*)>& reached = {}) {
    QList<QWidget*> stops;
    const auto inside = [root](QWidget* widget) { return widget != nullptr && root->isAncestorOf(widget); };
    // A key may end the window's part (a view that switches away).
    QPointer<QWidget> focus = QApplication::focusWidget();
    int presses = 0;
    for (int step = 0; step < 600; ++step) {
        QWidget* control = ControlOf(focus);
        if (root == nullptr)
            break;
        // Where the keyboard starts is no Tab stop unless Tab comes back to it.
        if (step > 0 && inside(control)) {
            // Round to the first stop (a date box's next part is no new stop).
            if (!stops.isEmpty() && stops.first() == control && presses == 0)
                break;
            if (!stops.contains(control)) {
                stops.append(control);
                if (reached)
                    reached(control);
            }
        }
        const bool note =
            qobject_cast<QPlainTextEdit*>(focus) != nullptr || qobject_cast<QTextEdit*>(focus) != nullptr;
        if (focus == nullptr) {
            root->window()->activateWindow();
            QTest::keyClick(root->window(), Qt::Key_Tab);
        } else if (note && presses >= 1) {
            // A note that takes Tab as a character of its text (the sale's details) is passed by.
            QWidget* after = focus->nextInFocusChain();
            while (after != focus &&
                   !(after->isVisible() && after->isEnabled() && (after->focusPolicy() & Qt::TabFocus) != 0 &&
                     after->window() == focus->window()))
                after = after->nextInFocusChain();
            after->setFocus(Qt::TabFocusReason);
        } else {
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QWidget* next = QApplication::focusWidget();
        // Tab goes through a date box's parts (day, month, year) before it leaves the box.
        presses = next == focus ? presses + 1 : 0;
        if (presses >= 8 && focus != nullptr) {
            // A window with one stop keeps the keyboard there.
            if (stuck != nullptr && KeyboardControls(focus->window()).size() > 1)
                stuck->append(QStringLiteral("Tab stays in ") + Describe(ControlOf(focus)));
            break;
        }
        focus = next;
    }
    if (root == nullptr)
        return {};
    return stops;
}

// An unchecked choice of a group whose choice is made: the arrows reach it, Tab the chosen one.
inline bool IsOtherChoice(const QWidget* control) {
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (button == nullptr || !button->isCheckable() || button->isChecked() ||
        !(button->autoExclusive() || (button->group() != nullptr && button->group()->exclusive())))
        return false;
    const QList<QAbstractButton*> group =
        button->group() != nullptr
            ? button->group()->buttons()
            : button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    return std::any_of(group.begin(), group.end(), [](const QAbstractButton* other) {
        return other->isChecked() && (other->autoExclusive() || other->group() != nullptr);
    });
}
