#include "app/shell/widgets/DateEdits.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const char CalendarKeysProperty[] = "calendarKeys";

bool OpensCalendar(QKeyCombination key) {
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F4)
        return modifiers == Qt::NoModifier;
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
        event->accept();
        if (event->type() == QEvent::KeyPress)
            OpenCalendar(m_box);
        return true;
    }

private:
    QDateTimeEdit* m_box;
};

// Typing a date as the operator writes it: a day or month of one digit ends with its dot. The box
// moves on by itself once a part can take no further digit ("5" of a day, "05", "11" of a month),
// so the dot the operator types after it is his end of that part, not a leap over the next one.
// A date typed whole from its day ("5.1.2027", "15032027") is read as written; one that names no
// day of the calendar ("31.2.2027") leaves the box with the date it held before the typing.
class DateTyping : public QObject {
public:
    explicit DateTyping(QDateTimeEdit* box) : QObject(box), m_box(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::FocusOut)
            m_typing = m_movedOn = false;
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() == 1 && text[0].isDigit() && !m_box->isReadOnly())
            return TypeDigit(key);
        if (text == u"." && !m_box->isReadOnly()) {
            if (m_typing)
                m_typed += text;
            // The box has gone to the next part already.
            return std::exchange(m_movedOn, false);
        }
        m_typing = m_movedOn = false;
        return false;
    }

private:
    bool TypeDigit(QKeyEvent* key) {
        QLineEdit* edit = m_box->findChild<QLineEdit*>();
        const int selected = edit != nullptr ? int(edit->selectedText().size()) : 0;
        // A digit over the whole text (a box entered by the program's own focus move) begins the day.
        if (selected > m_box->sectionText(m_box->currentSection()).size()) {
            m_box->setCurrentSectionIndex(0);
            m_box->setSelectedSection(m_box->sectionAt(0));
        }
        if (!m_typing && m_box->currentSectionIndex() == 0 && edit != nullptr && edit->hasSelectedText()) {
            m_typing = true;
            m_typed.clear();
            m_before = m_box->date();
        }
        const int part = m_box->currentSectionIndex();
        static_cast<QObject*>(m_box)->event(key);
        m_movedOn = m_box->currentSectionIndex() != part;
        if (m_typing) {
            m_typed += key->text();
            TakeWholeDate();
        }
        return true;
    }

    // Once the typed text is a whole date, the box holds it, or else its date from before.
    void TakeWholeDate() {
        static const QRegularExpression dotted(u"^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"_s);
        static const QRegularExpression digits(u"^(\\d{2})(\\d{2})(\\d{4})$"_s);
        QRegularExpressionMatch match = dotted.match(m_typed);
        if (!match.hasMatch())
            match = digits.match(m_typed);
        if (!match.hasMatch())
            return;
        const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
        const QDate wanted = date.isValid() ? date : m_before;
        // Set only where the box shows another day: a box that takes its date when the operator
        // leaves it (no keyboard tracking) then tells its change once.
        if (QDate::fromString(m_box->text(), m_box->displayFormat()) != wanted)
            m_box->setDate(wanted);
        m_typing = m_movedOn = false;
    }

    QDateTimeEdit* m_box;
    // A date being typed from its day: the keys so far and the box's date before them.
    bool m_typing = false;
    QString m_typed;
    QDate m_before;
    // The last digit filled its part and the box went to the next one.
    bool m_movedOn = false;
};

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
    box->installEventFilter(new DateTyping(box));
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
