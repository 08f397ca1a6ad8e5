#pragma once

#include "app/shell/CModuleView.h"
#include "app/shell/ShellModules.h"

#include <QImage>
#include <QPointer>
#include <QTimer>

class MainViewDialogBar;
class QLabel;

// The home view: the product's name, its version, the program icon and the background picture.
// It fills the main frame while no module is open and is built again at every return to it. Its
// first update carries the program's start-up sequence once per session.
class CBrinvastelView : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdHome = 1;

    CBrinvastelView(CBrinvastelDoc& doc, IViewHost& host, const ShellModules& modules,
                    MainViewDialogBar* dialogBar, QWidget* parent);

    // The labels, the window title and the DPI factors; once per session the start-up sequence,
    // the backup offer 500 ms later and the store list's load.
    void OnInitialUpdate() override;
    // The home view handles no command: the back command here is the frame's close.
    bool HandleCommand(int) override { return false; }

    // True when the background picture was loaded (else the background is white).
    bool HasBackgroundPicture() const { return !m_background.isNull(); }
    // True while the one-time backup offer is pending.
    bool IsBackupOfferPending() const { return m_backupTimer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A view that the switcher takes away offers no backup any more.
    void hideEvent(QHideEvent* event) override;

private:
    // "background.jpg" of the program's folder and the program icon.
    void LoadPictures();
    void OfferBackup();

    const ShellModules& m_modules;
    QPointer<MainViewDialogBar> m_dialogBar;
    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
    QImage m_background;
    QImage m_icon;
    // The background scaled to the view's size, made again when the size changes.
    QImage m_scaled;
    // Set at the end of every first update: the pictures are (re)loaded at the next resize.
    bool m_pictureLoadFlag = false;
    // Fires once to offer a backup.
    QTimer m_backupTimer;
};
