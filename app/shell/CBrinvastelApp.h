#pragma once

#include "app/shell/ShellModules.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class CBrinvastelDoc;
class CMainFrame;
class SingleInstance;
class QWidget;

// The program's application object: makes sure one copy runs per user, creates the document,
// the main frame and the home view, and places the main window where the operator left it.
// It also owns the screen's DPI factors and the scaling every window uses to size its controls.
class CBrinvastelApp {
public:
    // Where the main window was at the last exit ("SessionData") and the screens of that time.
    struct WindowPlacement {
        int x = 0, y = 0, width = 0, height = 0;
        int maximised = 1;
        int monitorCount = 1, virtualWidth = 1, virtualHeight = 1;
    };
    // The screens now: number of monitors and the virtual screen's size.
    struct ScreenLayout {
        int monitorCount = 0, virtualWidth = 0, virtualHeight = 0;
    };

    explicit CBrinvastelApp(ShellModules modules = {});
    ~CBrinvastelApp();
    CBrinvastelApp(const CBrinvastelApp&) = delete;
    CBrinvastelApp& operator=(const CBrinvastelApp&) = delete;

    // The start-up sequence: single instance, document, frame, home view, window placement.
    // False ends the program before any window is shown.
    bool InitInstance();
    // The program's exit code after InitInstance answered false: 1 when the instance lock could not
    // be made, else 0 (the operator left the running copy alone, or the start was given up).
    int ExitCode() const { return m_exitCode; }
    // The frame made by InitInstance (null before it or after a failed start).
    CMainFrame* MainFrame() const;
    // The document made by InitInstance (null before it).
    CBrinvastelDoc* Document() const { return m_doc.get(); }

    // Tests: the lock file standing for the program-wide instance lock (default: DefaultLockPath of
    // SingleInstance) and what ends the other copies (default: the user's other "brinvastel"
    // processes).
    void SetInstanceLockPath(const QString& path) { m_lockPath = path; }
    void SetOtherCopiesEnder(std::function<void()> ender) { m_endOtherCopies = std::move(ender); }
    // Tests: the wait before the lock is tried again after ending the other copies (1000 ms).
    void SetRetryDelay(int milliseconds) { m_retryDelayMs = milliseconds; }

    // Stores the screen's logical pixels per inch / 96, across and down (the home view does).
    static void SetDpiFactors(float horizontal, float vertical);
    // A size in pixels scaled for the screen: axis 1 across, 0 down, any other axis unchanged;
    // never shrinks; unchanged while the AutoDPI flag is 0.
    static int ScaleForDpi(int value, int axis);
    // The AutoDPI flag: 0 until InitInstance (or ReadAutoDpiOption) reads "AutoDPI".
    static int AutoDpi();
    // Reads "AutoDPI" (section "Settings", default 1) into the AutoDPI flag.
    static void ReadAutoDpiOption();

    // The remembered placement of the main window ("SessionData").
    static WindowPlacement ReadWindowPlacement();
    // The screens as the windowing system reports them now.
    static ScreenLayout CurrentScreenLayout();
    // True when the window goes back to its remembered rectangle (not maximised, at least
    // 800 x 600, same screens); false when it opens maximised.
    static bool RestoresPlacement(const WindowPlacement& placement, const ScreenLayout& screens);
    // Shows the window by the rule of RestoresPlacement.
    static void PlaceMainWindow(QWidget& window);

    // Command 57664: the about box, modally.
    static void OnAppAbout(QWidget* parent);
    // Command 57606: the printer set-up dialog for the program's printouts.
    static void OnFilePrintSetup(QWidget* parent);

private:
    ShellModules m_modules;
    QString m_lockPath;
    std::function<void()> m_endOtherCopies;
    int m_retryDelayMs = 1000;
    int m_exitCode = 0;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<CBrinvastelDoc> m_doc;
    QPointer<CMainFrame> m_frame; // deleted here unless it went first
};
