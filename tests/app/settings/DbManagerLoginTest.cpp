/*
 * Drives the login dialog of the database manager through its list of database folders, its quick
 * menu, the user box and the password field. Each test first makes folders holding database copies
 * with `makeDatabaseFolder`. It then stores them in the profile's numbered `FavDB` slots with
 * `remember`, and only then opens the dialog, which reads them when built. Switching is tried by
 * ticking a row with keys, by clicking its box and by the quick menu, always behind a
 * confirmation. The outcomes are a database reopened in place, a refused one that leaves the
 * previous database open, or one after which the program is asked to end. Checks look at the
 * profile slots, the rows and menu entries, the document's open database and its lock file.
 */
#include "tests/app/settings/DbManagerFixture.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>

using namespace Qt::StringLiterals;

namespace {

using DbManagerLoginTest = DbManagerFixture;

// Slot 2 is written after slot 7 yet is listed first, so the rows follow the slot numbers after
// the active folder, which is always ticked at the top.
TEST_F(DbManagerLoginTest, OpensOnTheActiveFolderWithTheRememberedOnes) {
    const QString first = makeDatabaseFolder(u"първа"_s, 24, u"elena"_s);
    const QString second = makeDatabaseFolder(u"втора"_s, 24, u"elena"_s);
    remember(7, second);
    remember(2, first);
    // A remembered login name is preselected in the user box and sends focus to the password.
    Profile::WriteString(Profile::SessionData, u"LastLoginID"_s, u"ivan"_s);
    open();

    EXPECT_EQ(dialog().windowTitle(), u"Вход в Brinvastel"_s);
    EXPECT_EQ(shownRows(), (QStringList{u"[x] "_s + dataFolder(), first, second}));
    EXPECT_EQ(menuEntries(), (QStringList{u"[x] "_s + dataFolder(), first, second}));
    EXPECT_EQ(dialog().Folders().Cell(2, DbFolderList::SlotCell), u"7"_s);
    EXPECT_TRUE(button("quickSwitch")->isVisible());
    // The label spaces out each separator and upper-cases the path, so "/tmp/x/" shows as " / TMP
    // / X / ".
    EXPECT_EQ(child<QLabel>("folderLabel")->text(), dataFolder().replace(u"/"_s, u" / "_s).toUpper());
    EXPECT_EQ(child<QComboBox>("users")->currentText(), u"ivan"_s);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("password"))
        << "the remembered user types the password";
    EXPECT_FALSE(button("ok")->isEnabled()) << "no password yet";
    // The list shows the row its keys act on: its first folder, selected, so "  Изтрий" is on.
    EXPECT_TRUE(button("deleteFolder")->isEnabled()) << "the first row is chosen";
}

// The path gets an extra leading "/", making "//tmp/…/share/db/". The label keeps the pair as one
// " // " followed by the rest spaced out, "TMP / … / DB / ", instead of " /  / ".
TEST_F(DbManagerLoginTest, NetworkFolderKeepsItsLeadingSeparatorsTogetherInTheLabel) {
    // A folder named with two leading separators, as a network share is.
    const QString folder = makeDatabaseFolder(u"share/db"_s, 24, u"elena"_s);
    CBrinvastelDoc::SetDBPath2(u"/"_s + folder);
    closeDoc();
    open();
    EXPECT_EQ(child<QLabel>("folderLabel")->text(),
              u" // "_s + folder.mid(1).replace(u"/"_s, u" / "_s).toUpper());
    EXPECT_FALSE(button("quickSwitch")->isVisible()) << "one folder: no quick switch";
}

// Only "ivan" exists in the test database, so Down in the user box stays on him while still
// counting as a choice that moves focus on.
TEST_F(DbManagerLoginTest, LogsInOnlyWithTheRightPasswordAndRemembersTheUser) {
    open();
    auto* users = child<QComboBox>("users");
    EXPECT_EQ(userNames(), QStringList{u"ivan"_s});
    users->setFocus();
    QTest::keyClick(users, Qt::Key_Down);
    ASSERT_EQ(users->currentText(), u"ivan"_s);
    auto* password = child<QLineEdit>("password");
    EXPECT_EQ(QApplication::focusWidget(), password) << "a chosen user goes on to the password";
    QTest::keyClicks(password, u"greshna"_s);
    QTest::keyClick(password, Qt::Key_Return);
    // A wrong password shows an error and keeps the dialog open. The whole typed text is selected,
    // so the next keys replace it; that is why "tajna" is then typed without clearing first.
    ASSERT_FALSE(recorder().messages().isEmpty());
    EXPECT_EQ(recorder().last().caption, u"Грешна парола"_s);
    EXPECT_EQ(recorder().last().text, u"Въведете вярната парола за избрания потребител."_s);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(password->selectedText(), u"greshna"_s) << "offered whole for retyping";

    QTest::keyClicks(password, u"tajna"_s);
    QTest::keyClick(password, Qt::Key_Return);
    // The right password accepts the dialog, makes "ivan" the document's current user and stores
    // him as `LastLoginID`.
    EXPECT_EQ(dialog().result(), QDialog::Accepted);
    EXPECT_EQ(doc().GetCurrentUser().username, u"ivan"_s);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastLoginID"_s), u"ivan"_s);
}

// An added folder goes to the lowest free slot, here 1. It then appears both in the list and in
// the quick menu, and the quick switch button shows once there are two folders.
TEST_F(DbManagerLoginTest, AddsFoldersOnceAndUpToNineteen) {
    const QString first = makeDatabaseFolder(u"a"_s, 24, u"elena"_s);
    open();
    EXPECT_FALSE(button("quickSwitch")->isVisible());

    fileDialogs().push(first);
    QTest::mouseClick(button("addFolder"), Qt::LeftButton);
    EXPECT_EQ(remembered(1), first);
    EXPECT_EQ(shownRows(), (QStringList{u"[x] "_s + dataFolder(), first}));
    EXPECT_EQ(menuEntries(), (QStringList{u"[x] "_s + dataFolder(), first}));
    EXPECT_TRUE(button("quickSwitch")->isVisible());
    EXPECT_EQ(fileDialogs().requests().at(0).title, u"Моля, изберете директория за БД:"_s);

    // The same folder again, and the active one: nothing changes, nothing is said.
    fileDialogs().push(first);
    QTest::mouseClick(button("addFolder"), Qt::LeftButton);
    fileDialogs().push(dataFolder());
    QTest::mouseClick(button("addFolder"), Qt::LeftButton);
    EXPECT_EQ(shownRows().size(), 2);
    EXPECT_EQ(remembered(2), QString());
    EXPECT_TRUE(recorder().messages().isEmpty());

    // With slots 1 to 19 filled straight in the profile behind the open dialog, one more folder is
    // refused with the limit message. The list still shows its two rows, because those slots were
    // written after it was filled.
    for (int slot = 2; slot <= 19; ++slot)
        remember(slot, tempPath() + u"/f"_s + QString::number(slot) + u'/');
    fileDialogs().push(tempPath() + u"/one-too-many"_s);
    QTest::mouseClick(button("addFolder"), Qt::LeftButton);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Достигнат лимит"_s);
    EXPECT_EQ(recorder().last().text,
              u"Можете да добавяте до 20 бази данни към този списък. Изтрийте някоя от "
              u"вече въведените позиции, за да освободите място за нова."_s);
    EXPECT_EQ(shownRows().size(), 2);
}

// The active folder sits in row 0 and is never removed.
TEST_F(DbManagerLoginTest, RemovesARememberedFolderButNeverTheActiveOne) {
    const QString first = makeDatabaseFolder(u"a"_s, 24, u"elena"_s);
    const QString second = makeDatabaseFolder(u"b"_s, 24, u"elena"_s);
    remember(1, first);
    remember(2, second);
    open();

    list()->SelectItem(0);
    QTest::mouseClick(button("deleteFolder"), Qt::LeftButton);
    EXPECT_EQ(recorder().last().caption, u"Непозволено действие"_s);
    EXPECT_EQ(recorder().last().text, u"Изтриването на активната база данни не е позволено."_s);

    // Removal asks first. No keeps slot 1 and all three rows.
    list()->SelectItem(1);
    recorder().pushAnswer(mb::IdNo);
    QTest::mouseClick(button("deleteFolder"), Qt::LeftButton);
    EXPECT_EQ(recorder().last().text, u"Премахване на пътя към тази база данни?"_s);
    EXPECT_EQ(remembered(1), first);
    EXPECT_EQ(shownRows().size(), 3);

    // Yes clears only the profile slot and the row; the database file in that folder stays.
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(button("deleteFolder"), Qt::LeftButton);
    EXPECT_EQ(remembered(1), QString());
    EXPECT_EQ(shownRows(), (QStringList{u"[x] "_s + dataFolder(), second}));
    EXPECT_EQ(menuEntries(), (QStringList{u"[x] "_s + dataFolder(), second}));
    EXPECT_TRUE(QFile::exists(first + u"tormex.db"_s)) << "the data stay where they are";

    // The freed slot is taken first.
    const QString third = makeDatabaseFolder(u"c"_s, 24, u"elena"_s);
    fileDialogs().push(third);
    QTest::mouseClick(button("addFolder"), Qt::LeftButton);
    EXPECT_EQ(remembered(1), third);
}

// Ticking row 1 asks for confirmation with the folder's path. No leaves the rows, slot 3 and the
// active folder as they were.
TEST_F(DbManagerLoginTest, TickingARowSwitchesToItsDatabaseAfterConfirmation) {
    const QString other = makeDatabaseFolder(u"клон"_s, 24, u"elena"_s);
    remember(3, other);
    open();

    recorder().pushAnswer(mb::IdNo);
    tickByKeys(1);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Потвърдете"_s);
    EXPECT_EQ(recorder().last().text, u"Превключване към базата данни, разположена в папката:\n\n"_s + other);
    EXPECT_EQ(shownRows(), (QStringList{u"[x] "_s + dataFolder(), other})) << "declined: nothing changes";
    EXPECT_EQ(remembered(3), other);
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), dataFolder());

    // Yes switches in place. The second confirmation is the only new message. `DBPath2` becomes
    // the chosen folder, and the document now lists that database's user. The lock file moves from
    // the old folder to the new one.
    recorder().pushAnswer(mb::IdYes);
    tickByKeys(1);
    EXPECT_EQ(recorder().count(), 2);
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), other);
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"DBPath2"_s), other);
    EXPECT_EQ(openDatabaseUsers(), QStringList{u"elena"_s}) << "the document works on the chosen database";
    EXPECT_EQ(userNames(), QStringList{u"elena"_s});
    EXPECT_TRUE(doc().HoldsSessionLock());
    EXPECT_TRUE(QFile::exists(other + u"tormex.lock"_s));
    EXPECT_FALSE(QFile::exists(dataFolder() + u"tormex.lock"_s)) << "the previous database's lock is let go";
    // The two folders swapped places.
    EXPECT_EQ(remembered(3), dataFolder());
    EXPECT_EQ(shownRows(), (QStringList{dataFolder(), u"[x] "_s + other}));
    EXPECT_EQ(menuEntries(), (QStringList{u"[x] "_s + other, dataFolder()}));
    EXPECT_EQ(child<QLabel>("folderLabel")->text(), QString(other).replace(u"/"_s, u" / "_s).toUpper());
    EXPECT_TRUE(exitRequests().isEmpty());
}

// A click near the right end of row 1 only selects it and shows no message, which enables delete.
TEST_F(DbManagerLoginTest, AClickOnARowsBoxSwitchesAndAClickBesideItOnlyChoosesTheRow) {
    const QString other = makeDatabaseFolder(u"a"_s, 24, u"elena"_s);
    remember(1, other);
    open();
    const QRect row = list()->visualRect(list()->model()->index(1, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 10, row.center().y()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder().messages().isEmpty());
    EXPECT_EQ(list()->GetFirstSelectedItem(), 1);
    EXPECT_TRUE(button("deleteFolder")->isEnabled());

    // The box sits at the row's left edge.
    QStyleOptionButton box;
    // The box's width comes from the list's own style, so the click lands in the box's middle, 3
    // pixels plus half that width from the row's left edge.
    const int boxWidth = list()->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, list()).width();
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() + 3 + boxWidth / 2, row.center().y()));
    // The confirmation is awaited instead of expected at once after the click; Yes then switches
    // as ticking does.
    ASSERT_TRUE(WaitUntil([this] { return recorder().count() == 1; }));
    EXPECT_EQ(recorder().last().caption, u"Потвърдете"_s);
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), other);
    EXPECT_EQ(shownRows(), (QStringList{dataFolder(), u"[x] "_s + other}));
}

// Space on the ticked active row shows a refusal and leaves the tick where it was.
TEST_F(DbManagerLoginTest, TheActiveRowCannotBeUnticked) {
    const QString other = makeDatabaseFolder(u"a"_s, 24, u"elena"_s);
    remember(1, other);
    open();
    tickByKeys(0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Непозволено действие"_s);
    EXPECT_EQ(recorder().last().text,
              u"Ако желаете да деактивирате активната база данни, активирайте друга чрез "
              u"поставяне на отметката пред нея."_s);
    EXPECT_EQ(shownRows(), (QStringList{u"[x] "_s + dataFolder(), other}));
}

// A database that cannot be used here: the previous one stays open and nothing is swapped.
struct RefusedDatabase {
    // The schema version written into the database copy's settings.
    int version;
    // The expected caption of the second message, after the confirmation.
    const char* caption;
    // A prefix of the expected text; the rest can vary, for example with the version numbers.
    const char* textStart;
};

class DbManagerRefusedSwitchTest : public DbManagerFixture,
                                   public ::testing::WithParamInterface<RefusedDatabase> {};

// After Yes, the second message is the refusal with the error icon. The previous database is open
// again with its lock held, slot 5 still holds the refused folder, and nothing is swapped.
TEST_P(DbManagerRefusedSwitchTest, KeepsThePreviousDatabaseListAndMenu) {
    const QString other = makeDatabaseFolder(u"друга"_s, GetParam().version, u"elena"_s);
    remember(5, other);
    open();
    recorder().pushAnswer(mb::IdYes);
    tickByKeys(1);
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().last().caption, QString::fromUtf8(GetParam().caption));
    EXPECT_TRUE(recorder().last().text.startsWith(QString::fromUtf8(GetParam().textStart)))
        << recorder().last().text.toStdString();
    EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));

    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), dataFolder());
    EXPECT_EQ(openDatabaseUsers(), QStringList{u"ivan"_s}) << "the previous database is open again";
    EXPECT_TRUE(doc().HoldsSessionLock());
    EXPECT_TRUE(QFile::exists(dataFolder() + u"tormex.lock"_s));
    EXPECT_EQ(remembered(5), other);
    EXPECT_EQ(shownRows(), (QStringList{u"[x] "_s + dataFolder(), other}));
    EXPECT_EQ(menuEntries(), (QStringList{u"[x] "_s + dataFolder(), other}));
    EXPECT_TRUE(exitRequests().isEmpty());
}

// 25 is above the version 24 the other tests' copies carry, and 0 is a version the code shows with
// a different caption.
INSTANTIATE_TEST_SUITE_P(
    Versions, DbManagerRefusedSwitchTest,
    ::testing::Values(RefusedDatabase{25, "Несъвместима версия",
                                      "Този файл е създаден от по-нова версия на Brinvastel"},
                      RefusedDatabase{0, "Brinvastel", "Версията на базата данни ("}));

// The folder holds a 4096-byte file of 'x' where the database should be. At least two messages are
// expected, because the failed opening may report more than one after the confirmation.
TEST_F(DbManagerLoginTest, AFileThatIsNoDatabaseLeavesThePreviousOneOpen) {
    const QString other = makeDatabaseFolder(u"повредена"_s, 0, QString());
    QFile notDatabase(other + u"tormex.db"_s);
    ASSERT_TRUE(notDatabase.open(QIODevice::WriteOnly));
    notDatabase.write(QByteArray(4096, 'x'));
    notDatabase.close();
    remember(8, other);
    open();
    recorder().pushAnswer(mb::IdYes);
    tickByKeys(1);
    EXPECT_GE(recorder().count(), 2) << "the failed opening is reported";
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), dataFolder());
    EXPECT_EQ(openDatabaseUsers(), QStringList{u"ivan"_s});
    EXPECT_TRUE(doc().HoldsSessionLock());
    EXPECT_EQ(remembered(8), other);
    EXPECT_EQ(shownRows(), (QStringList{u"[x] "_s + dataFolder(), other}));
    EXPECT_TRUE(exitRequests().isEmpty());
}

// The chosen database's only user is "ivan", which matches `LastLoginID`. So after the switch he
// is preselected and focus is on the password.
TEST_F(DbManagerLoginTest, AfterASwitchTheRememberedUserIsOfferedIfTheDatabaseHasIt) {
    const QString other = makeDatabaseFolder(u"клон"_s, 24, u"ivan"_s);
    remember(1, other);
    Profile::WriteString(Profile::SessionData, u"LastLoginID"_s, u"ivan"_s);
    open();
    recorder().pushAnswer(mb::IdYes);
    tickByKeys(1);
    ASSERT_EQ(CBrinvastelDoc::GetDBFolder(0), other);
    EXPECT_EQ(child<QComboBox>("users")->currentText(), u"ivan"_s);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("password"));
}

// A switch after which the program ends, so that its next start opens the chosen folder.
struct EndingSwitch {
    // Used as the folder's name under the temporary folder.
    const char* name;
    int version; // -1: the folder holds no database
    // The expected caption of the message that follows the confirmation.
    const char* caption;
    // The expected full text of that message.
    const char* text;
};

class DbManagerEndingSwitchTest : public DbManagerFixture,
                                  public ::testing::WithParamInterface<EndingSwitch> {};

// Both outcomes end the program. Two exit requests are recorded, first `{false, 0}` then `{true,
// 0}`, and afterwards no lock file is left in either folder. The slots are already swapped, and
// `GetDBFolder(0)` points at the chosen folder for the next start.
TEST_P(DbManagerEndingSwitchTest, ClosesTheDatabaseInOrderAndEndsWithTheFoldersSwapped) {
    const EndingSwitch& ending = GetParam();
    const QString other = makeDatabaseFolder(QString::fromUtf8(ending.name), ending.version,
                                             ending.version < 0 ? QString() : u"elena"_s);
    remember(4, other);
    open();
    recorder().pushAnswer(mb::IdYes);
    tickByKeys(1);
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().last().caption, QString::fromUtf8(ending.caption));
    EXPECT_EQ(recorder().last().text, QString::fromUtf8(ending.text));
    EXPECT_EQ(exitRequests(), (QList<std::pair<bool, int>>{{false, 0}, {true, 0}}));
    EXPECT_FALSE(doc().HoldsSessionLock());
    EXPECT_FALSE(QFile::exists(dataFolder() + u"tormex.lock"_s));
    EXPECT_FALSE(QFile::exists(other + u"tormex.lock"_s));
    EXPECT_EQ(remembered(4), dataFolder());
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), other) << "the next start opens the chosen folder";
}

// One folder holds no database file at all, and one holds a copy at version 23, below the 24 the
// other tests use.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DbManagerEndingSwitchTest,
    ::testing::Values(
        EndingSwitch{"празна", -1, "Рестартирайте Brinvastel",
                     "Brinvastel ще създаде и зареди новата база данни при следващото си стартиране."},
        EndingSwitch{
            "стара", 23, "Актуализация на БД",
            "Базата данни е създадена от по-стара версия на програмата. За да я зареди Brinvastel ще "
            "прекрати своята работа, а при следващото стартиране ще започне преструктуриране на "
            "информацията в базата данни."}));

// Two remembered folders with different users, so the user the document lists afterwards shows
// which database was opened.
TEST_F(DbManagerLoginTest, TheQuickMenuSwitchesToARememberedFolder) {
    const QString first = makeDatabaseFolder(u"a"_s, 24, u"elena"_s);
    const QString second = makeDatabaseFolder(u"b"_s, 24, u"petya"_s);
    remember(1, first);
    remember(2, second);
    open();
    QTest::mouseClick(button("quickSwitch"), Qt::LeftButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, dialog().QuickMenu());
    recorder().pushAnswer(mb::IdYes);
    // The active folder cannot be chosen: the first key goes to the first remembered one.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCoreApplication::processEvents(); // the entry runs once the menu has returned
    ASSERT_TRUE(WaitUntil([this] { return recorder().count() == 1; }));
    // After the switch the previous folder takes slot 2. The menu lists the new active folder
    // first and then the remembered ones by slot: `first` from slot 1, then `dataFolder()` from
    // slot 2.
    EXPECT_EQ(CBrinvastelDoc::GetDBFolder(0), second);
    EXPECT_EQ(openDatabaseUsers(), QStringList{u"petya"_s});
    EXPECT_EQ(menuEntries(), (QStringList{u"[x] "_s + second, first, dataFolder()}));
    EXPECT_EQ(shownRows(), (QStringList{dataFolder(), first, u"[x] "_s + second}));
    EXPECT_EQ(remembered(2), dataFolder());
}

// Escape and the exit button both ask before leaving. No keeps the dialog open without any exit
// request.
TEST_F(DbManagerLoginTest, LeavingAsksAndEndsTheProgramAfterClosingTheDatabase) {
    open();
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(&dialog(), Qt::Key_Escape);
    EXPECT_EQ(recorder().last().text, u"Изход от Brinvastel?"_s);
    EXPECT_EQ(recorder().last().caption, u"Изход"_s);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_TRUE(exitRequests().isEmpty());

    // Yes releases the session lock and removes its file, and records the same two exit requests
    // as the ending switches.
    recorder().pushAnswer(mb::IdYes);
    QTest::mouseClick(button("exit"), Qt::LeftButton);
    EXPECT_EQ(exitRequests(), (QList<std::pair<bool, int>>{{false, 0}, {true, 0}}));
    EXPECT_FALSE(doc().HoldsSessionLock());
    EXPECT_FALSE(QFile::exists(dataFolder() + u"tormex.lock"_s));
}

// With `chooseFolderOnly` set, the user box is empty and disabled and the password field is
// disabled too.
TEST_F(DbManagerLoginTest, ChoosingAFolderOnlyRecordsIt) {
    const QString other = makeDatabaseFolder(u"a"_s, 24, u"elena"_s);
    remember(6, other);
    open(1);
    EXPECT_FALSE(child<QComboBox>("users")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("password")->isEnabled());
    EXPECT_EQ(child<QComboBox>("users")->count(), 0);

    // Confirming the tick only records the folder in `DBPath2` and swaps the slots. The document
    // keeps its database open, and no message follows the confirmation.
    recorder().pushAnswer(mb::IdYes);
    tickByKeys(1);
    EXPECT_EQ(recorder().count(), 1) << "only the confirmation";
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"DBPath2"_s), other);
    EXPECT_EQ(remembered(6), dataFolder());
    EXPECT_EQ(shownRows(), (QStringList{dataFolder(), u"[x] "_s + other}));
    EXPECT_TRUE(exitRequests().isEmpty());
    EXPECT_EQ(openDatabaseUsers(), QStringList{u"ivan"_s}) << "no database was opened by the switch";
}

// Opened with the list hidden, so its buttons are hidden too. The toggle shows the list and grows
// the dialog while focus stays on the password. A second press hides it again and brings back the
// exact earlier height.
TEST_F(DbManagerLoginTest, TheDatabasesButtonShowsAndHidesTheList) {
    open(0, 0);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_FALSE(button("addFolder")->isVisible());
    const int shortHeight = dialog().height();
    QTest::mouseClick(button("toggleList"), Qt::LeftButton);
    EXPECT_TRUE(list()->isVisible());
    EXPECT_TRUE(button("deleteFolder")->isVisible());
    EXPECT_GT(dialog().height(), shortHeight);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("password"));
    QTest::mouseClick(button("toggleList"), Qt::LeftButton);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(dialog().height(), shortHeight);
}

} // namespace
