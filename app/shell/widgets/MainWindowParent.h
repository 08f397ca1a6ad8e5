#pragma once

class QWidget;

// The program's main window, the parent of the shared dialogs; null while there is none (tests,
// start-up). The widgets here cannot know the main frame's class, so they look for the main window
// among the top-level windows.
QWidget* MainWindowParent();
