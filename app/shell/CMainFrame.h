#pragma once

#include "app/shell/IViewHost.h"
#include "app/shell/ShellModules.h"

#include <QMainWindow>
#include <QPointer>

class CBrinvastelDoc;
class CModuleView;

// The program's only top-level window: the module and small toolbars, the dialog bar with the
// active store, the status bar with its progress display, and one full-window view in between.
// Menu, toolbar and accelerator commands arrive at OnCommand; the active view sees each first.
class CMainFrame : public QMainWindow, public IViewHost {
    Q_OBJECT
public:
    CMainFrame(CBrinvastelDoc& doc, ShellModules modules, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CBrinvastelDoc& Document() { return m_doc; }
    const ShellModules& Modules() const { return m_modules; }
    // Routes one command: the active view first, then the frame's own handlers.
    void OnCommand(int commandId);

    // Sets the small toolbar's third button: "Изход" on the home view, "Назад" in a module view.
    void SetBackButton(bool homeViewActive);
    // Loads the dialog bar's store list when not loaded yet, or again with force 1.
    void RefreshStoreList(int force);
    // The document has opened a database (another one after a switch or a restore): the bars show
    // what the session now takes from it.
    void OnDatabaseOpened();
    // Status-bar pane 2: the current user's name and the database file path.
    void ShowUserInStatusBar();
    // Empties the module toolbar and fills it again by the enabled modules (a settings page calls
    // it after storing new module options).
    void RebuildModuleToolbar();
    // The bar under the toolbars with the active-store list and the new-version notice.
    class MainViewDialogBar* DialogBar() const {
        return m_dialogBar;
    }
    // The progress of a backup or restore job in status-bar pane 0 (codes of JobProgress.h);
    // other codes change nothing.
    void OnJobProgress(int code, qint64 number, const QString& text);
    // A restore's progress, shown as a job's; its end, whether it succeeded or failed, leaves the
    // status bar idle as a backup's end does.
    void OnRestoreProgress(int code, qint64 number, const QString& text);

    // Makes the view with this id the active one (guards: busy views, unsaved data, firm data).
    int SwitchView(int viewId) override;
    void SetStatusPaneText(int pane, const QString& text) override;
    // The view shown now; null only before the first switch.
    CModuleView* ActiveView() const;
    // Goes home before a command that the open document must not stay beside (the purge, the
    // restore, the deletion of documents of the open document's kind): true only when the home view
    // is now shown. False when the operator keeps his unsaved document (or the view may not be
    // left): the command then does not go on.
    bool LeaveForHome();
    // The module commands (rights test, then the switch): true when commandId is one of them.
    bool HandleModuleCommand(int commandId);
    // The administrative commands: true when commandId is one of them.
    bool HandleAdminCommand(int commandId);
    // The pause of one round of the wait for a busy view (100 ms; tests shorten it).
    void SetBusyWaitRoundMs(int milliseconds) { m_busyWaitRoundMs = milliseconds; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CBrinvastelDoc& m_doc;
    ShellModules m_modules;

    void CreateMainMenu();
    void CreateAccelerators();
    void CreateToolbars();
    void CreateDialogBar();
    void CreateStatusBar();
    // A menu item that sends its command to OnCommand.
    class QAction* AddCommand(class QMenu* menu, int commandId, const QString& text);
    // A toolbar button with its image and text that sends its command to OnCommand.
    class QAction* AddToolbarButton(class QToolBar* bar, int commandId, int image, const QString& text);
    // The commands the frame handles itself: true when commandId is one of them.
    bool HandleFrameCommand(int commandId);
    // The popups of toolbar buttons 148 and 178, shown under their button.
    void ShowToolbarPopup(int commandId);
    // The reports menu, and the menu of the modules that have no button of their own.
    class QMenu* BuildMoreOperationsMenu(QWidget* parent);
    void StartCalculator();
    // The close sequence, from the window's close box (fromOutside) or the program: true when the
    // window closes now. Asked during a wait, it is done after the wait (UiWait::AfterWait).
    bool AskClose(bool fromOutside);
    // The close sequence's question and checks: true when the window may close.
    bool ConfirmClose();
    // Writes the window's rectangle and the screens' layout to "SessionData".
    void RememberWindow();

    class QToolBar* m_moduleToolbar = nullptr;
    class QToolBar* m_smallToolbar = nullptr;
    class QToolBar* m_dialogBarBand = nullptr;
    class MainViewDialogBar* m_dialogBar = nullptr;
    class QAction* m_backButton = nullptr;
    class QMenu* m_reportsMenu = nullptr;
    // Status-bar panes 0 to 5; pane 0 also hosts the progress bar while a job runs.
    QList<class QLabel*> m_panes;
    class QProgressBar* m_progress = nullptr;
    // The data layer's wait box, shown over this window (owned).
    class WaitBoxIndicator* m_waitIndicator = nullptr;

    // The guards of SwitchView, in the order they run: each answers false to refuse the switch.
    void FocusIntoView(CModuleView* view);
    bool LeaveWorkersOf(CModuleView* view);
    bool WaitWhileBusy(CModuleView* view);
    // Asked before the view shown goes, whether for another view, for the program's end or for
    // another database: true when it holds nothing unsaved or the operator gives that up (the
    // unsaved-data question); false keeps it as it is.
    bool MayLeaveShownDocument();
    bool EnsureFirmData(int viewId);
    // The view of the id from its factory, or the placeholder when the module is not in this build.
    CModuleView* CreateView(int viewId);

    // One row of the module commands: the rights test, then the switch.
    void RunModuleCommand(const struct ModuleCommand& command);
    // Asks once which document a sale makes by default ("DefaultSellOp" still -1).
    void AskDefaultSellDocument();

    // Runs one modal dialog of another subsystem, or tells that it is not in this build (menuText).
    int RunModuleDialog(const ModalDialog& dialog, const QString& menuText);
    void OnUsers();
    void OnDataPurge();
    void OnBackup();
    void OnRestore();
    void OnDatabaseCheck();
    void OnStartupWizard();
    void OnIdentifierCheck();

    int m_busyWaitRoundMs = 100;
    // A switch in progress refuses another one started from the events it pumps.
    bool m_switching = false;
    // A close or a switch asked during a wait waits for its end (one of each).
    bool m_closeAfterWait = false;
    bool m_switchAfterWait = false;
    int m_viewAfterWait = 0;
    // A close decided after a wait closes the window without asking again.
    bool m_closeDecided = false;
};
