// Every date box of the program, in every window the operator reaches: F4 and Alt+Down open the
// calendar without touching the date, Esc there leaves the date as it was, Enter takes the day the
// operator moved to, Up changes the date by itself, and a date typed over the day then Tab is the
// date written ("5.1.27", "5,1,27" by the keypad and a paste of "2027-01-05" are 05.01.2027, "30.1"
// the 30th of January from a February box), or the box keeps its date and tells the operator why.

#include "tests/app/shell/ProgramWindowWalk.h"
#include "tests/support/DateKeys.h"
#include "tests/support/MessageRecorder.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <set>

using namespace Qt::StringLiterals;

namespace {

class DateBoxKeysTest : public ProgramWindowWalk {};

const QDate Shown(2026, 12, 16);

QString DateText(const QDateTimeEdit* box) {
    return box->date().toString(u"dd.MM.yyyy"_s);
}

// The calendar open over the box, else null.
QWidget* OpenCalendar(QDateTimeEdit* box) {
    QCalendarWidget* calendar = box->calendarWidget();
    return calendar != nullptr && calendar->window()->isVisible() ? calendar->window() : nullptr;
}

// A key as the operator presses it: to the widget that holds the keyboard, in the open calendar
// when there is one.
void Press(QDateTimeEdit* box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = box;
    if (QWidget* popup = QApplication::activePopupWidget())
        target = popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// A date typed over the day: the day, month and year written (year 0: the box's year is kept).
struct TypedDate {
    const char* keys;
    int day;
    int month;
    int year;
};

const TypedDate kTypedDates[] = {
    {"5.1.2027", 5, 1, 2027}, {"05012027", 5, 1, 2027}, {"5.1.27", 5, 1, 2027},     {"05.01.27", 5, 1, 2027},
    {"050127", 5, 1, 2027},   {"5.1", 5, 1, 0},         {"30.1", 30, 1, 0},         {"29.1", 29, 1, 0},
    {"31.12", 31, 12, 0},     {"31.1", 31, 1, 0},       {"31.2.2027", 31, 2, 2027}, {"31.11", 31, 11, 0},
};

// Boxes on the 16th of a month of 28, 30 and 31 days.
const QDate kShownDates[] = {QDate(2027, 2, 16), QDate(2026, 11, 16), QDate(2026, 12, 16)};

// The balloons that told a date was not taken.
QStringList DateRefusals(const MessageRecorder& recorder) {
    QStringList refusals;
    for (const UserMessage& message : recorder.messages())
        if (message.kind == UserMessage::Kind::Balloon && message.caption == u"Недопустима дата")
            refusals << message.text;
    return refusals;
}

// The faults of one date box under the four keys, one a line; none when it answers them all.
QStringList FaultsOf(QDateTimeEdit* box, const QString& where, MessageRecorder& recorder) {
    QStringList faults;
    const auto fault = [&](const QString& what) { faults << where + u": "_s + what; };
    box->setFocus(Qt::TabFocusReason);
    box->setDate(Shown);
    // F4 opens the calendar and leaves the date; Esc after a move in it leaves the date as it was.
    Press(box, Qt::Key_F4);
    if (OpenCalendar(box) == nullptr)
        fault(u"F4 does not open the calendar"_s);
    if (box->date() != Shown)
        fault(u"F4 changes the date to "_s + DateText(box));
    if (OpenCalendar(box) != nullptr) {
        Press(box, Qt::Key_Left);
        if (box->date() != Shown)
            fault(u"a move in the calendar changes the date to "_s + DateText(box));
        Press(box, Qt::Key_Escape);
        if (OpenCalendar(box) != nullptr)
            fault(u"Esc leaves the calendar open"_s);
        if (box->date() != Shown)
            fault(u"Esc leaves the date "_s + DateText(box));
    }
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // Alt+Down opens it too; Enter takes the day moved to.
    box->setFocus(Qt::TabFocusReason);
    Press(box, Qt::Key_Down, Qt::AltModifier);
    if (OpenCalendar(box) == nullptr)
        fault(u"Alt+Down does not open the calendar"_s);
    if (box->date() != Shown)
        fault(u"Alt+Down changes the date to "_s + DateText(box));
    if (OpenCalendar(box) != nullptr) {
        Press(box, Qt::Key_Left);
        Press(box, Qt::Key_Return);
        if (OpenCalendar(box) != nullptr)
            fault(u"Enter leaves the calendar open"_s);
        if (box->date() != Shown.addDays(-1))
            fault(u"Enter in the calendar gives "_s + DateText(box));
    }
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // Up changes the date.
    box->setDate(Shown);
    box->setFocus(Qt::TabFocusReason);
    Press(box, Qt::Key_Up);
    if (box->date() == Shown)
        fault(u"Up leaves the date"_s);
    // A day and a month of one digit, each ended by its dot, typed over the day (a box that takes
    // its date when the operator leaves it shows it meanwhile).
    box->setDate(Shown);
    box->setFocus(Qt::TabFocusReason);
    box->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(box, u"5.1.2027"_s);
    if (box->text() != u"05.01.2027")
        fault(u"\"5.1.2027\" shows "_s + box->text());
    // Every form of a date typed over the day, then Tab.
    for (const QDate shown : kShownDates)
        for (const TypedDate& typed : kTypedDates) {
            const int year = typed.year != 0 ? typed.year : shown.year();
            const QDate written(year, typed.month, typed.day);
            const QDate held = written.isValid() ? written : shown;
            const QString typing =
                u"\"%1\" over %2"_s.arg(QString::fromLatin1(typed.keys), shown.toString(u"dd.MM.yyyy"_s));
            box->setFocus(Qt::TabFocusReason);
            box->setDate(shown);
            box->setSelectedSection(QDateTimeEdit::DaySection);
            recorder.clear();
            QTest::keyClicks(box, QString::fromLatin1(typed.keys));
            QTest::keyClick(box, Qt::Key_Tab);
            if (box->date() != held)
                fault(typing + u" holds "_s + DateText(box));
            const QStringList told = DateRefusals(recorder);
            const QString refusal = u"Няма такава дата: %1.%2.%3. В полето остава %4."_s.arg(
                QString::number(typed.day).rightJustified(2, u'0'),
                QString::number(typed.month).rightJustified(2, u'0'), QString::number(year),
                shown.toString(u"dd.MM.yyyy"_s));
            if (told != (written.isValid() ? QStringList() : QStringList{refusal}))
                fault(typing + u" tells: "_s + told.join(u" / "_s));
        }
    // Every key of a date (separators, Backspace, a slip, a paste) over the day, then Tab.
    for (const QDate shown : kShownDates)
        for (const DateKeysCase& keysCase : DateKeysCases()) {
            const QString typing = QString::fromStdString(DateKeysName(keysCase, shown));
            box->setFocus(Qt::TabFocusReason);
            box->setDate(shown);
            box->setSelectedSection(QDateTimeEdit::DaySection);
            recorder.clear();
            TypeDateKeys(box, keysCase);
            QTest::keyClick(box, Qt::Key_Tab);
            if (box->date() != DateAfterKeys(keysCase, shown))
                fault(typing + u" holds "_s + DateText(box));
            const QString refusal = ToldAfterKeys(keysCase, shown);
            const QStringList told = DateRefusals(recorder);
            if (told != (refusal.isEmpty() ? QStringList() : QStringList{refusal}))
                fault(typing + u" tells: "_s + told.join(u" / "_s));
        }
    return faults;
}

} // namespace

TEST_F(DateBoxKeysTest, EveryDateBoxOpensItsCalendarByKeysAndOnlyUpDownAndTypingChangeTheDate) {
    QStringList faults;
    std::set<QString> windows;
    int boxes = 0;
    WalkEveryWindow([&](QWidget* root, const QString& where) {
        QWidget* window = root->window();
        (void)WaitUntil([window] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (QApplication::activeWindow() != window)
                window->activateWindow();
            return QApplication::activeWindow() == window;
        });
        for (QDateTimeEdit* box : root->findChildren<QDateTimeEdit*>()) {
            if (!box->isVisibleTo(root) || !box->isEnabled() || box->isReadOnly() || !box->calendarPopup())
                continue;
            ++boxes;
            windows.insert(QString::fromLatin1(root->metaObject()->className()));
            faults << FaultsOf(box, where + u" > "_s + box->objectName(), recorder());
        }
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    // The documents' dates were among them.
    for (const char* name : {"CSellDlg", "CDeliveryDlg", "CTransfersDlg", "CProductionDlg", "COffersDlg",
                             "CGKForm", "CNewCaseOpDlg", "CReportOborotByPartnerDlg"})
        EXPECT_TRUE(windows.count(QString::fromLatin1(name)) == 1) << name;
    EXPECT_GE(boxes, 10);
}
