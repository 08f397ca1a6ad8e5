// How the frame closes: the shown document's unsaved data, the question, the checks of the items
// register and of a running backup, and the window remembered for the next start; the close box of
// a module view leads home.

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UiWait.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CModuleView.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_closeDecided || AskClose(event->spontaneous()))
        event->accept();
    else
        event->ignore();
}

bool CMainFrame::AskClose(bool fromOutside) {
    // A close asked while the window waits (the close box is no input the wait could drop) comes
    // after the handler that waits: its view is still at work. One such close is enough.
    if (UiWait::IsWaiting()) {
        if (!m_closeAfterWait) {
            m_closeAfterWait = true;
            UiWait::AfterWait(this, [this, fromOutside] {
                m_closeAfterWait = false;
                if (!AskClose(fromOutside))
                    return;
                m_closeDecided = true;
                close();
                m_closeDecided = false;
            });
        }
        return false;
    }
    // The window's close box (a close from outside the program) in a module view goes home.
    CModuleView* view = ActiveView();
    if (fromOutside && view != nullptr && view->ViewId() != HomeViewId) {
        if (LeaveWorkersOf(view))
            SwitchView(HomeViewId);
        return false;
    }
    // However the end was asked, the document shown is left as a switch leaves it: what the
    // operator typed into it goes only with his word, asked before the question of the end. His No
    // keeps the program with the document as it was.
    if (!MayLeaveShownDocument() || !ConfirmClose())
        return false;
    RememberWindow();
    return true;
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
