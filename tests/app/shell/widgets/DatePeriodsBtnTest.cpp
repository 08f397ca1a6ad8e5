/*
 * Drives the period button through a panel shaped like a view's filter. The button gets a fixed
 * clock, the panel's two date members and a data-exchange callback; the tests then choose menu
 * items by keys or by mouse and check the members, the fields and how many periodChanged signals
 * arrived. A chosen entry runs only once its menu has returned, and the reload comes as a posted
 * event, so every choice is followed by event processing before anything is checked. Favourites
 * are stored in the session profile and read back by any other button. The last two tests call the
 * DatePeriods helpers directly.
 */
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/DatePeriods.h"

#include "platform/Profile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Formats to the second, so the 456 ms of a clock reading drop out of the comparison; an invalid
// moment, such as a favourite that did not parse, compares as the word invalid.
QString Stamp(const QDateTime& moment) {
    return moment.isValid() ? moment.toString(u"dd.MM.yyyy HH:mm:ss"_s) : u"invalid"_s;
}

// A day that does not exist gives an invalid QDate and so an invalid moment, which Stamp shows as
// invalid.
QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// A filter panel as the views have one: two date fields, the period button beside them, the
// two date members its data exchange moves to and from the fields, and a count of reloads.
class PeriodPanel : public QWidget {
public:
    // The fields start on 01.06.2024, and UpdateData(true) copies that into m_from and m_to at
    // midnight, so the members hold dates before the button first uses them. The clock lambda
    // captures now by value, so every period is computed from the same fixed moment.
    explicit PeriodPanel(const QDateTime& now) {
        auto* layout = new QHBoxLayout(this);
        // The two fields already exist here: default member initialisers run before the
        // constructor body.
        for (QDateEdit* edit : {m_fromEdit, m_toEdit}) {
            edit->setDisplayFormat(u"dd.MM.yyyy"_s);
            edit->setDate(QDate(2024, 6, 1));
            layout->addWidget(edit);
        }
        layout->addWidget(m_button);
        m_button->setText(u"..."_s);
        m_button->SetClock([now] { return now; });
        // The callback is the panel's data exchange: true reads the fields into the members, false
        // writes the members back into the fields. The button moves dates only through this
        // function and the two members it was given.
        m_button->SetTarget(this, &m_from, &m_to, [this](bool save) { UpdateData(save); });
        // The tests expect exactly one count per chosen ready-made period or favourite, and none
        // for a save.
        QObject::connect(m_button, &CDatePeriodsBtn::periodChanged, this, [this] { ++m_reloads; });
        UpdateData(true);
    }

    // Only dates travel between fields and members: saving stamps midnight and loading drops the
    // members' time, so a period ending at 10:20:30 shows just 15.03.2024 in the field.
    void UpdateData(bool saveAndValidate) {
        if (saveAndValidate) {
            m_from = QDateTime(m_fromEdit->date(), QTime(0, 0));
            m_to = QDateTime(m_toEdit->date(), QTime(0, 0));
        } else {
            m_fromEdit->setDate(m_from.date());
            m_toEdit->setDate(m_to.date());
        }
    }

    // Parented to the panel, which owns and deletes them with itself.
    QDateEdit* m_fromEdit = new QDateEdit(this);
    QDateEdit* m_toEdit = new QDateEdit(this);
    CDatePeriodsBtn* m_button = new CDatePeriodsBtn(this);
    QDateTime m_from;
    QDateTime m_to;
    // Some tests reset this by hand when an earlier choice has already been counted.
    int m_reloads = 0;
};

// The texts of a menu's items in order, "-" for a separator, a submenu's items after "title >".
QStringList MenuTexts(const QMenu* menu) {
    // A submenu's items are flattened onto its parent's entry, joined by " | ", so the comparison
    // has one string per item of the top menu.
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            texts << u"-"_s;
        else if (action->menu())
            texts << action->text() + u" > "_s + MenuTexts(action->menu()).join(u" | "_s);
        else
            texts << action->text();
    }
    return texts;
}

// Null when no popup is open, or when the active popup is not a QMenu.
QMenu* ActivePopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Loops because closing one popup can leave its parent menu as the active popup.
void ClosePopups() {
    while (QMenu* menu = ActivePopup())
        menu->close();
}

// Matches the whole text exactly, among the menu's own actions only and not inside submenus; null
// when nothing matches.
QAction* Item(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

class DatePeriodsBtnTest : public TestEnvironment {
protected:
    // Shows a panel whose clock stands at `now`.
    PeriodPanel& ShowPanel(const QDateTime& now) {
        // Replacing the pointer destroys the previous panel, so each case of a loop gets a fresh
        // panel, button and reload count.
        m_panel = std::make_unique<PeriodPanel>(now);
        m_panel->show();
        EXPECT_TRUE(WaitForExposed(m_panel.get()));
        return *m_panel;
    }

    // Clicks the button as the operator does and answers the menu that opened.
    QMenu* OpenMenu() {
        // The tests rely on the click returning with the menu still open, so it can be found as
        // the active popup.
        QTest::mouseClick(m_panel->m_button, Qt::LeftButton);
        QMenu* menu = ActivePopup();
        if (menu) {
            EXPECT_TRUE(WaitForExposed(menu));
        }
        return menu;
    }

    // Opens the menu and walks to the item with the Down key, into submenus with the Right key,
    // and chooses the last one with Enter. False when an item was not reached.
    bool ChooseByKeys(const QStringList& path) {
        QMenu* menu = OpenMenu();
        // Stops early when a submenu failed to open and ActivePopup gave null.
        for (qsizetype i = 0; menu && i < path.size(); ++i) {
            // Down is pressed until the wanted item is active, at most 40 times so a missing item
            // cannot loop forever; Down passes over separators and disabled items, so a disabled
            // favourite is never reached and the method answers false.
            for (int step = 0;
                 step < 40 && !(menu->activeAction() && menu->activeAction()->text() == path[i]); ++step)
                QTest::keyClick(menu, Qt::Key_Down);
            if (!menu->activeAction() || menu->activeAction()->text() != path[i])
                break;
            if (i + 1 == path.size()) {
                QTest::keyClick(menu, Qt::Key_Return);
                QCoreApplication::processEvents(); // the entry runs once the menu has returned
                return true;
            }
            // Right opens the active item's submenu, which becomes the active popup walked by the
            // next turn of the loop.
            QTest::keyClick(menu, Qt::Key_Right);
            menu = ActivePopup();
        }
        // A failed walk leaves menus open, so they are closed here before answering false.
        ClosePopups();
        return false;
    }

    // Opens the menu and clicks the item with the mouse.
    void ClickItem(const QString& text) {
        QMenu* menu = OpenMenu();
        ASSERT_TRUE(menu);
        QAction* item = Item(menu, text);
        ASSERT_TRUE(item) << text.toStdString();
        // The pointer is moved onto the item first so that it is the active item when the click
        // lands, as with a real mouse.
        const QPoint centre = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, centre);
        QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
    }

    // Lets a chosen entry run (once its menu has returned), then the reload it posted arrive.
    static void DeliverPosted() {
        // Two passes: the first lets the chosen entry run after its menu has returned, the second
        // delivers the reload that entry posted.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Tabs into a date field, which selects its day, and types the date's digits as the operator
    // does: each full section moves on to the next.
    static void TypeDate(QDateEdit* edit, const QString& text) {
        // Clearing first makes the focus-in happen again even when the field already had focus;
        // the tab reason is what selects the day. For example "05012024" fills 05, then 01, then
        // 2024, giving 05.01.2024.
        edit->clearFocus();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<PeriodPanel> m_panel;
};

TEST_F(DatePeriodsBtnTest, TheMenuHoldsThePeriodsInTheirGroups) {
    ShowPanel(At(2024, 3, 15, 10, 20, 30));
    QMenu* menu = OpenMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuTexts(menu),
              (QStringList{u"Всички данни до днес"_s,
                           u"Всички от днес"_s,
                           u"Всички данни за последните 7 дни"_s,
                           u"-"_s,
                           u"Всички данни за този месец"_s,
                           u"За предишния месец"_s,
                           u"За месец ... > Януари | Февруари | Март | Април | Май | Юни | Юли | Август | "
                           u"Септември | Октомври | Ноември | Декември"_s,
                           u"-"_s,
                           u"Всички данни за тази година"_s,
                           u"За предишната година"_s,
                           u"-"_s,
                           u"І-во полугодие"_s,
                           u"ІІ-ро полугодие"_s,
                           u"-"_s,
                           u"I-во тримесечие"_s,
                           u"ІІ-ро тримесечие"_s,
                           u"ІІІ-то тримесечие"_s,
                           u"ІV-то тримесечие"_s,
                           u"-"_s,
                           u"Предпочитан период #1: няма съхранена стойност"_s,
                           u"Предпочитан период #2: няма съхранена стойност"_s,
                           u"Предпочитан период #3: няма съхранена стойност"_s,
                           u"Предпочитан период #4: няма съхранена стойност"_s,
                           u"Предпочитан период #5: няма съхранена стойност"_s,
                           u"-"_s,
                           u"Запис на текущия период като предпочитан... > В позиция #1 | В позиция #2 | "
                           u"В позиция #3 | В позиция #4 | В позиция #5"_s}));
    // Empty favourites are shown but disabled, so they cannot be chosen.
    for (int position = 1; position <= 5; ++position)
        EXPECT_FALSE(
            Item(menu, u"Предпочитан период #%1: няма съхранена стойност"_s.arg(position))->isEnabled());
    // The items carry their command numbers; the save positions run 149, 33230 down to 33227.
    EXPECT_EQ(Item(menu, u"За предишния месец"_s)->data().toInt(), 33196);
    QList<int> saveCommands;
    for (const QAction* action :
         Item(menu, u"Запис на текущия период като предпочитан..."_s)->menu()->actions())
        saveCommands << action->data().toInt();
    // The save submenu's items carry these numbers in the order of positions 1 to 5.
    EXPECT_EQ(saveCommands, (QList<int>{149, 33230, 33229, 33228, 33227}));
    // It opens under the button's lower-left corner.
    EXPECT_EQ(menu->pos(), m_panel->m_button->mapToGlobal(m_panel->m_button->rect().bottomLeft()));
    ClosePopups();
}

TEST_F(DatePeriodsBtnTest, EveryReadyMadePeriodSetsTheDatesAndAsksForOneReload) {
    // The milliseconds show that periods starting now keep the time to the second in Stamp; the
    // seven-day period starts six days back at the same time, 15.03 giving 09.03 and 10.01.2023
    // giving 04.01.2023.
    const QDateTime march15 = At(2024, 3, 15, 10, 20, 30, 456);
    const QDateTime january10 = At(2023, 1, 10, 8, 5, 0);
    struct Case {
        QDateTime now;
        QStringList path;
        QString from;
        QString to;
    };
    // From a January clock the previous month crosses the year, 01.12.2022 to 31.12.2022; in 2024
    // February ends on the 29th.
    QList<Case> cases = {
        {march15, {u"Всички данни до днес"_s}, u"01.01.2000 00:00:00"_s, u"15.03.2024 10:20:30"_s},
        {march15, {u"Всички от днес"_s}, u"15.03.2024 10:20:30"_s, u"15.03.2024 10:20:30"_s},
        {march15,
         {u"Всички данни за последните 7 дни"_s},
         u"09.03.2024 10:20:30"_s,
         u"15.03.2024 10:20:30"_s},
        {march15, {u"Всички данни за този месец"_s}, u"01.03.2024 00:00:00"_s, u"31.03.2024 00:00:00"_s},
        {march15, {u"За предишния месец"_s}, u"01.02.2024 00:00:00"_s, u"29.02.2024 00:00:00"_s},
        {january10, {u"За предишния месец"_s}, u"01.12.2022 00:00:00"_s, u"31.12.2022 00:00:00"_s},
        {january10, {u"За месец ..."_s, u"Февруари"_s}, u"01.02.2023 00:00:00"_s, u"28.02.2023 00:00:00"_s},
        {january10,
         {u"Всички данни за последните 7 дни"_s},
         u"04.01.2023 08:05:00"_s,
         u"10.01.2023 08:05:00"_s},
        {march15, {u"Всички данни за тази година"_s}, u"01.01.2024 00:00:00"_s, u"31.12.2024 00:00:00"_s},
        {march15, {u"За предишната година"_s}, u"01.01.2023 00:00:00"_s, u"31.12.2023 00:00:00"_s},
        {march15, {u"І-во полугодие"_s}, u"01.01.2024 00:00:00"_s, u"30.06.2024 00:00:00"_s},
        {march15, {u"ІІ-ро полугодие"_s}, u"01.07.2024 00:00:00"_s, u"31.12.2024 00:00:00"_s},
        {march15, {u"I-во тримесечие"_s}, u"01.01.2024 00:00:00"_s, u"31.03.2024 00:00:00"_s},
        {march15, {u"ІІ-ро тримесечие"_s}, u"01.04.2024 00:00:00"_s, u"30.06.2024 00:00:00"_s},
        {march15, {u"ІІІ-то тримесечие"_s}, u"01.07.2024 00:00:00"_s, u"30.09.2024 00:00:00"_s},
        {march15, {u"ІV-то тримесечие"_s}, u"01.10.2024 00:00:00"_s, u"31.12.2024 00:00:00"_s},
    };
    const QStringList months{u"Януари"_s,    u"Февруари"_s, u"Март"_s,    u"Април"_s,
                             u"Май"_s,       u"Юни"_s,      u"Юли"_s,     u"Август"_s,
                             u"Септември"_s, u"Октомври"_s, u"Ноември"_s, u"Декември"_s};
    // 2024 is a leap year, so February ends on the 29th.
    const int lastDays2024[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The first arg fills the last day and the second the zero-padded month; for April this gives
    // 01.04.2024 and 30.04.2024. Last days need no padding, since every one is 28 or more.
    for (int month = 1; month <= 12; ++month)
        cases.append({march15,
                      {u"За месец ..."_s, months[month - 1]},
                      u"01.%1.2024 00:00:00"_s.arg(month, 2, 10, QChar(u'0')),
                      u"%1.%2.2024 00:00:00"_s.arg(lastDays2024[month - 1]).arg(month, 2, 10, QChar(u'0'))});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.join(u" > "_s).toStdString() + " on " + Stamp(c.now).toStdString());
        PeriodPanel& panel = ShowPanel(c.now);
        ASSERT_TRUE(ChooseByKeys(c.path));
        // ChooseByKeys has already processed events once, so the entry has run but its posted
        // reload has not yet arrived.
        EXPECT_EQ(panel.m_reloads, 0) << "posted, not sent";
        DeliverPosted();
        EXPECT_EQ(panel.m_reloads, 1);
        EXPECT_EQ(Stamp(panel.m_from), c.from);
        EXPECT_EQ(Stamp(panel.m_to), c.to);
        // The fields show the first ten characters, the date part of the stamp.
        EXPECT_EQ(panel.m_fromEdit->text(), c.from.left(10));
        EXPECT_EQ(panel.m_toEdit->text(), c.to.left(10));
        // Choosing an item closes the whole menu, submenus included.
        EXPECT_EQ(ActivePopup(), nullptr);
    }
}

TEST_F(DatePeriodsBtnTest, APeriodChosenWithTheMouseIsTakenLikeOneChosenWithKeys) {
    PeriodPanel& panel = ShowPanel(At(2024, 3, 15, 10, 20, 30));
    ClickItem(u"Всички данни за последните 7 дни"_s);
    DeliverPosted();
    EXPECT_EQ(panel.m_reloads, 1);
    EXPECT_EQ(Stamp(panel.m_from), u"09.03.2024 10:20:30"_s);
    EXPECT_EQ(Stamp(panel.m_to), u"15.03.2024 10:20:30"_s);
    EXPECT_EQ(panel.m_fromEdit->text(), u"09.03.2024"_s);
}

TEST_F(DatePeriodsBtnTest, FavouritesAreSavedShownAndChosen) {
    PeriodPanel& panel = ShowPanel(At(2024, 3, 15, 10, 20, 30));
    // Different from the ready-made periods, so the saved favourite can be told apart.
    TypeDate(panel.m_fromEdit, u"05012024"_s);
    TypeDate(panel.m_toEdit, u"20012024"_s);
    ASSERT_EQ(panel.m_fromEdit->text(), u"05.01.2024"_s);
    ASSERT_EQ(panel.m_toEdit->text(), u"20.01.2024"_s);

    // Saving takes what the fields show, stores it, and asks for no reload.
    ASSERT_TRUE(ChooseByKeys({u"Запис на текущия период като предпочитан..."_s, u"В позиция #4"_s}));
    DeliverPosted();
    // Saving reads the fields through the callback but must not post a reload.
    EXPECT_EQ(panel.m_reloads, 0);
    // The stored text is the form FavouriteText writes, under a key numbered by position.
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"UsrFavDate4"_s), u"от 05.01.2024 до 20.01.2024"_s);

    // The next opening shows it in position 4, enabled; the others stay empty.
    QMenu* menu = OpenMenu();
    ASSERT_TRUE(menu);
    QAction* fourth = Item(menu, u"Предпочитан период #4: от 05.01.2024 до 20.01.2024"_s);
    ASSERT_TRUE(fourth);
    EXPECT_TRUE(fourth->isEnabled());
    QAction* first = Item(menu, u"Предпочитан период #1: няма съхранена стойност"_s);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isEnabled());
    ClosePopups();

    // Another period, then the favourite again with the mouse: its dates at 00:00:01.
    ASSERT_TRUE(ChooseByKeys({u"Всички данни за този месец"_s}));
    DeliverPosted();
    ASSERT_EQ(panel.m_fromEdit->text(), u"01.03.2024"_s);
    // The period just chosen has already counted once.
    panel.m_reloads = 0;
    ClickItem(u"Предпочитан период #4: от 05.01.2024 до 20.01.2024"_s);
    DeliverPosted();
    EXPECT_EQ(panel.m_reloads, 1);
    // A parsed favourite comes back at 00:00:01 rather than midnight, as ParseFavourite shows in
    // the last test.
    EXPECT_EQ(Stamp(panel.m_from), u"05.01.2024 00:00:01"_s);
    EXPECT_EQ(Stamp(panel.m_to), u"20.01.2024 00:00:01"_s);
    EXPECT_EQ(panel.m_fromEdit->text(), u"05.01.2024"_s);
    EXPECT_EQ(panel.m_toEdit->text(), u"20.01.2024"_s);

    // Every date-period button of the program shares the favourites.
    PeriodPanel other(At(2025, 1, 1));
    other.show();
    ASSERT_TRUE(WaitForExposed(&other));
    QTest::mouseClick(other.m_button, Qt::LeftButton);
    ASSERT_TRUE(ActivePopup());
    EXPECT_TRUE(Item(ActivePopup(), u"Предпочитан период #4: от 05.01.2024 до 20.01.2024"_s));
    ClosePopups();
}

TEST_F(DatePeriodsBtnTest, AnEmptyFavouriteCannotBeChosen) {
    PeriodPanel& panel = ShowPanel(At(2024, 3, 15, 10, 20, 30));
    const QString before = Stamp(panel.m_from) + Stamp(panel.m_to);
    ClickItem(u"Предпочитан период #2: няма съхранена стойност"_s);
    // Clicking a disabled item leaves the menu open, so it is closed by hand.
    ClosePopups();
    DeliverPosted();
    EXPECT_EQ(panel.m_reloads, 0);
    EXPECT_EQ(Stamp(panel.m_from) + Stamp(panel.m_to), before);
    // Nor can the keys reach it: they pass over disabled items.
    EXPECT_FALSE(ChooseByKeys({u"Предпочитан период #2: няма съхранена стойност"_s}));
    DeliverPosted();
    EXPECT_EQ(panel.m_reloads, 0);
}

TEST_F(DatePeriodsBtnTest, AButtonWithoutAnOwnerChangesNothing) {
    // SetTarget is never called, so the button has no members or callback to change.
    CDatePeriodsBtn button;
    int reloads = 0;
    QObject::connect(&button, &CDatePeriodsBtn::periodChanged, [&reloads] { ++reloads; });
    button.show();
    ASSERT_TRUE(WaitForExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QMenu* menu = ActivePopup();
    ASSERT_TRUE(menu);
    // Down makes the first enabled item active, which Return then chooses.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCoreApplication::processEvents(); // the entry runs once the menu has returned
    DeliverPosted();
    // Even a ready-made period posts no reload when there is no target to set.
    EXPECT_EQ(reloads, 0);
}

// 2000 is divisible by 400 and so a leap year; 1900 and 2100 are divisible by 100 only and are
// not.
TEST(DatePeriodsTest, MonthsEndOnTheirLastDayInTheGregorianCalendar) {
    const struct {
        int year, month, last;
    } cases[] = {
        {2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29},  {1900, 2, 28}, {2100, 2, 28},  {2024, 4, 30},
        {2024, 6, 30}, {2024, 9, 30}, {2024, 11, 30}, {2024, 1, 31}, {2024, 12, 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatePeriods::LastDayOfMonth(c.year, c.month), c.last) << c.year << "-" << c.month;
    // A century year that is not a leap year: February of 2100 has 28 days.
    const auto february = DatePeriods::ReadyMadePeriod(DatePeriods::January + 1, At(2100, 5, 5));
    ASSERT_TRUE(february);
    EXPECT_EQ(Stamp(february->to), u"28.02.2100 00:00:00"_s);
    // A favourite's id is no ready-made period, so the answer is empty.
    EXPECT_FALSE(DatePeriods::ReadyMadePeriod(DatePeriods::Favourite1, At(2024, 1, 1)));
}

TEST(DatePeriodsTest, FavouriteTextsAreWrittenAndReadInTheirOneForm) {
    // The time of either end is dropped: 23:59 on the 31st still writes as 31.03.2024.
    EXPECT_EQ(DatePeriods::FavouriteText(At(2024, 3, 1), At(2024, 3, 31, 23, 59)),
              u"от 01.03.2024 до 31.03.2024"_s);
    // An invalid start writes as that text, and year 987 is padded to four digits.
    EXPECT_EQ(DatePeriods::FavouriteText(QDateTime(), At(987, 7, 4)), u"от -01.-01.-0001 до 04.07.0987"_s);

    const struct {
        QString text;
        QString from;
        QString to;
    } cases[] = {
        {u"от 01.03.2024 до 31.03.2024"_s, u"01.03.2024 00:00:01"_s, u"31.03.2024 00:00:01"_s},
        {u"от 29.02.2023 до 31.12.2023"_s, u"invalid"_s, u"31.12.2023 00:00:01"_s},
        // What an invalid period was saved as: its characters give no dates at all.
        {u"от -01.-01.-0001 до 04.07.2024"_s, u"invalid"_s, u"invalid"_s},
        {u"нещо друго"_s, u"invalid"_s, u"invalid"_s},
    };
    for (const auto& c : cases) {
        const DatePeriods::Period period = DatePeriods::ParseFavourite(c.text);
        EXPECT_EQ(Stamp(period.from), c.from) << c.text.toStdString();
        EXPECT_EQ(Stamp(period.to), c.to) << c.text.toStdString();
    }
}

} // namespace
