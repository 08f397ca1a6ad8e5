// How the frame closes: the question, the checks of the items register and of a running backup,
// and the window remembered for the next start; the close box of a module view leads home.

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CModuleView.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The window's close box (a close from outside the program) in a module view goes home.
    CModuleView* view = ActiveView();
    if (event->spontaneous() && view != nullptr && view->ViewId() != HomeViewId) {
        event->ignore();
        if (LeaveWorkersOf(view))
            SwitchView(HomeViewId);
        return;
    }
    if (!ConfirmClose()) {
        event->ignore();
        return;
    }
    RememberWindow();
    event->accept();
}

bool CMainFrame::ConfirmClose() {
    if (ShowMessageBox(u"Изход от "_s + u"Brinvastel"_s + u"?"_s, mb::YesNo | mb::IconQuestion, u"Изход"_s) !=
        mb::IdYes)
        return false;
    // A register that is reloading refuses silently; its running workers are stopped.
    if (CModuleView* view = ActiveView(); view != nullptr && !LeaveWorkersOf(view))
        return false;
    if (m_doc.IsBackupRunning() == 1 && m_doc.AskCancelBackupJob() == 0)
        return false;
    return true;
}

void CMainFrame::RememberWindow() {
    const CBrinvastelApp::ScreenLayout screens = CBrinvastelApp::CurrentScreenLayout();
    const QString& section = Profile::SessionData;
    Profile::WriteInt(section, u"WorkingAreaC"_s, screens.monitorCount);
    Profile::WriteInt(section, u"WorkingAreaW"_s, screens.virtualWidth);
    Profile::WriteInt(section, u"WorkingAreaH"_s, screens.virtualHeight);
    // Position and size as the next start puts them back (move, then resize).
    Profile::WriteInt(section, u"MainWndX"_s, pos().x());
    Profile::WriteInt(section, u"MainWndY"_s, pos().y());
    Profile::WriteInt(section, u"MainWndW"_s, width());
    Profile::WriteInt(section, u"MainWndH"_s, height());
    Profile::WriteInt(section, u"MainWndMax"_s, isMaximized() ? 1 : 0);
}
