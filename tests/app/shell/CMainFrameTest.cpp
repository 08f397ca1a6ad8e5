/*
 * Tests for the main frame built by FrameFixture. They cover the menu bar and its underlined
 * letters, reaching commands by keys, accelerators and popups, and the module toolbar built from
 * the static module flags. They also cover the status bar driven by job progress codes, a restore
 * run from the menu that ends in several ways, and the close sequence with its questions and saved
 * window geometry. The helpers in the anonymous namespace read captions without their "&" markers
 * and collect the command ids stored in each action's data. Message boxes go to the fixture's
 * recorder; answers pushed in advance are given to the next questions in the order they were
 * pushed.
 */
#include "app/data/BackupRestoreDlg.h"
#include "app/data/JobProgress.h"
#include "app/data/records/st_backup_job.h"
#include "app/shell/CommandIds.h"
#include "app/shell/UpdateCheck.h"
#include "platform/Event.h"
#include "platform/Profile.h"
#include "platform/ZlibEngine.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MenuDriving.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// The caption as shown: without the "&" that marks the underlined letter.
QString Shown(QString caption) {
    // "&&" is first parked as a control character so that removing the single "&" markers cannot
    // touch it, and it comes back as one "&". For example, "A&&B &Save" becomes "A\x01B &Save",
    // then "A\x01B Save", then "A&B Save".
    return caption.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u"\x01"_s, u"&"_s);
}

QStringList ActionTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        if (!action->isSeparator())
            texts.append(Shown(action->text()));
    }
    return texts;
}

// The letter underlined in the caption (upper case), or a null character.
QChar Mnemonic(const QString& caption) {
    // Each "&&" is replaced by two characters, so indices still match the original caption. For
    // "R&&D &Files" the first lone "&" is at 5, and caption.at(6) gives 'F'.
    const qsizetype at = QString(caption).replace(u"&&"_s, u"\x01\x01"_s).indexOf(u'&');
    return at < 0 ? QChar() : caption.at(at + 1).toUpper();
}

QList<int> ActionCommands(const QList<QAction*>& actions) {
    QList<int> commands;
    for (const QAction* action : actions) {
        // Separators and actions that open submenus carry no command; toInt() yields 0 for an
        // action with no integer data.
        if (!action->isSeparator() && action->menu() == nullptr)
            commands.append(action->data().toInt());
    }
    return commands;
}

// The thirteen toolbar captions in module order; the toolbar shows exactly these whenever all
// thirteen modules are enabled, whether or not module 99 is.
const QStringList AllModuleTexts = {
    u"Групи"_s,       u"Стоки"_s,      u"Контрагенти"_s,     u"Доставки"_s, u"Производство"_s,
    u"Прехвърляне"_s, u"Продажби"_s,   u"Приходи и разх."_s, u"Ревизии"_s,  u"Заявки"_s,
    u"Оферти"_s,      u"Гар. карти"_s, u"Справки"_s};

} // namespace

class CMainFrameTest : public FrameFixture {
protected:
    QToolBar* toolbar(const QString& name) { return frame().findChild<QToolBar*>(name); }
    QString pane(int index) { return frame().findChild<QLabel*>(u"statusPane%1"_s.arg(index))->text(); }
    QProgressBar* progressBar() { return frame().findChild<QProgressBar*>(u"statusProgress"_s); }
    // A value of "SessionData", -1 when it was never written.
    static int sessionValue(const QString& key) { return Profile::GetInt(Profile::SessionData, key, -1); }
};

TEST_F(CMainFrameTest, MenuHasTheEightPopupsAndEveryCommand) {
    startFrame();
    const QList<QAction*> popups = frame().menuBar()->actions();
    EXPECT_EQ(ActionTexts(popups),
              (QStringList{u"Система"_s, u"Номенклатури"_s, u"Операции"_s, u"Справки"_s, u"Администриране"_s,
                           u"Инструменти"_s, u"Настройки"_s, u"Помощ"_s}));
    // Separators are skipped, so the four ids are the "Система" items in order.
    EXPECT_EQ(ActionCommands(popups[0]->menu()->actions()),
              (QList<int>{cmd::DatabaseCheck, cmd::Backup, cmd::Restore, cmd::Exit}));
    // The caption keeps its tab and shortcut text; Shown removes only the "&" markers.
    EXPECT_EQ(ActionTexts(popups[1]->menu()->actions()).at(1), u"Номенклатура на артикулите\tCtrl+F2"_s);
    // "Операции": nine module items, annulment and three lists; the deletion submenu has twelve.
    const QList<QAction*> operations = popups[2]->menu()->actions();
    EXPECT_EQ(ActionCommands(operations).size(), 13);
    QMenu* deletion = nullptr;
    // Keeps the last action that has a submenu; the test expects that to be the deletion submenu.
    for (QAction* action : operations)
        deletion = action->menu() ? action->menu() : deletion;
    ASSERT_NE(deletion, nullptr);
    EXPECT_EQ(Shown(deletion->title()), u"Изтриване на избрани операции и документи"_s);
    EXPECT_EQ(ActionCommands(deletion->actions()).size(), 12);
    EXPECT_EQ(ActionCommands(popups[3]->menu()->actions()).size(), 15);
    EXPECT_EQ(ActionCommands(popups[7]->menu()->actions()),
              (QList<int>{cmd::Manual, cmd::CheckForNewerVersion, cmd::About}));
}

// Every popup and every item has its own underlined letter within its menu.
TEST_F(CMainFrameTest, EveryMenuCaptionHasAnUnderlinedLetterOfItsOwn) {
    startFrame();
    QList<QMenu*> menus;
    QSet<QChar> barLetters;
    for (QAction* popup : frame().menuBar()->actions()) {
        const QChar letter = Mnemonic(popup->text());
        EXPECT_FALSE(letter.isNull()) << popup->text().toStdString();
        EXPECT_FALSE(barLetters.contains(letter)) << popup->text().toStdString();
        barLetters.insert(letter);
        menus.append(popup->menu());
    }
    // An index loop, because submenus are appended to menus while it runs; each appended menu is
    // checked in turn at every depth. Letters must be unique within one menu only, and the bar's
    // letters form a separate set.
    for (qsizetype m = 0; m < menus.size(); ++m) {
        QSet<QChar> letters;
        for (QAction* action : menus[m]->actions()) {
            if (action->isSeparator())
                continue;
            const QChar letter = Mnemonic(action->text());
            EXPECT_FALSE(letter.isNull()) << action->text().toStdString();
            EXPECT_FALSE(letters.contains(letter)) << action->text().toStdString();
            letters.insert(letter);
            if (action->menu())
                menus.append(action->menu());
        }
    }
}

// Alt and a letter open a popup, the arrows and Enter run an item: the operator reaches the menu
// without the mouse.
TEST_F(CMainFrameTest, TheMenuIsWorkedByKeys) {
    startFrame();
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    QMenuBar* bar = frame().menuBar();
    QAction* items = bar->actions().at(1); // "Номенклатури", its letter Н
    ASSERT_EQ(Mnemonic(items->text()), QChar(u'Н'));
    // The key goes to the focused widget, or to the frame when nothing has focus, with Alt held as
    // a menu mnemonic needs.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget() ? QApplication::focusWidget() : &frame(),
                        Qt::Key(0x041D), u"н"_s, Qt::AltModifier);
    // WaitUntil polls until the popup is shown, since opening it is handled through the event
    // loop.
    ASSERT_TRUE(WaitUntil([&] { return items->menu()->isVisible(); }));
    // The third item, "Контрагенти", by its letter: the partners' view (a placeholder here).
    QMenu* menu = items->menu();
    const QChar partners = Mnemonic(menu->actions().at(2)->text());
    // The key event carries the letter, as a keyboard of any layout sends it.
    QTest::sendKeyEvent(QTest::Click, menu, Qt::Key(partners.unicode()), QString(partners.toLower()),
                        Qt::NoModifier);
    ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView() && frame().ActiveView()->ViewId() == 29; }));
    EXPECT_FALSE(menu->isVisible());

    // Alt alone puts the bar in keyboard mode; Down opens the first popup.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &frame();
    // Alt is pressed and released with no other key between, which is what puts the bar into
    // keyboard mode.
    QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(focus, Qt::Key_Alt, Qt::NoModifier);
    ASSERT_TRUE(WaitUntil([&] { return bar->activeAction() != nullptr; }));
    QTest::keyClick(bar, Qt::Key_Down);
    ASSERT_TRUE(WaitUntil([&] { return bar->actions().at(0)->menu()->isVisible(); }));
    // Escape closes the opened popup so it does not stay open after the test.
    QTest::keyClick(bar->actions().at(0)->menu(), Qt::Key_Escape);
}

TEST_F(CMainFrameTest, TheManualHasTheKeyItsItemShows) {
    startFrame();
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    Profile::WriteString(Profile::Settings, u"MakerSiteUrl"_s, u"https://example.invalid/"_s);
    QStringList opened;
    // SetUrlOpener returns the opener it replaces; it is restored right after F1 so that later
    // tests do not reach the lambda, which refers to the local "opened".
    const UpdateCheck::UrlOpener previous =
        UpdateCheck::SetUrlOpener([&](const QUrl& url) { opened.append(url.toString()); });
    QTest::keyClick(&frame(), Qt::Key_F1);
    UpdateCheck::SetUrlOpener(previous);
    EXPECT_EQ(opened, QStringList{u"https://example.invalid/"_s});
}

TEST_F(CMainFrameTest, AcceleratorSendsItsCommand) {
    startFrame();
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    // Ctrl+F3 opens the partners (no module in this build: its placeholder view).
    QTest::keyClick(&frame(), Qt::Key_F3, Qt::ControlModifier);
    ASSERT_NE(frame().ActiveView(), nullptr);
    EXPECT_EQ(frame().ActiveView()->ViewId(), 29);
    EXPECT_EQ(ActionTexts(toolbar(u"smallToolbar"_s)->actions()),
              (QStringList{u"Настройки"_s, u"Нов архив"_s, u"Назад"_s}));
}

struct ToolbarCase {
    const char* name;
    QList<int> enabledModules;
    // Whether module 99 is enabled. Per the cases, it turns the catch-all button into "Още
    // операции" when some modules are off, adds nothing when all are on, and with all off and 99
    // off a lone "Операции" button remains.
    bool module99;
    QStringList buttons;
};

class ModuleToolbarTest : public CMainFrameTest, public ::testing::WithParamInterface<ToolbarCase> {};

TEST_P(ModuleToolbarTest, ButtonsFollowTheEnabledModules) {
    startFrame();
    const ToolbarCase& test = GetParam();
    // The flags are set through a static call, so every one is written on each case and no case
    // depends on flags an earlier one left.
    for (int module = 0; module < 13; ++module)
        CBrinvastelDoc::SetModuleEnabled(module, test.enabledModules.contains(module) ? 1 : 0);
    CBrinvastelDoc::SetModuleEnabled(99, test.module99 ? 1 : 0);
    // The frame was built by startFrame before the flags changed, so its toolbar has to be rebuilt
    // to follow them.
    frame().RebuildModuleToolbar();
    EXPECT_EQ(ActionTexts(toolbar(u"moduleToolbar"_s)->actions()), test.buttons);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleToolbarTest,
    ::testing::Values(
        ToolbarCase{"AllOnWith99", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true, AllModuleTexts},
        ToolbarCase{"AllOnWithout99", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, AllModuleTexts},
        ToolbarCase{"GroupsAndDeliveries", {0, 3}, true, {u"Групи"_s, u"Доставки"_s, u"Още операции"_s}},
        ToolbarCase{"GroupsAndDeliveriesWithout99", {0, 3}, false, {u"Групи"_s, u"Доставки"_s}},
        ToolbarCase{"AllOffWithout99", {}, false, {u"Операции"_s}},
        ToolbarCase{"AllOffWith99", {}, true, {u"Още операции"_s}}),
    [](const ::testing::TestParamInfo<ToolbarCase>& info) { return std::string(info.param.name); });

TEST_F(CMainFrameTest, MoreOperationsPopupListsTheModulesWithoutButton) {
    // Unlike the parameterized test, the flags are set before startFrame, so the frame builds its
    // toolbar from them directly.
    for (int module = 0; module < 13; ++module)
        CBrinvastelDoc::SetModuleEnabled(module, module == 0 || module == 3 ? 1 : 0);
    CBrinvastelDoc::SetModuleEnabled(99, 1);
    startFrame();
    frame().show();
    ASSERT_TRUE(WaitForExposed(&frame()));

    frame().OnCommand(cmd::MoreOperationsPopup);
    // The command opens the popup, which is found as the application's active popup.
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    // The popup lists the eleven modules that have no button (all thirteen except groups and
    // deliveries), with longer captions than the toolbar uses.
    EXPECT_EQ(ActionTexts(popup->actions()),
              (QStringList{u"Стоки"_s, u"Контрагенти"_s, u"Производство"_s, u"Прехвърляне"_s, u"Продажби"_s,
                           u"Приходи и Разходи"_s, u"Ревизии"_s, u"Заявки към доставчици"_s, u"Оферти"_s,
                           u"Гаранционни Карти"_s, u"Справки..."_s}));
    // Choosing an item sends its command to the frame: "Контрагенти" opens view 29.
    popup->actions().at(1)->trigger();
    // trigger() does not close the menu, so it is hidden here; the view may switch later, hence
    // WaitUntil.
    popup->hide();
    ASSERT_TRUE(WaitUntil(
        [this] { return frame().ActiveView() != nullptr && frame().ActiveView()->ViewId() == 29; }));
}

TEST_F(CMainFrameTest, ProgressCodesDriveTheStatusBar) {
    startFrame();
    const QString idle = u"Програмата е в готовност..."_s;
    EXPECT_EQ(pane(0), idle);
    // The progress bar exists only while a job reports progress.
    EXPECT_EQ(progressBar(), nullptr);

    // The document's signal reaches the frame.
    Q_EMIT doc().backupProgress(JobProgress::PhaseStart, 0, u"Архивиране на базата данни"_s);
    ASSERT_NE(progressBar(), nullptr);
    EXPECT_EQ(pane(0), u"Архивиране на базата данни"_s);
    EXPECT_EQ(progressBar()->maximum(), 100);
    EXPECT_EQ(progressBar()->value(), 0);

    struct Step {
        int code;
        qint64 number;
        QString text;
        int maximum;
        int value;
        QString pane;
    };
    // Traced in order: Range 50 sets the maximum to 50 and keeps the value at 0, each Step adds
    // one (1, then 2), Position sets 40 outright, and PhaseText changes only pane 0.
    const Step steps[] = {
        {JobProgress::Range, 50, {}, 50, 0, u"Архивиране на базата данни"_s},
        {JobProgress::Step, 0, {}, 50, 1, u"Архивиране на базата данни"_s},
        {JobProgress::Step, 0, {}, 50, 2, u"Архивиране на базата данни"_s},
        {JobProgress::Position, 40, {}, 50, 40, u"Архивиране на базата данни"_s},
        {JobProgress::PhaseText, 0, u"Проверка на архива"_s, 50, 40, u"Проверка на архива"_s},
        // Codes the status bar does not show change nothing.
        {JobProgress::MarqueeOff, 7, u"x"_s, 50, 40, u"Проверка на архива"_s},
        {JobProgress::RestoreDone, 7, u"x"_s, 50, 40, u"Проверка на архива"_s},
    };
    for (const Step& step : steps) {
        frame().OnJobProgress(step.code, step.number, step.text);
        EXPECT_EQ(progressBar()->maximum(), step.maximum) << "code " << step.code;
        EXPECT_EQ(progressBar()->value(), step.value) << "code " << step.code;
        EXPECT_EQ(pane(0), step.pane) << "code " << step.code;
    }

    // PhaseEnd hides the bar and restores the idle text; WorkEnd then removes the bar, after which
    // Step finds no bar and creates none.
    frame().OnJobProgress(JobProgress::PhaseEnd, 0, {});
    EXPECT_TRUE(progressBar()->isHidden());
    EXPECT_EQ(pane(0), idle);
    frame().OnJobProgress(JobProgress::WorkEnd, 0, {});
    EXPECT_EQ(progressBar(), nullptr);
    // Without a bar its own codes are ignored.
    frame().OnJobProgress(JobProgress::Step, 0, {});
    EXPECT_EQ(progressBar(), nullptr);
}

// The restore's progress shows in the status bar while it runs; however it ends, the bar goes and
// the idle text comes back, as after a backup.
TEST_F(CMainFrameTest, EveryEndOfARestoreLeavesTheStatusBarIdle) {
    const QString folder = tempPath() + u"/archives/"_s;
    QDir().mkpath(folder);
    Profile::WriteString(Profile::Settings, u"BackupDir"_s, folder);
    st_backup_job backup;
    backup.type = 1;
    backup.verify = 0;
    // wait = 1 makes StartBackupJob finish before returning, so the archive exists for the next
    // line.
    backup.destination = folder + u"sound.BZ2"_s;
    backup.wait = 1;
    ASSERT_EQ(doc().StartBackupJob(backup), 1);
    const QByteArray sound = ReadAll(backup.destination);
    // Keeps the first half of the good archive as the one that is cut short.
    WriteAll(folder + u"cut.BZ2"_s, sound.left(sound.size() / 2));
    // A sound archive of a file that is no database: its check refuses it.
    WriteAll(tempPath() + u"/notes.txt"_s, QByteArray(20000, 'n'));
    Event never(true);
    ZlibEngine engine;
    ASSERT_EQ(engine.compress(tempPath() + u"/notes.txt"_s, folder + u"notes.Z"_s, 7, never), 0);

    enum class End { Done, Failed, Cancelled };
    const struct {
        const char* name;
        QString archive;
        End end;
    } cases[] = {
        {"restored", u"sound.BZ2"_s, End::Done},
        {"archive cut short", u"cut.BZ2"_s, End::Failed},
        {"no database in the archive", u"notes.Z"_s, End::Failed},
        {"interrupted by the operator", u"sound.BZ2"_s, End::Cancelled},
    };
    startFrame();
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    const QString idle = u"Програмата е в готовност..."_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder().clear();
        // The queued path is what the next file dialog returns, so "Избор на архив..." picks this
        // case's archive.
        fileDialogs().push(folder + c.archive);
        const End end = c.end;
        bool driven = false;
        // The handler runs when the modal restore dialog appears. ChooseFromMenu returns only
        // after it closes, which is why driven is checked right after.
        WhenDialog<BackupRestoreDlg>([this, end, &driven](BackupRestoreDlg* dialog) {
            const auto press = [dialog](const QString& caption) {
                QPushButton* button = nullptr;
                for (QPushButton* candidate : dialog->findChildren<QPushButton*>())
                    button = candidate->text() == caption ? candidate : button;
                ASSERT_NE(button, nullptr) << caption.toStdString();
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Space);
            };
            press(u"Избор на архив..."_s);
            press(u"Изпълни"_s);
            if (end == End::Cancelled) {
                // Pushed before pressing "Прекъсни" so that the confirmation it asks is answered
                // Yes.
                recorder().pushAnswer(mb::IdYes);
                press(u"Прекъсни"_s);
            }
            const auto* status =
                dialog->findChild<QLabel*>(QString::number(BackupRestoreDlg::IDC_STATUS_LINE));
            if (end == End::Done) {
                EXPECT_TRUE(WaitUntil([dialog] { return !dialog->isVisible(); }));
            } else {
                // A failed or interrupted restore leaves the dialog open: the test waits for the
                // job to stop and for the status line, then closes the dialog with Escape.
                EXPECT_TRUE(WaitUntil([this] { return doc().IsBackupRunning() == 0; }));
                EXPECT_TRUE(WaitUntil([status, end] {
                    return status->text() == (end == End::Failed
                                                  ? u"Възникна грешка!"_s
                                                  : u"Възстановяването беше прекъснато от потребителя"_s);
                })) << status->text().toStdString();
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
            driven = true;
        });
        MenuDriving::ChooseFromMenu(frame(), u"Система"_s, u"Възстанови от архив..."_s);
        ASSERT_TRUE(driven);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        // Lets queued progress signals reach the frame before the status bar is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(pane(0), idle);
        EXPECT_EQ(progressBar(), nullptr);
        EXPECT_EQ(recorder().texts().contains(u"Възстановяването приключи."_s), c.end == End::Done)
            << recorder().texts().join(u'|').toStdString();
    }
    // No ending of a restore asked the program to exit.
    EXPECT_TRUE(exitRequests().isEmpty());
}

TEST_F(CMainFrameTest, AnsweringNoKeepsTheProgramOpen) {
    startFrame();
    frame().show();
    recorder().pushAnswer(mb::IdNo);
    // close() returns false when the exit question is answered No, and no window geometry is
    // written.
    EXPECT_FALSE(frame().close());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(recorder().last().text, u"Изход от Brinvastel?"_s);
    EXPECT_EQ(recorder().last().caption, u"Изход"_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconQuestion));
    EXPECT_EQ(sessionValue(u"MainWndW"_s), -1);
}

TEST_F(CMainFrameTest, KeptBackupRefusesTheCloseAndWritesNothing) {
    startFrame();
    frame().show();
    st_backup_job job;
    job.verify = 0;
    // Without wait the backup is still running when close() asks its two questions.
    ASSERT_EQ(doc().StartBackupJob(job), 1);
    ASSERT_EQ(doc().IsBackupRunning(), 1);
    recorder().clear();
    recorder().pushAnswer(mb::IdYes); // leave the program
    recorder().pushAnswer(mb::IdNo);  // but keep the backup
    EXPECT_FALSE(frame().close());
    EXPECT_EQ(recorder().count(), 2);
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(sessionValue(u"MainWndW"_s), -1);
    EXPECT_EQ(sessionValue(u"WorkingAreaC"_s), -1);
    // The job ends by itself.
    ASSERT_TRUE(WaitUntil([this] { return doc().IsBackupRunning() == 0; }));
}

TEST_F(CMainFrameTest, ClosingRemembersTheWindow) {
    startFrame();
    frame().resize(900, 700);
    frame().show();
    ASSERT_TRUE(WaitForExposed(&frame()));
    recorder().pushAnswer(mb::IdYes);
    EXPECT_TRUE(frame().close());
    // An accepted close writes the frame's size, position and maximized state, and also the screen
    // count and the primary screen's virtual size.
    EXPECT_EQ(sessionValue(u"MainWndW"_s), frame().width());
    EXPECT_EQ(sessionValue(u"MainWndH"_s), frame().height());
    EXPECT_EQ(sessionValue(u"MainWndX"_s), frame().pos().x());
    EXPECT_EQ(sessionValue(u"MainWndMax"_s), 0);
    EXPECT_EQ(sessionValue(u"WorkingAreaC"_s), int(QGuiApplication::screens().size()));
    EXPECT_EQ(sessionValue(u"WorkingAreaW"_s), QGuiApplication::primaryScreen()->virtualSize().width());
}

TEST_F(CMainFrameTest, BackOnTheHomeViewIsTheCloseSequence) {
    startFrame();
    frame().show();
    recorder().pushAnswer(mb::IdNo);
    frame().OnCommand(cmd::Back);
    EXPECT_EQ(recorder().last().text, u"Изход от Brinvastel?"_s);
    EXPECT_TRUE(frame().isVisible());
}

TEST_F(CMainFrameTest, CloseBoxInAModuleGoesHome) {
    startFrame();
    frame().show();
    ASSERT_EQ(frame().SwitchView(29), 1);
    recorder().clear();
    // closeBox() in a module returns false and goes to the home view without asking anything.
    EXPECT_FALSE(frame().closeBox());
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(recorder().count(), 0);
    ASSERT_NE(homeView(), nullptr);
    EXPECT_EQ(ActionTexts(toolbar(u"smallToolbar"_s)->actions()).last(), u"Изход"_s);
    // On the home view the close box asks.
    recorder().pushAnswer(mb::IdNo);
    EXPECT_FALSE(frame().closeBox());
    EXPECT_EQ(recorder().last().text, u"Изход от Brinvastel?"_s);
}

TEST_F(CMainFrameTest, UserAndDatabaseInPaneTwo) {
    startFrame();
    EXPECT_EQ(pane(2), QString());
    frame().ShowUserInStatusBar();
    // Pane 2 stays empty until ShowUserInStatusBar fills it as " user @ database ".
    EXPECT_EQ(pane(2), u" "_s + doc().GetCurrentUser().username + u" @ "_s + databasePath() + u" "_s);
    EXPECT_EQ(pane(3), u"CAP"_s);
}

TEST_F(CMainFrameTest, CalculatorMissingIsSaid) {
    startFrame();
    const QByteArray path = qgetenv("PATH");
    // PATH is pointed at the temporary folder so that no calculator program can be found, and it
    // is restored right after the command runs.
    qputenv("PATH", tempPath().toLocal8Bit());
    frame().OnCommand(cmd::Calculator);
    qputenv("PATH", path);
    EXPECT_TRUE(
        recorder().last().text.startsWith(u"На този компютър не е инсталирана програма калкулатор"_s));
}
