/*
 * Handles Enter on lists that act on their entries. An event filter, created with the list as its
 * parent so it is deleted along with the list, catches Return or keypad Enter on the list, runs
 * the action and consumes the key. When focus reaches a list with no selection by any means other
 * than the mouse, the filter chooses the current or first row. ActOnEntry connects a double click
 * to the same action and then installs the filter.
 */
#include "app/shell/widgets/ListEnterKey.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace {

class EnterFilter : public QObject {
public:
    EnterFilter(QAbstractItemView* list, std::function<void()> action)
        : QObject(list), m_list(list), m_action(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_list)
            return false;
        // Accepting the key and returning true stops it here, so neither the list nor a dialog's
        // default button handles it a second time.
        if (event->type() == QEvent::KeyPress && ListEnterKey::IsEnter(static_cast<QKeyEvent*>(event))) {
            event->accept();
            m_action();
            return true;
        }
        // Focus that comes from a mouse click is left to the click; any other reason, such as Tab
        // or window activation, chooses an entry when none is chosen.
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            ChooseCurrentEntry();
        return false;
    }

private:
    void ChooseCurrentEntry() {
        QItemSelectionModel* selection = m_list->selectionModel();
        // Nothing is chosen when the view has no selection model, when rows are already selected,
        // or when the model has no rows.
        if (selection == nullptr || selection->hasSelection() || m_list->model()->rowCount() == 0)
            return;
        const QModelIndex current =
            m_list->currentIndex().isValid() ? m_list->currentIndex() : m_list->model()->index(0, 0);
        selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QAbstractItemView* m_list;
    std::function<void()> m_action;
};

} // namespace

bool ListEnterKey::IsEnter(const QKeyEvent* key) {
    // Masking out only KeypadModifier lets keypad Enter through, because it carries that flag,
    // while Shift+Enter or Ctrl+Enter is not taken as Enter.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void ListEnterKey::Install(QAbstractItemView* list, std::function<void()> action) {
    list->installEventFilter(new EnterFilter(list, std::move(action)));
}

void ListEnterKey::ActOnEntry(QAbstractItemView* list, std::function<void()> action) {
    // The lambda captures its own copy of action before Install moves it away; swapping these two
    // lines would leave the double click with an empty function.
    QObject::connect(list, &QAbstractItemView::doubleClicked, list, [action] { action(); });
    Install(list, std::move(action));
}
