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

    // BEGIN FRAME
    // Sets the small toolbar's third button: "Изход" on the home view, "Назад" in a module view.
    void SetBackButton(bool homeViewActive);
    // Loads the dialog bar's store list when not loaded yet, or again with force 1.
    void RefreshStoreList(int force);
    // Status-bar pane 2: the current user's name and the database file path.
    void ShowUserInStatusBar();
    // END FRAME

    // BEGIN COMMANDS
    // Makes the view with this id the active one (guards: busy views, unsaved data, firm data).
    int SwitchView(int viewId) override;
    // The view shown now; null only before the first switch.
    CModuleView* ActiveView() const;
    // The module commands (rights test, then the switch): true when commandId is one of them.
    bool HandleModuleCommand(int commandId);
    // The administrative commands: true when commandId is one of them.
    bool HandleAdminCommand(int commandId);
    // END COMMANDS

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CBrinvastelDoc& m_doc;
    ShellModules m_modules;

    // BEGIN FRAME MEMBERS
    // END FRAME MEMBERS

    // BEGIN COMMANDS MEMBERS
    // END COMMANDS MEMBERS
};
