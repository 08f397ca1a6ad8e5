/*
 * Lets a document view run commands from its own keys wherever the focus sits inside it, and marks
 * labels whose click runs a command. The map filters the whole application, so it sees
 * ShortcutOverride before shortcuts are matched and KeyPress before the focused control. It claims
 * a key of the map unless IsTextEditingKey leaves the key with an edit box or date box. Clickable
 * labels carry their command as a dynamic property that ClickableLabelCommand reads back.
 */
#include "app/shell/widgets/ViewKeyMap.h"
#include "app/shell/widgets/DateEdits.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

ViewKeyMap::ViewKeyMap(QWidget* view, std::span<const ViewKey> keys, std::function<void(int)> run)
    : QObject(view), m_view(view), m_keys(keys.begin(), keys.end()), m_run(std::move(run)) {
    // Filtering the application, not the view, is what lets the map see keys aimed at the view's
    // child controls.
    qApp->installEventFilter(this);
}

bool ViewKeyMap::IsTextEditingKey(const QWidget* focus, const QKeyCombination key) {
    // A date box keeps the keys that open its calendar.
    if (IsCalendarKey(focus, key))
        return true;
    const bool editingKey = key == QKeyCombination(Qt::Key_Delete) ||
                            key == (Qt::KeypadModifier | Qt::Key_Plus) ||
                            key == QKeyCombination(Qt::Key_Equal);
    // Any other key of the map runs its command even while an edit box has the focus.
    if (!editingKey)
        return false;
    // Multi-line boxes take them as text too (the notes and texts of the documents).
    return qobject_cast<const QLineEdit*>(focus) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(focus) != nullptr ||
           qobject_cast<const QTextEdit*>(focus) != nullptr ||
           (focus->parentWidget() != nullptr &&
            qobject_cast<const QComboBox*>(focus->parentWidget()) != nullptr);
}

std::vector<QKeyCombination> ViewKeyMap::KeysOf(const int command) const {
    std::vector<QKeyCombination> keys;
    for (const ViewKey& entry : m_keys)
        if (entry.command == command)
            keys.push_back(entry.key);
    return keys;
}

bool ViewKeyMap::eventFilter(QObject* watched, QEvent* event) {
    // Both events are claimed. Accepting ShortcutOverride keeps a frame shortcut of the same key
    // from firing, and only KeyPress runs the command, so each typed key runs it once.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* focus = qobject_cast<QWidget*>(watched);
    // Keys aimed outside the view, or typed while it is hidden, pass on untouched.
    if (focus == nullptr || !m_view->isVisible() || (focus != m_view && !m_view->isAncestorOf(focus)))
        return false;
    const QKeyCombination combination = static_cast<QKeyEvent*>(event)->keyCombination();
    // When the map holds a key twice, the first entry wins.
    const auto entry = std::ranges::find(m_keys, combination, &ViewKey::key);
    if (entry == m_keys.end() || IsTextEditingKey(focus, combination))
        return false;
    event->accept();
    if (event->type() == QEvent::KeyPress)
        m_run(entry->command);
    return true;
}

namespace {
const char ClickCommandProperty[] = "clickCommand";
} // namespace

void MarkClickableLabel(QLabel* label, const int command) {
    label->setProperty(ClickCommandProperty, command);
}

int ClickableLabelCommand(const QWidget* label) {
    // A label never marked gives an invalid property, which converts to 0; anything but a QLabel
    // also gives 0.
    return qobject_cast<const QLabel*>(label) != nullptr ? label->property(ClickCommandProperty).toInt() : 0;
}
