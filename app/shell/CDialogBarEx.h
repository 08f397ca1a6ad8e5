#pragma once

#include <QWidget>

// A bar of controls under the toolbars that sets its controls up once it exists: its creation
// queues the set-up, so that a derived bar's InitBarControls runs on a fully built object.
class CDialogBarEx : public QWidget {
    Q_OBJECT
public:
    explicit CDialogBarEx(QWidget* parent = nullptr);

protected:
    // Sets up the bar's controls once, after creation; nothing here.
    virtual void InitBarControls() {}
};
