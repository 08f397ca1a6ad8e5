/*
 * Creates the program's date boxes and fits each one with a key filter for the calendar drop-down,
 * the typed-date handling, and a property marking the box as set up. OpensCalendar decides which
 * key combinations count. CalendarKeys catches them on the box, and OpenCalendar imitates a press
 * on the drop-down arrow. IsCalendarKey lets other code recognise the same keys on a focused
 * widget through that property.
 */
#include "app/shell/widgets/DateEdits.h"

#include "app/shell/widgets/DateTyping.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

using namespace Qt::StringLiterals;

namespace {

const char CalendarKeysProperty[] = "calendarKeys";

bool OpensCalendar(QKeyCombination key) {
    // The keypad flag is dropped, so keypad arrows count the same as the main ones.
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F4)
        return modifiers == Qt::NoModifier;
    // F4 counts only alone, and the arrows only with Alt alone: Shift+Alt+Down opens nothing.
    return (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up) && modifiers == Qt::AltModifier;
}

// The box opens its calendar on a press of its drop-down arrow; the keys press it there.
void OpenCalendar(QDateTimeEdit* box) {
    if (!box->calendarPopup() || box->isReadOnly() || !box->isEnabled())
        return;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).center();
    // The arrow's centre is given in box coordinates and in global ones. Only the press is sent,
    // with no release.
    QMouseEvent press(QEvent::MouseButtonPress, arrow, box->mapToGlobal(arrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

class CalendarKeys : public QObject {
public:
    explicit CalendarKeys(QDateTimeEdit* box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!OpensCalendar(key->keyCombination()))
            return false;
        // ShortcutOverride is accepted and consumed as well, so no window shortcut on the same key
        // fires. The calendar opens only on the KeyPress that follows.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            OpenCalendar(m_box);
        return true;
    }

private:
    QDateTimeEdit* m_box;
};

// Serves QDateTimeEdit and QDateEdit alike. SetUpCalendarKeys comes last because it reaches the
// calendar widget that setCalendarPopup enabled.
template <class Box> Box* SetUpDateBox(Box* box, int id) {
    box->setObjectName(QString::number(id));
    box->setDisplayFormat(u"dd.MM.yyyy"_s);
    box->setCalendarPopup(true);
    SetUpCalendarKeys(box);
    return box;
}

} // namespace

QDateTimeEdit* CreateDateEdit(QWidget* parent, int id) {
    return SetUpDateBox(new QDateTimeEdit(parent), id);
}

QDateEdit* CreateDateOnlyEdit(QWidget* parent, int id) {
    return SetUpDateBox(new QDateEdit(parent), id);
}

void SetUpCalendarKeys(QDateTimeEdit* box) {
    box->installEventFilter(new CalendarKeys(box));
    InstallDateTyping(box);
    // IsCalendarKey reads this property, so a box not passed through here never matches.
    box->setProperty(CalendarKeysProperty, true);
    // The calendar's own day, moved by its arrow keys, reaches the box only when the operator takes
    // it (Enter or a click): Esc, or a click elsewhere, leaves the box's date as it was.
    if (QCalendarWidget* calendar = box->calendarWidget();
        calendar != nullptr && calendar->parentWidget() != nullptr)
        QObject::disconnect(calendar->parentWidget(), SIGNAL(newDateSelected(QDate)), box,
                            SLOT(setDate(QDate)));
}

bool IsCalendarKey(const QWidget* focus, QKeyCombination key) {
    return focus != nullptr && focus->property(CalendarKeysProperty).toBool() && OpensCalendar(key);
}
