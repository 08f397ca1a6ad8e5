// "Потребители и права за достъп": an operator who is not an administrator may open the users
// dialog only after an administrator logs in for it; the operator's own session comes back after.

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/shell/CLoginDlg.h"
#include "app/shell/CMainFrame.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QDialog>
#include <optional>

using namespace Qt::StringLiterals;

void CMainFrame::OnUsers() {
    // The operator whose session an administrator's login borrows for this command.
    std::optional<st_user> borrowedFrom;
    if (!(m_doc.GetCurrentUser().is_admin == 1 && CBrinvastelDoc::GetUseAccounts() == 1)) {
        const st_user operatorUser = m_doc.GetCurrentUser();
        const QString operatorName = operatorUser.username;
        CLoginDlg login(&m_doc, this, 1);
        if (login.exec() != QDialog::Accepted)
            return;
        if (m_doc.GetCurrentUser().is_admin != 1) {
            m_doc.RestoreSessionUser(operatorUser);
            ShowMessageBox(u"Не сте се оторизирали с администраторски акаунт.\nДостъпът Ви е отказан!"_s,
                           mb::Ok | mb::IconError);
            return;
        }
        // The next start offers the operator's name again, not the administrator's.
        Profile::WriteString(Profile::SessionData, OptionKeys::kLastLoginID, operatorName);
        ShowUserInStatusBar();
        borrowedFrom = operatorUser;
    }
    SwitchView(1);
    RunModuleDialog(m_modules.users, u"Потребители и права за достъп"_s);
    if (borrowedFrom) {
        m_doc.RestoreSessionUser(*borrowedFrom);
        ShowUserInStatusBar();
    }
}
