// The program's date boxes by keys: F4, Alt+Down and Alt+Up open the calendar and leave the date;
// in the calendar Enter takes the day and Esc leaves the date as it was; Up and Down change it. A
// date typed over the day (any separator, corrected, pasted) is the date taken, or the box keeps its
// date and the operator is told.

#include "app/shell/widgets/DateEdits.h"
#include "tests/support/DateKeys.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDate Shown(2026, 12, 16);

// A key to the widget that holds the keyboard: the open calendar's, else the box.
void Press(QWidget* box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

bool CalendarOpen(QDateTimeEdit* box) {
    return box->calendarWidget() != nullptr && box->calendarWidget()->window()->isVisible();
}

struct CalendarKeyCase {
    const char* name;
    QList<QKeyCombination> keys;
    bool calendarOpen;
    QDate date;
};

const CalendarKeyCase kCalendarKeys[] = {
    {"F4", {Qt::Key_F4}, true, Shown},
    {"AltDown", {Qt::ALT | Qt::Key_Down}, true, Shown},
    {"AltUp", {Qt::ALT | Qt::Key_Up}, true, Shown},
    {"F4_move_Esc", {Qt::Key_F4, Qt::Key_Left, Qt::Key_Escape}, false, Shown},
    {"AltDown_move_Enter", {Qt::ALT | Qt::Key_Down, Qt::Key_Left, Qt::Key_Return}, false, Shown.addDays(-1)},
    {"Up", {Qt::Key_Up}, false, Shown.addDays(1)},
    {"Down", {Qt::Key_Down}, false, Shown.addDays(-1)},
};

const std::pair<const char*, std::function<QDateTimeEdit*(QWidget*)>> kDateBoxes[] = {
    {"date_and_time", [](QWidget* parent) { return CreateDateEdit(parent, 1); }},
    {"date_only", [](QWidget* parent) -> QDateTimeEdit* { return CreateDateOnlyEdit(parent, 2); }},
    // A box whose date counts once the operator leaves it (a report's period).
    {"taken_on_leaving",
     [](QWidget* parent) -> QDateTimeEdit* {
         QDateEdit* box = CreateDateOnlyEdit(parent, 3);
         box->setKeyboardTracking(false);
         return box;
     }},
};

} // namespace

TEST(DateEditsTest, TheCalendarOpensByKeysAndOnlyUpDownChangeTheDate) {
    for (const auto& [boxName, create] : kDateBoxes)
        for (const CalendarKeyCase& keyCase : kCalendarKeys) {
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            QDateTimeEdit* box = create(&window);
            layout->addWidget(box);
            window.show();
            ASSERT_TRUE(WaitForActive(&window));
            box->setDate(Shown);
            box->setFocus();
            // The day is the section the keys step.
            box->setCurrentSection(QDateTimeEdit::DaySection);
            for (const QKeyCombination key : keyCase.keys)
                Press(box, key.key(), key.keyboardModifiers());
            EXPECT_EQ(CalendarOpen(box), keyCase.calendarOpen) << boxName << " " << keyCase.name;
            EXPECT_EQ(box->date(), keyCase.date) << boxName << " " << keyCase.name;
            if (CalendarOpen(box))
                box->calendarWidget()->window()->close();
        }
}

namespace {

// A date typed over a box's date, from its day: the day, month and year the operator wrote (year
// 0: none written, the box's year is kept). The box takes that date, or, when it is no day of the
// calendar, keeps its own and tells so.
struct TypedDateCase {
    const char* typed;
    int day;
    int month;
    int year;
};

const TypedDateCase kTypedDates[] = {
    // d.M.yyyy and dd.MM.yyyy
    {"5.1.2027", 5, 1, 2027},
    {"15.3.2027", 15, 3, 2027},
    {"5.11.2027", 5, 11, 2027},
    {"1.1.2027", 1, 1, 2027},
    {"05.01.2027", 5, 1, 2027},
    {"29.2.2028", 29, 2, 2028},
    {"31.1.2027", 31, 1, 2027},
    // ddMMyyyy
    {"15032027", 15, 3, 2027},
    {"05012027", 5, 1, 2027},
    // a year of two digits is this century's: d.M.yy, dd.MM.yy, ddMMyy
    {"5.1.27", 5, 1, 2027},
    {"05.01.27", 5, 1, 2027},
    {"050127", 5, 1, 2027},
    {"30.12.26", 30, 12, 2026},
    {"311226", 31, 12, 2026},
    // d.M: the day and month written, whatever the box's month holds; the year kept
    {"5.1", 5, 1, 0},
    {"30.1", 30, 1, 0},
    {"29.1", 29, 1, 0},
    {"31.12", 31, 12, 0},
    {"31.1", 31, 1, 0},
    {"1.3", 1, 3, 0},
    // no day of the calendar
    {"31.2.2027", 31, 2, 2027},
    {"30.2", 30, 2, 0},
    {"31.11.26", 31, 11, 2026},
    {"32.1.2027", 32, 1, 2027},
    {"5.13.2027", 5, 13, 2027},
    {"0.1.2027", 0, 1, 2027},
    {"29.2.2027", 29, 2, 2027},
};

// Boxes on the 16th of a month of 28, 30 and 31 days.
const QDate kShownDates[] = {QDate(2027, 2, 16), QDate(2026, 11, 16), QDate(2026, 12, 16)};

// How the keyboard finds the box: Tab puts it on the day; the program's own move selects it all.
const std::pair<const char*, std::function<void(QDateTimeEdit*)>> kEntries[] = {
    {"tab", [](QDateTimeEdit* box) { box->setSelectedSection(QDateTimeEdit::DaySection); }},
    {"whole", [](QDateTimeEdit* box) { box->selectAll(); }},
    // A click at the start of the text: the caret before the day.
    {"caret", [](QDateTimeEdit* box) { box->findChild<QLineEdit*>()->setCursorPosition(0); }},
};

// How the operator is done with the date: Tab, Enter, or the keyboard going to the next box.
enum class Done { Tab, Enter, NextBox };
const std::pair<const char*, Done> kDone[] = {
    {"Tab", Done::Tab}, {"Enter", Done::Enter}, {"next box", Done::NextBox}};

QString DateText(QDate date) {
    return date.toString(u"dd.MM.yyyy"_s);
}

QString TwoDigits(int number) {
    return QString::number(number).rightJustified(2, u'0');
}

// One box of each kind in a window, with a box after it.
struct DateBoxWindow {
    explicit DateBoxWindow(const std::function<QDateTimeEdit*(QWidget*)>& create) {
        auto* layout = new QVBoxLayout(&window);
        box = create(&window);
        next = new QDateEdit(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        window.show();
        QObject::connect(box, &QDateTimeEdit::dateChanged, [this](QDate date) {
            ++changes;
            told = date;
        });
    }

    // The box on `shown`, the keyboard in it as `enter` puts it.
    void Enter(QDate shown, const std::function<void(QDateTimeEdit*)>& enter) {
        next->setFocus();
        box->setDate(shown);
        box->setFocus();
        enter(box);
        changes = 0;
    }

    QWidget window;
    QDateTimeEdit* box;
    QDateEdit* next;
    // The box's dates told since Enter: how many, the last.
    int changes = 0;
    QDate told;
};

} // namespace

TEST(DateEditsTest, ADateTypedOverTheDayIsTakenAsWrittenOrTheOperatorIsTold) {
    MessageRecorder recorder;
    for (const auto& [boxName, create] : kDateBoxes) {
        DateBoxWindow w(create);
        ASSERT_TRUE(WaitForActive(&w.window));
        for (const auto& [entryName, enter] : kEntries)
            for (const auto& [doneName, done] : kDone)
                for (const QDate shown : kShownDates)
                    for (const TypedDateCase& typedCase : kTypedDates) {
                        const std::string name = std::string(boxName) + " " + entryName + " " + doneName +
                                                 " from " + DateText(shown).toStdString() + " \"" +
                                                 typedCase.typed + "\"";
                        const int year = typedCase.year != 0 ? typedCase.year : shown.year();
                        const QDate typed(year, typedCase.month, typedCase.day);
                        recorder.clear();
                        w.Enter(shown, enter);
                        QTest::keyClicks(w.box, QString::fromLatin1(typedCase.typed));
                        if (done == Done::Tab)
                            QTest::keyClick(w.box, Qt::Key_Tab);
                        else if (done == Done::Enter)
                            QTest::keyClick(w.box, Qt::Key_Return);
                        else
                            w.next->setFocus();
                        const QDate held = typed.isValid() ? typed : shown;
                        // Told by the key that ended it, the keyboard stays in the box to type again.
                        if (!typed.isValid() && done != Done::NextBox) {
                            EXPECT_TRUE(w.box->hasFocus()) << name;
                        }
                        EXPECT_EQ(w.box->date(), held) << name;
                        EXPECT_EQ(w.box->text().toStdString(), DateText(held).toStdString()) << name;
                        // A date kept is no change; a change tells the date held. Enter tells the date a
                        // box holds again; a box that takes its date when the operator leaves it tells
                        // the change once.
                        if (held != shown) {
                            EXPECT_GE(w.changes, 1) << name;
                            EXPECT_EQ(w.told, held) << name;
                        } else if (done != Done::Enter) {
                            EXPECT_EQ(w.changes, 0) << name;
                        }
                        if (!w.box->keyboardTracking() && held != shown) {
                            EXPECT_EQ(w.changes, 1) << name;
                        }
                        if (typed.isValid()) {
                            EXPECT_EQ(recorder.count(), 0) << name;
                            continue;
                        }
                        EXPECT_EQ(recorder.count(), 1) << name;
                        EXPECT_EQ(recorder.last().kind, UserMessage::Kind::Balloon) << name;
                        EXPECT_EQ(recorder.last().caption.toStdString(), "Недопустима дата") << name;
                        const QString read = u"%1.%2.%3"_s.arg(
                            TwoDigits(typedCase.day), TwoDigits(typedCase.month), QString::number(year));
                        EXPECT_EQ(recorder.last().text.toStdString(),
                                  u"Няма такава дата: %1. В полето остава %2."_s.arg(read, DateText(shown))
                                      .toStdString())
                            << name;
                    }
    }
}

namespace {

// Keys typed over the day of a box on 16.12.2026 ('\b' Backspace, '\x1b' Esc), then Tab: the date
// the box holds and what the operator is told.
struct TypedKeysCase {
    const char* keys;
    QDate date;
    const char* told;
};

const TypedKeysCase kTypedKeys[] = {
    // Backspace takes back the last key; what is typed again counts.
    {"5.1.28\b7", QDate(2027, 1, 5), ""},
    {"31\b\b5.1", QDate(2026, 1, 5), ""},
    {"5.\b\b7.3.2027", QDate(2027, 3, 7), ""},
    {"050\b2", QDate(2026, 2, 5), ""},
    // Esc takes back the whole date typed.
    {"5.1.27\x1b", QDate(2026, 12, 16), ""},
    // A year of one or three digits is not a year written.
    {"5.1.2", QDate(2026, 12, 16),
     "Годината се пише с две или с четири цифри: 5.1.2. В полето остава 16.12.2026."},
    {"5.1.202", QDate(2026, 12, 16),
     "Годината се пише с две или с четири цифри: 5.1.202. В полето остава 16.12.2026."},
};

} // namespace

TEST(DateEditsTest, BackspaceAndEscTakeBackWhatWasTypedAndAPartialYearIsTold) {
    MessageRecorder recorder;
    for (const auto& [boxName, create] : kDateBoxes) {
        DateBoxWindow w(create);
        ASSERT_TRUE(WaitForActive(&w.window));
        for (const TypedKeysCase& keysCase : kTypedKeys) {
            const std::string name = std::string(boxName) + " \"" + keysCase.keys + "\"";
            recorder.clear();
            w.Enter(QDate(2026, 12, 16), kEntries[0].second);
            for (const char key : std::string(keysCase.keys)) {
                if (key == '\b')
                    QTest::keyClick(w.box, Qt::Key_Backspace);
                else if (key == '\x1b')
                    QTest::keyClick(w.box, Qt::Key_Escape);
                else
                    QTest::keyClicks(w.box, QString(QLatin1Char(key)));
            }
            QTest::keyClick(w.box, Qt::Key_Tab);
            EXPECT_EQ(w.box->date(), keysCase.date) << name;
            EXPECT_EQ(w.box->text().toStdString(), DateText(keysCase.date).toStdString()) << name;
            EXPECT_EQ(recorder.texts().join(u" / "_s).toStdString(), keysCase.told) << name;
        }
    }
}

namespace {

// Keys typed over one part of a box's date (as Tab and Shift+Tab select a part), then Tab: the
// parts before it are kept, the year of two digits is this century's.
struct TypedPartCase {
    QDate shown;
    QDateTimeEdit::Section part;
    const char* keys;
    QDate date;
    const char* told;
};

const TypedPartCase kTypedParts[] = {
    {QDate(2027, 2, 16), QDateTimeEdit::MonthSection, "1", QDate(2027, 1, 16), ""},
    {QDate(2027, 2, 16), QDateTimeEdit::MonthSection, "12.28", QDate(2028, 12, 16), ""},
    {QDate(2027, 2, 16), QDateTimeEdit::YearSection, "28", QDate(2028, 2, 16), ""},
    {QDate(2026, 11, 16), QDateTimeEdit::YearSection, "2027", QDate(2027, 11, 16), ""},
    {QDate(2026, 12, 16), QDateTimeEdit::DaySection, "31", QDate(2026, 12, 31), ""},
    {QDate(2027, 1, 30), QDateTimeEdit::MonthSection, "2", QDate(2027, 1, 30),
     "Няма такава дата: 30.02.2027. В полето остава 30.01.2027."},
    {QDate(2028, 2, 29), QDateTimeEdit::YearSection, "27", QDate(2028, 2, 29),
     "Няма такава дата: 29.02.2027. В полето остава 29.02.2028."},
};

} // namespace

TEST(DateEditsTest, APartTypedOverItsOwnKeepsTheOthers) {
    MessageRecorder recorder;
    for (const auto& [boxName, create] : kDateBoxes) {
        DateBoxWindow w(create);
        ASSERT_TRUE(WaitForActive(&w.window));
        for (const TypedPartCase& partCase : kTypedParts) {
            const std::string name = std::string(boxName) + " " + DateText(partCase.shown).toStdString() +
                                     " \"" + partCase.keys + "\"";
            recorder.clear();
            w.Enter(partCase.shown, [&](QDateTimeEdit* box) { box->setSelectedSection(partCase.part); });
            QTest::keyClicks(w.box, QString::fromLatin1(partCase.keys));
            QTest::keyClick(w.box, Qt::Key_Tab);
            EXPECT_EQ(w.box->date(), partCase.date) << name;
            EXPECT_EQ(w.box->text().toStdString(), DateText(partCase.date).toStdString()) << name;
            EXPECT_EQ(recorder.texts().join(u" / "_s).toStdString(), partCase.told) << name;
        }
    }
}

namespace {

// A text pasted (Ctrl+V) over one part of a box's date, then Tab: a part is that part, a whole date
// (day, month and year) the whole date, whichever part was chosen.
struct PastedPartCase {
    QDateTimeEdit::Section part;
    const char* pasted;
    QDate date;
};

const PastedPartCase kPastedParts[] = {
    {QDateTimeEdit::MonthSection, "3", QDate(2027, 3, 16)},
    {QDateTimeEdit::MonthSection, "12.28", QDate(2028, 12, 16)},
    {QDateTimeEdit::MonthSection, "5.1.2027", QDate(2027, 1, 5)},
    {QDateTimeEdit::MonthSection, "2027-01-05", QDate(2027, 1, 5)},
    {QDateTimeEdit::YearSection, " 2028\n", QDate(2028, 2, 16)},
    {QDateTimeEdit::YearSection, "5.1.27", QDate(2027, 1, 5)},
    {QDateTimeEdit::YearSection, "2027-01-05", QDate(2027, 1, 5)},
};

} // namespace

TEST(DateEditsTest, APastedPartIsThatPartAndAPastedDateTheWholeDate) {
    MessageRecorder recorder;
    const QDate shown(2027, 2, 16);
    for (const auto& [boxName, create] : kDateBoxes) {
        DateBoxWindow w(create);
        ASSERT_TRUE(WaitForActive(&w.window));
        for (const PastedPartCase& pastedCase : kPastedParts) {
            const std::string name = std::string(boxName) + " over section " +
                                     std::to_string(pastedCase.part) + " \"" + pastedCase.pasted + "\"";
            recorder.clear();
            w.Enter(shown, [&](QDateTimeEdit* box) { box->setSelectedSection(pastedCase.part); });
            QGuiApplication::clipboard()->setText(QString::fromUtf8(pastedCase.pasted));
            QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(w.box, Qt::Key_Tab);
            EXPECT_EQ(w.box->date(), pastedCase.date) << name;
            EXPECT_EQ(w.box->text().toStdString(), DateText(pastedCase.date).toStdString()) << name;
            EXPECT_EQ(recorder.texts().join(u" / "_s).toStdString(), "") << name;
        }
    }
}

// Every key an operator writes a date with (the keypad's separators, '/' and '-', Backspace after a
// whole year or a full day, a slip, a paste), over the day of each kind of box on the 16th of a
// month of 28, 30 and 31 days, then Tab: the date written, or the box's date kept and the operator
// told by a balloon at the box, the keyboard staying there.
TEST(DateEditsTest, EveryKeyOfADateGivesTheDateWrittenOrTheOperatorIsTold) {
    MessageRecorder recorder;
    for (const auto& [boxName, create] : kDateBoxes) {
        DateBoxWindow w(create);
        ASSERT_TRUE(WaitForActive(&w.window));
        for (const QDate shown : kShownDates)
            for (const DateKeysCase& keysCase : DateKeysCases()) {
                const std::string name = std::string(boxName) + " " + DateKeysName(keysCase, shown);
                recorder.clear();
                w.Enter(shown, kEntries[0].second);
                TypeDateKeys(w.box, keysCase);
                QTest::keyClick(w.box, Qt::Key_Tab);
                const QDate held = DateAfterKeys(keysCase, shown);
                const QString told = ToldAfterKeys(keysCase, shown);
                EXPECT_EQ(w.box->date(), held) << name;
                EXPECT_EQ(w.box->text().toStdString(), DateText(held).toStdString()) << name;
                EXPECT_EQ(recorder.texts().join(u" / "_s).toStdString(), told.toStdString()) << name;
                if (held != shown) {
                    EXPECT_EQ(w.told, held) << name;
                    if (!w.box->keyboardTracking()) {
                        EXPECT_EQ(w.changes, 1) << name;
                    }
                } else {
                    EXPECT_EQ(w.changes, 0) << name;
                }
                if (!told.isEmpty()) {
                    EXPECT_EQ(recorder.last().kind, UserMessage::Kind::Balloon) << name;
                    EXPECT_EQ(recorder.last().caption.toStdString(), "Недопустима дата") << name;
                    EXPECT_TRUE(w.box->hasFocus()) << name;
                }
            }
    }
}
