// The administrative commands of the frame: the dialogs of the firm's master data, the data purge,
// backup and restore, the startup wizard and the identifier check. Users, the database check and the
// document deletion commands have files of their own.

#include "app/data/BackupRestoreDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_backup_job.h"
#include "app/data/records/st_restore_job.h"
#include "app/data/records/st_startup_wizard_answers.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CommandIds.h"
#include "app/shell/DocumentRemovalCommands.h"
#include "app/shell/IdentifierCheck.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "platform/MessageBox.h"
#include "platform/ProgramExit.h"

#include <QDialog>
#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Marks rows whose dialog is a ShellModules member. The mode is read only when that member pointer
// is null.
constexpr int NoMode = -1;
// A command without a rights test.
constexpr std::nullopt_t NoRight = std::nullopt;

// A command that opens one modal dialog of another subsystem.
struct DialogCommand {
    int commandId;
    QString menuText;
    // An empty value means no rights test. Otherwise the row stops at RefuseWithoutRight when the
    // user lacks the right.
    std::optional<UserRight> right;
    bool homeFirst; // switch to the home view first (the dialog opens whatever the switch says)
    ModalDialog ShellModules::*dialog; // null: the partner-specific item list in `mode`
    // The mode handed to itemsAndPartners: 0 for item codes, 2 for prices and 1 for discounts in
    // the rows below.
    int mode;
};

// A function-local static, built on the first call and reused afterwards. Rows are found by
// commandId.
const std::array<DialogCommand, 10>& DialogCommands() {
    static const std::array<DialogCommand, 10> table{{
        {cmd::Groups, u"Групи"_s, UserRight::GroupsEditor, true, &ShellModules::groups, NoMode},
        {cmd::BankAccounts, u"Банкови сметки"_s, UserRight::BankAccounts, false, &ShellModules::banks,
         NoMode},
        {cmd::Stores, u"Складови и търговски обекти"_s, UserRight::StoresModule, false, &ShellModules::stores,
         NoMode},
        {cmd::Units, u"Мерни единици"_s, NoRight, false, &ShellModules::units, NoMode},
        {cmd::FirmData, u"Данни на фирмата"_s, NoRight, true, &ShellModules::firmData, NoMode},
        {cmd::Settings, u"Предпочитания на потребителя и общи настройки"_s, NoRight, false,
         &ShellModules::settings, NoMode},
        {cmd::ExportInvoicesList, u"Експорт на разширен опис на издадените фактури към външен файл"_s,
         NoRight, false, &ShellModules::invoiceExport, NoMode},
        {cmd::PartnerItemCodes, u"Специални номенклатурни кодове на артикулите по контрагенти"_s, NoRight,
         false, nullptr, 0},
        {cmd::PartnerPrices, u"Специални продажни цени на артикулите по контрагенти"_s, NoRight, false,
         nullptr, 2},
        {cmd::PartnerDiscounts, u"Специални търговски отстъпки за артикулите по контрагенти"_s, NoRight,
         false, nullptr, 1},
    }};
    return table;
}

} // namespace

// The dialog table is tried first, then the document removal commands, then the switch. A refused
// rights test still returns true, because the command counts as handled.
bool CMainFrame::HandleAdminCommand(int commandId) {
    const auto& dialogs = DialogCommands();
    if (const auto it =
            std::find_if(dialogs.begin(), dialogs.end(),
                         [commandId](const DialogCommand& row) { return row.commandId == commandId; });
        it != dialogs.end()) {
        if (it->right && RefuseWithoutRight(m_doc, *it->right))
            return true;
        // The result of SwitchView is ignored, so the dialog opens even when the switch is
        // refused.
        if (it->homeFirst)
            SwitchView(HomeViewId);
        // If the row has no member pointer and itemsAndPartners is not set, the dialog stays
        // empty, and RunModuleDialog tells the operator the module is not available.
        ModalDialog dialog;
        if (it->dialog != nullptr)
            dialog = m_modules.*(it->dialog);
        else if (m_modules.itemsAndPartners)
            dialog = [this, mode = it->mode](CBrinvastelDoc& doc, QWidget* parent) {
                return m_modules.itemsAndPartners(doc, parent, mode);
            };
        // A result of -1 comes from a missing dialog, or from a dialog that itself returns -1.
        // Either way the store list is not reloaded.
        const bool shown = RunModuleDialog(dialog, it->menuText) != -1;
        // The stores may have changed: the dialog bar lists them again, changed or not.
        if (shown && commandId == cmd::Stores)
            RefreshStoreList(1);
        return true;
    }
    if (HandleDocumentRemovalCommand(*this, commandId))
        return true;
    switch (commandId) {
    case cmd::Users:
        OnUsers();
        return true;
    case cmd::DataPurge:
        OnDataPurge();
        return true;
    case cmd::Backup:
        OnBackup();
        return true;
    case cmd::Restore:
        OnRestore();
        return true;
    case cmd::DatabaseCheck:
        OnDatabaseCheck();
        return true;
    case cmd::StartupWizard:
        OnStartupWizard();
        return true;
    case cmd::IdentifierCheck:
        OnIdentifierCheck();
        return true;
    default:
        return false;
    }
}

// Returns -1 after the not-available message; otherwise it returns whatever the dialog returns.
int CMainFrame::RunModuleDialog(const ModalDialog& dialog, const QString& menuText) {
    if (!dialog) {
        ShowModuleNotAvailable(menuText);
        return -1;
    }
    return dialog(m_doc, this);
}

void CMainFrame::OnDataPurge() {
    // Only an is_admin value of exactly 1 passes.
    if (m_doc.GetCurrentUser().is_admin != 1) {
        ShowMessageBox(u"Това действие изисква административно ниво на достъп!"_s, mb::Ok | mb::IconError);
        return;
    }
    // With a backup running, the operator is asked to cancel it; an answer of 0 stops the purge.
    if (m_doc.IsBackupRunning() == 1 && m_doc.AskCancelBackupJob() == 0)
        return;
    if (ShowMessageBox(
            u"Функцията следва да се използва единствено за административни цели - за намаляване на размера "
            u"на БД "
            u"чрез премахване на данните за предишни години, както и за масово изтриване на данни по зададен "
            u"тип и "
            u"период, когато желаете да започнете начисто.\n\nПроцедурата НЕ е заместител на функцията за "
            u"изтриване на единични операции и НЕ функционира по същия начин.\n\nНапълно ли сте сигурни, че "
            u"желаете "
            u"да продължите?"_s,
            mb::YesNo | mb::IconWarning, u"Внимание !!!"_s) != mb::IdYes)
        return;
    // The purge deletes documents and items an open document may name: it does not run beside one
    // the operator kept.
    if (!LeaveForHome())
        return;
    if (!m_modules.dataPurge) {
        ShowModuleNotAvailable(u"Унищожаване на документи и операции по тип и период..."_s);
        return;
    }
    // The purge dialog sets this flag through the reference. When it is true, the store list is
    // loaded again.
    bool virtualStores = false;
    // Only an accepted purge goes on to the success message.
    if (m_modules.dataPurge(m_doc, this, virtualStores) != QDialog::Accepted)
        return;
    if (virtualStores)
        RefreshStoreList(1);
    ShowMessageBox(u"Документите бяха унищожени успешно."_s, mb::Ok | mb::IconInformation, u"Готово"_s);
}

// Starts a backup with the job settings filled in here. Its progress reaches the status bar
// through the frame's OnJobProgress, which is connected to backupProgress.
void CMainFrame::OnBackup() {
    st_backup_job job;
    job.type = -1;
    job.verify = -1;
    job.integrity = -1;
    job.record_date = 1;
    job.report = 1;
    job.progress = 1;
    job.wait = 0;
    m_doc.StartBackupJob(job);
}

void CMainFrame::OnRestore() {
    // The restore replaces data an open document may use, so it runs only once the home view is
    // shown.
    if (!LeaveForHome())
        return;
    {
        // The scope destroys the dialog before the restart check reads the restore job.
        BackupRestoreDlg dialog(&m_doc, this);
        dialog.exec();
    }
    // When the restore job reports restart_needed 1, the program is asked to quit with code 0.
    if (m_doc.GetRestoreJob().restart_needed == 1)
        RequestQuit(0);
}

void CMainFrame::OnStartupWizard() {
    if (!m_modules.startupWizard) {
        ShowModuleNotAvailable(u"Съветник за начално конфигуриране"_s);
        return;
    }
    // The wizard fills answers; they are saved only when the wizard is accepted. A save result of
    // 1 means success, and anything else shows the error.
    st_startup_wizard_answers answers;
    if (m_modules.startupWizard(m_doc, this, answers) != QDialog::Accepted)
        return;
    if (m_doc.SaveStartupWizardData(answers) != 1)
        ShowMessageBox(u"Програмата не успя да съхрани Вашите настройки."_s, mb::Ok | mb::IconError,
                       u"Възникна грешка"_s);
    else
        ShowMessageBox(u"Вашите настройки бяха съхранени успешно."_s, mb::Ok | mb::IconInformation,
                       u"Поздравления!"_s);
}

void CMainFrame::OnIdentifierCheck() {
    CEditValueDlg prompt(1, 0.0, QString(), 0, 0, -1, 1, this);
    prompt.SetLabel(u"БУЛСТАТ / ЕГН:"_s);
    // Only an IdOk result goes on to the check. CheckTypedIdentifier returning 1 means valid;
    // anything else means not valid.
    if (prompt.DoModal() != mb::IdOk)
        return;
    if (CheckTypedIdentifier(prompt.GetText()) == 1)
        ShowMessageBox(u"Въведеният ЕИК по БУЛСТАТ / ЕГН е валиден!"_s, mb::Ok | mb::IconInformation);
    else
        ShowMessageBox(u"Въведеният ЕИК по БУЛСТАТ / ЕГН не е валиден!"_s, mb::Ok | mb::IconError);
}
