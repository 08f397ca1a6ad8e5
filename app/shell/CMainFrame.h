#pragma once

#include <QMainWindow>

// The program's main window: toolbars, the dialog bar, the status bar and the current view.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
};
