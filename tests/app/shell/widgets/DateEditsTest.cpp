// The program's date boxes by keys: F4, Alt+Down and Alt+Up open the calendar and leave the date;
// in the calendar Enter takes the day and Esc leaves the date as it was; Up and Down change it.

#include "app/shell/widgets/DateEdits.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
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

// A date typed into a box over its shown date, from its day: what the box holds after Tab.
struct TypedDateCase {
    const char* typed;
    QDate date;
};

const TypedDateCase kTypedDates[] = {
    {"5.1.2027", QDate(2027, 1, 5)},
    {"15.3.2027", QDate(2027, 3, 15)},
    {"5.11.2027", QDate(2027, 11, 5)},
    {"1.1.2027", QDate(2027, 1, 1)},
    {"05.01.2027", QDate(2027, 1, 5)},
    {"15032027", QDate(2027, 3, 15)},
    {"29.2.2028", QDate(2028, 2, 29)},
    // No day of the calendar: the box keeps its date.
    {"31.2.2027", Shown},
    {"32.1.2027", Shown},
    {"5.13.2027", Shown},
    {"0.1.2027", Shown},
    {"29.2.2027", Shown},
};

// How the keyboard finds the box: Tab puts it on the day; the program's own move selects it all.
const std::pair<const char*, std::function<void(QDateTimeEdit*)>> kEntries[] = {
    {"tab", [](QDateTimeEdit* box) { box->setSelectedSection(QDateTimeEdit::DaySection); }},
    {"whole", [](QDateTimeEdit* box) { box->selectAll(); }},
};

} // namespace

TEST(DateEditsTest, ADayAndMonthTypedWithOneDigitAndADotAreReadAsWritten) {
    for (const auto& [boxName, create] : kDateBoxes)
        for (const auto& [entryName, enter] : kEntries)
            for (const TypedDateCase& typedCase : kTypedDates) {
                const std::string name =
                    std::string(boxName) + " " + entryName + " \"" + typedCase.typed + "\"";
                QWidget window;
                auto* layout = new QVBoxLayout(&window);
                QDateTimeEdit* box = create(&window);
                auto* next = new QDateEdit(&window);
                layout->addWidget(box);
                layout->addWidget(next);
                window.show();
                ASSERT_TRUE(WaitForActive(&window));
                box->setDate(Shown);
                box->setFocus();
                enter(box);
                QTest::keyClicks(box, QString::fromLatin1(typedCase.typed));
                // To the next box (the last part's Tab leaves the box).
                next->setFocus();
                EXPECT_EQ(box->date(), typedCase.date) << name;
                EXPECT_EQ(box->text(), typedCase.date.toString(u"dd.MM.yyyy"_s)) << name;
            }
}
