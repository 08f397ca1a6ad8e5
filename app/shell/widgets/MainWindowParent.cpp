/*
 * Scans the top-level widgets and returns the first one that is a QMainWindow, or null when none
 * is.
 */
#include "app/shell/widgets/MainWindowParent.h"

#include <QApplication>
#include <QMainWindow>

QWidget* MainWindowParent() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(window))
            return main;
    return nullptr;
}
