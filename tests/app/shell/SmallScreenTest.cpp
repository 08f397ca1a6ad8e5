// The program on a small laptop's screen, 1024 by 600 pixels: every window (the frame with each of
// its views, and every dialog, picker, card, report and the wizard) asks the window manager for no
// more than the screen has room for, opens whole on it, and Tab brings each control it reaches
// into view. Every test of this program runs on that screen.

#include "helperfunc/TextConversion.h"
#include "tests/app/shell/ProgramWindowWalk.h"
#include "tests/app/shell/TabWalk.h"
#include "tests/support/ControlInView.h"
#include "tests/support/TestScreen.h"

#include <QScreen>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const TestScreen smallLaptop(1024, 600);

// The room for a window's own area on that screen: a window manager's title bar and borders take
// up to 40 pixels of its height and 8 of its width.
constexpr QSize Room(1024 - 8, 600 - 40);

// The firm's lists hold a long name each (an employee, a transporter, a store): a list of names
// keeps a width of its own, it does not make its window wider than the screen.
class SmallScreenTest : public ProgramWindowWalk {
protected:
    SmallScreenTest() {
        const QString longName = u"Име, по-дълго от всеки ред на прозорец на малкия екран на лаптопа"_s;
        exec(ToAnsi(u"INSERT INTO personnel (full_name) VALUES ('%1');"_s.arg(longName)));
        exec(ToAnsi(u"INSERT INTO transporters VALUES ('%1');"_s.arg(longName)));
        TestStore(4, longName).Insert(db());
    }
};

QString SizeText(QSize size) {
    return u"%1 x %2"_s.arg(size.width()).arg(size.height());
}

// The least size the window asks the window manager for.
QSize LeastSize(const QWidget* window) {
    return window->minimumSize().expandedTo(window->minimumSizeHint());
}

TEST_F(SmallScreenTest, EveryWindowFitsTheScreenAndTabBringsEachControlIntoView) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 600));
    QStringList faults;
    std::set<QString> windows;
    const int visited = WalkEveryWindow([&faults, &windows](QWidget* root, const QString& where) {
        QWidget* window = root->window();
        windows.insert(QString::fromLatin1(window->metaObject()->className()));
        const QSize least = LeastSize(window);
        if (least.width() > Room.width() || least.height() > Room.height())
            faults.append(where + u": asks at least "_s + SizeText(least));
        // A maximised window is the window manager's to fit.
        if (!window->isMaximized() && (window->width() > Room.width() || window->height() > Room.height()))
            faults.append(where + u": opens "_s + SizeText(window->size()));
        // As the operator finds the window: laid out, painted and holding the keyboard.
        QCoreApplication::processEvents();
        if (!WaitUntil([window] {
                // A menu left open holds the keyboard until it goes, as Esc would close it.
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                if (QApplication::activeWindow() == window)
                    return true;
                // The platform may have given the window the keyboard while a menu was open, which
                // the application did not follow: it follows it now, as the operator's click would.
                if (QGuiApplication::focusWindow() == window->windowHandle())
                    QApplication::setActiveWindow(window);
                else
                    window->activateWindow();
                return QApplication::activeWindow() == window;
            }))
            faults.append(where + u": never takes the keyboard"_s);
        QStringList stuck;
        const QList<QWidget*> stops = TabWalk(root, &stuck, [&](QWidget* control) {
            if (!ControlInView(control))
                faults.append(where + u": Tab does not bring into view "_s + Describe(control));
        });
        for (const QString& fault : stuck)
            faults.append(where + u": "_s + fault);
        for (QWidget* control : KeyboardControls(root))
            if (!stops.contains(control) && !IsOtherChoice(control))
                faults.append(where + u": Tab never reaches "_s + Describe(control));
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_GE(visited, 60);
    // The frame, the settings sheet, the wizard, the pickers, the cards and the purge were among them.
    for (const char* name : {"CMainFrame", "CFilterSellReportDlg", "CSettingsDlg", "StartupWizard",
                             "CNomenclatureSelectionDlg", "CContragentSelectionDlg", "CNewContragentDlg",
                             "CNewStockDlg", "CUsersDlg", "CPeriodFinalizationDlg"})
        EXPECT_TRUE(windows.count(QString::fromLatin1(name)) == 1) << name;
}

} // namespace
