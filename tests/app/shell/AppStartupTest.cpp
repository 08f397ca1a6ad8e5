/*
 * Tests the application's start-up rules and start. The rules cover DPI scaling, main window
 * placement, print orientation and the About box. The start itself is checked through
 * CBrinvastelApp::InitInstance, which must take the single-instance lock, tighten the profile's
 * permissions, and repair a torn profile. AppTest resets the static DPI factors and AutoDPI state
 * when each test ends, so no case carries them into the next. AppInitTest adds a database fixture
 * and a lock file path in the test's temporary folder. Each start is given that path and an ender
 * for other copies that fails the test if called.
 */
#include "app/shell/CAboutDlg.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/UpdateCheck.h"
#include "platform/Profile.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class AppTest : public TestEnvironment {
protected:
    // DPI factors and the AutoDPI flag are static, so they are reset here; otherwise a later test
    // would scale with this test's values.
    ~AppTest() override {
        CBrinvastelApp::SetDpiFactors(1.0f, 1.0f);
        CBrinvastelApp::ReadAutoDpiOption();
    }
    // The AutoDPI flag is held in the application after it is read, so writing the option alone
    // has no effect until ReadAutoDpiOption runs again.
    static void setAutoDpi(int on) {
        Profile::WriteInt(Profile::Settings, u"AutoDPI"_s, on);
        CBrinvastelApp::ReadAutoDpiOption();
    }
    // Remembers a window as the frame does when it closes.
    static void rememberWindow(int width, int height, int maximised,
                               const CBrinvastelApp::ScreenLayout& screens) {
        // Writes a window at (20, 10) with the given size, together with the screen layout it was
        // saved on, to SessionData.
        const std::pair<QString, int> values[] = {{u"MainWndX"_s, 20},
                                                  {u"MainWndY"_s, 10},
                                                  {u"MainWndW"_s, width},
                                                  {u"MainWndH"_s, height},
                                                  {u"MainWndMax"_s, maximised},
                                                  {u"WorkingAreaC"_s, screens.monitorCount},
                                                  {u"WorkingAreaW"_s, screens.virtualWidth},
                                                  {u"WorkingAreaH"_s, screens.virtualHeight}};
        for (const auto& [key, value] : values)
            Profile::WriteInt(Profile::SessionData, key, value);
    }
};

// Axis 1 uses the horizontal factor and axis 0 the vertical one. For example, 10 at 1.25 gives 13
// and 10 at vertical 1.5 gives 15. Axes 2 and -1, factors below 1, 0, and AutoDPI 0 all return the
// value unchanged. The small values grow more than in proportion: 3 at 1.5 gives 6.
TEST_F(AppTest, ScaleForDpiGrowsWithTheScreenAndNeverShrinks) {
    struct Case {
        int autoDpi;
        float horizontal, vertical;
        int value, axis, expected;
    } const cases[] = {
        {1, 1.25f, 1.0f, 8, 1, 10},    {1, 1.25f, 1.0f, 10, 1, 13}, {1, 1.25f, 1.0f, 100, 1, 125},
        {1, 1.5f, 1.0f, 3, 1, 6},      {1, 1.0f, 1.0f, 10, 1, 10},  {1, 0.9f, 0.9f, 10, 1, 10},
        {1, 0.9f, 0.9f, 10, 0, 10},    {0, 1.5f, 1.5f, 3, 1, 3},    {0, 1.5f, 1.5f, 3, 0, 3},
        {1, 1.25f, 1.5f, 3, 0, 6},     {1, 1.25f, 1.5f, 10, 0, 15}, {1, 1.25f, 1.25f, 10, 2, 10},
        {1, 1.25f, 1.25f, 10, -1, 10}, {1, 1.25f, 1.0f, 0, 1, 0},   {1, 2.0f, 2.0f, 7, 1, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "autoDpi " << c.autoDpi << " factors " << c.horizontal << "/"
                                        << c.vertical << " value " << c.value << " axis " << c.axis);
        // Reading the option inside the loop lets each case set its own AutoDPI value before the
        // factors apply.
        setAutoDpi(c.autoDpi);
        CBrinvastelApp::SetDpiFactors(c.horizontal, c.vertical);
        EXPECT_EQ(CBrinvastelApp::ScaleForDpi(c.value, c.axis), c.expected);
    }
}

TEST_F(AppTest, AutoDpiFlagIsOffUntilTheOptionIsRead) {
    setAutoDpi(0);
    EXPECT_EQ(CBrinvastelApp::AutoDpi(), 0);
    Profile::RemoveValue(Profile::Settings, u"AutoDPI"_s);
    CBrinvastelApp::ReadAutoDpiOption();
    // With the option absent, reading it gives 1.
    EXPECT_EQ(CBrinvastelApp::AutoDpi(), 1);
}

TEST_F(AppTest, PlacementRuleRestoresOnlyAWholeWindowOnTheSameScreens) {
    // Restoring needs a window at least 800x600, a maximised value other than 1, and the same
    // monitor count and virtual size as now. 799 or 599, maximised 1, one monitor, 1920 wide, or
    // 1200 high each refuse.
    const CBrinvastelApp::ScreenLayout screens{2, 3840, 1080};
    struct Case {
        int width, height, maximised, monitors, virtualWidth, virtualHeight;
        bool restores;
    } const cases[] = {
        {800, 600, 0, 2, 3840, 1080, true},   {799, 600, 0, 2, 3840, 1080, false},
        {800, 599, 0, 2, 3840, 1080, false},  {1200, 900, 1, 2, 3840, 1080, false},
        {1200, 900, 2, 2, 3840, 1080, true},  {1200, 900, 0, 1, 3840, 1080, false},
        {1200, 900, 0, 2, 1920, 1080, false}, {1200, 900, 0, 2, 3840, 1200, false},
        {0, 0, 0, 2, 3840, 1080, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " max " << c.maximised << " on "
                                        << c.monitors << " " << c.virtualWidth << "x" << c.virtualHeight);
        CBrinvastelApp::WindowPlacement placement;
        placement.x = 5;
        placement.y = 5;
        placement.width = c.width;
        placement.height = c.height;
        placement.maximised = c.maximised;
        placement.monitorCount = c.monitors;
        placement.virtualWidth = c.virtualWidth;
        placement.virtualHeight = c.virtualHeight;
        EXPECT_EQ(CBrinvastelApp::RestoresPlacement(placement, screens), c.restores);
    }
    // Nothing remembered yet (first start): maximised.
    EXPECT_FALSE(CBrinvastelApp::RestoresPlacement(CBrinvastelApp::ReadWindowPlacement(), screens));
}

TEST_F(AppTest, MainWindowOpensWhereItWasLeftOrMaximised) {
    const CBrinvastelApp::ScreenLayout now = CBrinvastelApp::CurrentScreenLayout();
    ASSERT_GE(now.monitorCount, 1);
    // One more monitor than the current screens is enough for the remembered layout not to match.
    const CBrinvastelApp::ScreenLayout otherScreens{now.monitorCount + 1, now.virtualWidth,
                                                    now.virtualHeight};
    struct Case {
        int width, height;
        CBrinvastelApp::ScreenLayout remembered;
        bool maximised;
    } const cases[] = {{800, 600, now, false}, {799, 600, now, true}, {800, 600, otherScreens, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        rememberWindow(c.width, c.height, 0, c.remembered);
        QMainWindow window;
        // The window must be shown either way. When restored, it sits at the remembered (20, 10)
        // with the remembered size.
        CBrinvastelApp::PlaceMainWindow(window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.isMaximized(), c.maximised);
        if (!c.maximised) {
            EXPECT_EQ(window.pos(), QPoint(20, 10));
            EXPECT_EQ(window.size(), QSize(c.width, c.height));
        }
    }
}

// With the option on, request 1 gives landscape and 0 gives portrait, while 2 and -1 keep the
// previous orientation. With the option off, every request is ignored.
TEST_F(AppTest, PrintOrientationFollowsRequestsUnlessTheOptionIsOff) {
    struct Case {
        int option, request;
        QPageLayout::Orientation before, after;
    } const cases[] = {
        {1, 1, QPageLayout::Portrait, QPageLayout::Landscape},
        {1, 0, QPageLayout::Landscape, QPageLayout::Portrait},
        {1, 2, QPageLayout::Landscape, QPageLayout::Landscape},
        {1, -1, QPageLayout::Portrait, QPageLayout::Portrait},
        {0, 1, QPageLayout::Portrait, QPageLayout::Portrait},
        {0, 0, QPageLayout::Landscape, QPageLayout::Landscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << " request " << c.request);
        SetDefaultPrintOrientation(c.before);
        Profile::WriteInt(Profile::Settings, u"AutoSetPrintOrientation"_s, c.option);
        SetPrintOrientation(c.request);
        EXPECT_EQ(DefaultPrintOrientation(), c.after);
        QPrinter printer(QPrinter::ScreenResolution);
        // The stored default is applied to a new printer, so the printer's page layout must match
        // it too.
        ApplyDefaultPrintOrientation(printer);
        EXPECT_EQ(printer.pageLayout().orientation(), c.after);
    }
    // The default orientation is shared state, so it is set back to portrait for later tests.
    SetDefaultPrintOrientation(QPageLayout::Portrait);
}

TEST_F(AppTest, AboutBoxShowsNameVersionAndLink) {
    QStringList opened;
    // The URL opener is swapped for one that only records addresses; the previous opener is put
    // back at the end.
    const UpdateCheck::UrlOpener previous =
        UpdateCheck::SetUrlOpener([&](const QUrl& url) { opened.append(url.toString()); });
    // The empty site checks the link when no address is set. The second site carries <b> to check
    // that the address is not read as markup.
    for (const QString& site : {QString(), u"https://maker.example/<b>"_s}) {
        SCOPED_TRACE(site.toStdString());
        Profile::WriteString(Profile::Settings, u"MakerSiteUrl"_s, site);
        CAboutDlg about(nullptr);
        about.show();
        ASSERT_TRUE(WaitForExposed(&about));
        EXPECT_EQ(about.windowTitle(), u"За програмата"_s);
        EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::black));
        struct Expected {
            int id;
            QString text, family;
            int pointSize;
            QColor colour;
        } const labels[] = {
            {CAboutDlg::IdTitle, u"BRINVASTEL"_s, u"Tahoma"_s, 16, Qt::white},
            {CAboutDlg::IdVersion, u" ВЕРСИЯ: 10.0.5"_s, u"Verdana"_s, 8, QColor(200, 200, 200)},
        };
        for (const Expected& e : labels) {
            const QLabel* label = about.Label(e.id);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), e.text);
            EXPECT_EQ(label->font().family(), e.family);
            EXPECT_EQ(label->font().pointSize(), e.pointSize);
            EXPECT_TRUE(label->font().bold());
            EXPECT_EQ(label->palette().color(QPalette::WindowText), e.colour);
        }
        const QLabel* icon = about.Label(CAboutDlg::IdIcon);
        // The icon is 128x128 and sits 16 pixels from the dialog's right edge and 16 from its top.
        EXPECT_EQ(icon->size(), QSize(128, 128));
        // The program's own icon, the one its window shows.
        EXPECT_EQ(icon->pixmap().toImage(), QIcon(u":/shell/program.png"_s).pixmap(128, 128).toImage());
        EXPECT_EQ(about.width() - (icon->x() + icon->width()), 16);
        EXPECT_EQ(icon->y(), 16);

        QLabel* link = about.Label(CAboutDlg::IdLink);
        EXPECT_EQ(link->text().contains(u"<b>"_s), false); // the address is text, not markup
        // The link only shows a hand cursor when there is an address to open.
        EXPECT_EQ(link->cursor().shape(), site.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        if (!site.isEmpty())
            emit link->linkActivated(u"site"_s);
        QTest::mouseClick(about.findChild<QPushButton*>(), Qt::LeftButton);
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
    // Only the non-empty case activates the link, so exactly one address is recorded.
    EXPECT_EQ(opened, QStringList{QUrl(u"https://maker.example/<b>"_s).toString()});
    UpdateCheck::SetUrlOpener(previous);
}

class AppInitTest : public DatabaseFixture {
protected:
    QString lockPath() const { return tempPath() + u"/BVGlobalMutex.lock"_s; }
};

TEST_F(AppInitTest, InitInstanceShowsTheFrameAndHoldsTheInstanceLock) {
    Profile::WriteInt(Profile::Settings, u"AutoDPI"_s, 0);
    Profile::WriteInt(Profile::Settings, u"AutoUpdateCheck"_s, 0);
    // A profile an earlier start left readable to every local user.
    const QString profile = Profile::FilePath();
    const QString profileFolder = QFileInfo(profile).absolutePath();
    // The profile and its folder are opened to group and others first, so the start has
    // permissions to tighten.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(
        QFile::setPermissions(profileFolder, everyone | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(profile, everyone));
    {
        CBrinvastelApp app;
        app.SetInstanceLockPath(lockPath());
        // Any call to the ender fails the test, because nothing else holds the lock here.
        app.SetOtherCopiesEnder([] { ADD_FAILURE() << "no other copy runs"; });
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(app.MainFrame(), nullptr);
        ASSERT_NE(app.Document(), nullptr);
        EXPECT_TRUE(app.MainFrame()->isVisible());
        EXPECT_TRUE(app.MainFrame()->isMaximized()); // nothing remembered yet
        EXPECT_EQ(CBrinvastelApp::AutoDpi(), 0);
        // A logout, a closed terminal and Ctrl+C in it are answered by the program (a write into a
        // file itself ends first).
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            // sigaction with a null new action only reads the current one. A handler other than
            // SIG_DFL shows the program has installed its own for each signal.
            struct sigaction answer {};
            ASSERT_EQ(::sigaction(signal, nullptr, &answer), 0);
            EXPECT_NE(answer.sa_handler, SIG_DFL) << signal;
        }
        // The start has made it the user's alone.
        EXPECT_EQ(QFile::permissions(profileFolder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        EXPECT_EQ(QFile::permissions(profile),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        // A second start while this copy runs: asked, and No ends it without a window.
        recorder().pushAnswer(mb::IdNo);
        CBrinvastelApp second;
        second.SetInstanceLockPath(lockPath());
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.ExitCode(), 0);
        EXPECT_EQ(second.MainFrame(), nullptr);
        EXPECT_EQ(second.Document(), nullptr);
        EXPECT_EQ(
            recorder().last().text,
            u"Вече има стартирано едно копие на програмата. Желаете ли да го затворите и да заредите ново?"_s);
    }
    // The lock goes with the program.
    SingleInstance later(lockPath());
    EXPECT_EQ(later.TryAcquire(), SingleInstance::Result::Acquired);
}

// The profile has a second name, so it is written into itself; a write killed half way leaves it torn.
// The start puts its earlier content back before it reads any option from it.
TEST_F(AppInitTest, AProfileLeftTornByAKilledWriteIsPutBackBeforeTheStartReadsIt) {
    Profile::WriteInt(Profile::Settings, u"AutoDPI"_s, 0);
    Profile::WriteInt(Profile::Settings, u"AutoUpdateCheck"_s, 0);
    const QString profile = Profile::FilePath();
    const QString secondName = tempPath() + u"/настройки.ini"_s;
    // A hard link gives the profile a second name, so writes to the file must change its contents
    // in place for both names to see them.
    ASSERT_EQ(::link(QFile::encodeName(profile).constData(), QFile::encodeName(secondName).constData()), 0);
    QFile earlierFile(profile);
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    const QByteArray earlier = earlierFile.readAll();
    earlierFile.close();

    QProcess probe;
    probe.setProgram(QCoreApplication::applicationDirPath() + u"/whole_file_kill_probe"_s);
    // The probe writes into the profile and prints ready when it is part way through; it is killed
    // at that point.
    probe.setArguments({appDataFolder(), profile, u"last"_s});
    probe.start();
    ASSERT_TRUE(probe.waitForStarted(Waiting::HangGuardMs));
    // Reads in 10 ms slices and also stops if the probe exits, so the wait cannot hang. The check
    // that follows then tells the two cases apart.
    ASSERT_TRUE(WaitUntil([&] {
        probe.waitForReadyRead(10);
        return probe.readAllStandardOutput().contains("ready") || probe.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(probe.state(), QProcess::Running);
    probe.kill();
    ASSERT_TRUE(probe.waitForFinished(Waiting::HangGuardMs));
    QFile torn(profile);
    ASSERT_TRUE(torn.open(QIODevice::ReadOnly));
    // If the bytes still match, the kill came before the write began and the test would prove
    // nothing.
    ASSERT_NE(torn.readAll(), earlier) << "killed before the profile itself was written";
    torn.close();

    CBrinvastelApp app;
    app.SetInstanceLockPath(lockPath());
    app.SetOtherCopiesEnder([] { ADD_FAILURE() << "no other copy runs"; });
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(CBrinvastelApp::AutoDpi(), 0) << "the option was read from the torn profile";
    // GetInt defaults to 1 here, so reading 0 shows the value came from the repaired profile.
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"AutoUpdateCheck"_s, 1), 0);
    QFile second(secondName);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const QByteArray shown = second.readAll();
    // The second name sees the repaired content, so it was written back into the same file rather
    // than into a replacement.
    EXPECT_TRUE(shown.contains("AutoDPI=\"0\"")) << shown.toStdString();
}

TEST_F(AppInitTest, InstanceLockThatCannotBeMadeIsToldAndTheProgramEndsWithCodeOne) {
    // A link in the lock file's place is not followed.
    ASSERT_TRUE(QFile::link(tempPath() + u"/elsewhere.lock"_s, lockPath()));
    CBrinvastelApp app;
    app.SetInstanceLockPath(lockPath());
    app.SetOtherCopiesEnder([] { ADD_FAILURE() << "no other copy runs"; });

    EXPECT_FALSE(app.InitInstance());

    // A failure to make the lock ends the start with exit code 1, builds no frame or document, and
    // shows one error box naming the lock path.
    EXPECT_EQ(app.ExitCode(), 1);
    EXPECT_EQ(app.MainFrame(), nullptr);
    EXPECT_EQ(app.Document(), nullptr);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_TRUE(recorder().last().text.startsWith(
        u"Програмата не може да бъде стартирана, тъй като не успя да създаде файла "_s + lockPath()));
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
}

} // namespace
