#include "app/shell/CBrinvastelApp.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/JobLeftovers.h"
#include "app/data/OptionKeys.h"
#include "app/shell/CAboutDlg.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/widgets/ColumnWidths.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "app/shell/widgets/ProgramStyle.h"
#include "helperfunc/SystemHelpers.h"
#include "platform/EndingSignals.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The application's screen settings: written on the user-interface thread only.
int g_autoDpi = 0;
float g_horizontalFactor = 1.0f;
float g_verticalFactor = 1.0f;

constexpr int MinimumRestoredWidth = 800;
constexpr int MinimumRestoredHeight = 600;
// The executable file name of the program's copies that start-up ends.
constexpr QStringView ProgramFileName = u"brinvastel";

int SessionInt(const QString& key, int defaultValue) {
    return Profile::GetInt(Profile::SessionData, key, defaultValue);
}

} // namespace

CBrinvastelApp::CBrinvastelApp(ShellModules modules) : m_modules(std::move(modules)) {}

CBrinvastelApp::~CBrinvastelApp() {
    // The frame and its views use the document: they go first.
    delete m_frame.data();
}

CMainFrame* CBrinvastelApp::MainFrame() const {
    return m_frame.data();
}

bool CBrinvastelApp::InitInstance() {
    m_instance = std::make_unique<SingleInstance>(m_lockPath.isEmpty() ? SingleInstance::DefaultLockPath()
                                                                       : m_lockPath);
    const std::function<void()> endOthers = m_endOtherCopies ? m_endOtherCopies : [] {
        KillRogueProcess(static_cast<unsigned long>(getpid()), ProgramFileName.toString());
    };
    if (!m_instance->AcquireOrAsk(endOthers, m_retryDelayMs)) {
        m_exitCode = m_instance->FailureError() != 0 ? 1 : 0;
        return false;
    }

    // A logout or a closed terminal ends the program at once, but never in the middle of a write
    // into a file itself.
    EndingSignals::Install();
    // A file a killed writer left half-written (the profile among them) gets its earlier content
    // back before anything reads it.
    JobLeftovers::ActOnUnfinishedFiles();

    // Every option lives under the maker's name and the program's name.
    QCoreApplication::setOrganizationName(u"Orlemund Software Solutions"_s);
    QCoreApplication::setApplicationName(u"Brinvastel"_s);
    // The profile holds the last login name and remembered people's names: one left readable to
    // others by an earlier start is narrowed before anything is read from it.
    Profile::MakePrivate();
    ReadAutoDpiOption();
    // The operator works by keys: the focused control must always show where the keyboard is, Tab
    // must follow the screen and a list must show the row its keys act on.
    ProgramStyle::Install();
    KeyboardConventions::Install();

    m_doc = std::make_unique<CBrinvastelDoc>();
    m_frame = new CMainFrame(*m_doc, m_modules);
    // The home view's first update carries the start-up sequence (database, update check, backup
    // offer); it may end the program before the window shows.
    m_frame->SwitchView(HomeViewId);
    if (m_frame.isNull())
        return false;
    PlaceMainWindow(*m_frame);
    return true;
}

void CBrinvastelApp::SetDpiFactors(float horizontal, float vertical) {
    g_horizontalFactor = horizontal;
    g_verticalFactor = vertical;
}

int CBrinvastelApp::ScaleForDpi(int value, int axis) {
    if (g_autoDpi == 0 || (axis != 0 && axis != 1))
        return value;
    // The same rule as the list widths: grow with the screen, never shrink.
    return ScaleByFactor(value, axis == 1 ? g_horizontalFactor : g_verticalFactor);
}

int CBrinvastelApp::AutoDpi() {
    return g_autoDpi;
}

void CBrinvastelApp::ReadAutoDpiOption() {
    g_autoDpi = Profile::GetInt(Profile::Settings, OptionKeys::kAutoDPI.key, OptionKeys::kAutoDPI.fallback);
}

CBrinvastelApp::WindowPlacement CBrinvastelApp::ReadWindowPlacement() {
    WindowPlacement placement;
    placement.x = SessionInt(u"MainWndX"_s, 0);
    placement.y = SessionInt(u"MainWndY"_s, 0);
    placement.width = SessionInt(u"MainWndW"_s, 0);
    placement.height = SessionInt(u"MainWndH"_s, 0);
    placement.maximised = SessionInt(u"MainWndMax"_s, 1);
    placement.monitorCount = SessionInt(u"WorkingAreaC"_s, 1);
    placement.virtualWidth = SessionInt(u"WorkingAreaW"_s, 1);
    placement.virtualHeight = SessionInt(u"WorkingAreaH"_s, 1);
    return placement;
}

CBrinvastelApp::ScreenLayout CBrinvastelApp::CurrentScreenLayout() {
    ScreenLayout layout;
    const QList<QScreen*> screens = QGuiApplication::screens();
    layout.monitorCount = int(screens.size());
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        // The bounding rectangle of every monitor of the desktop.
        const QSize size = primary->virtualSize();
        layout.virtualWidth = size.width();
        layout.virtualHeight = size.height();
    }
    return layout;
}

bool CBrinvastelApp::RestoresPlacement(const WindowPlacement& placement, const ScreenLayout& screens) {
    // A window remembered on other monitors could open where no monitor is: maximised is safe.
    return placement.maximised != 1 && placement.width >= MinimumRestoredWidth &&
           placement.height >= MinimumRestoredHeight && placement.monitorCount == screens.monitorCount &&
           placement.virtualWidth == screens.virtualWidth && placement.virtualHeight == screens.virtualHeight;
}

void CBrinvastelApp::PlaceMainWindow(QWidget& window) {
    const WindowPlacement placement = ReadWindowPlacement();
    if (RestoresPlacement(placement, CurrentScreenLayout())) {
        window.move(placement.x, placement.y);
        window.resize(placement.width, placement.height);
        window.showNormal();
    } else {
        // Without a window manager a maximise request changes nothing: the screen's free area
        // is given first, so the window fills it either way.
        if (const QScreen* screen = window.screen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    }
}

void CBrinvastelApp::OnAppAbout(QWidget* parent) {
    CAboutDlg dialog(parent);
    dialog.exec();
}

void CBrinvastelApp::OnFilePrintSetup(QWidget* parent) {
    QPrinter printer;
    ProgramPrinter::Apply(printer);
    ApplyDefaultPrintOrientation(printer);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        SetDefaultPrintOrientation(printer.pageLayout().orientation());
}
