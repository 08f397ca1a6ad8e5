#pragma once

#include <QWidget>

class QPushButton;

class CBrinvastelDoc;
class IViewHost;

// A full-window view of one module inside the main frame. The frame shows one at a time; the
// view switcher builds it afresh on every switch and destroys the one it replaces.
class CModuleView : public QWidget {
    Q_OBJECT
public:
    CModuleView(CBrinvastelDoc& doc, IViewHost& host, int viewId, QWidget* parent);
    // A view that is going answers no signal of its own widgets (SilenceChildSignals).
    ~CModuleView() override;

    // The id under which the view switcher knows this view.
    int ViewId() const { return m_viewId; }

    // Runs once after creation, before the view is shown.
    virtual void OnInitialUpdate() {}
    // The active view gets each command first: true when it handled it. The base handles the
    // back command (F10) by switching to the home view.
    virtual bool HandleCommand(int commandId);
    // True when leaving the view would lose data the operator entered (the view combines its own
    // document and modified flags); the switcher then asks before switching.
    virtual bool HasUnsavedData() const { return false; }
    // True while the view is busy with a calculation that a switch must wait for.
    virtual bool IsBusy() const { return false; }
    // Background loaders of a register: a reload in progress refuses a switch or close silently;
    // running workers are stopped before the view goes.
    virtual bool IsReloadInProgress() const { return false; }
    virtual bool AreWorkersRunning() const { return false; }
    virtual void StopWorkers() {}

    // The control of the view named by its id (buttons, boxes and lists carry their id as their
    // object name); null when there is none.
    QWidget* Control(int id) const;

protected:
    // A push button of the view that runs `id` through HandleCommand when clicked, or when Space or
    // Enter is pressed on it. Tab reaches it (its focus frame shows where the keyboard is); a mouse
    // click leaves the keyboard with the view's lists and boxes. It is found by its id.
    QPushButton* AddButton(int id, const QString& text);

    CBrinvastelDoc& m_doc;
    IViewHost& m_host;

private:
    int m_viewId;
};
