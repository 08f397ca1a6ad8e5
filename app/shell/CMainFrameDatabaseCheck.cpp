// "Проверка и оптимизация на базата данни": an optional archive first, then the engine's
// structure check and the compaction of the file, with the main window disabled meanwhile.

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UiWait.h"
#include "app/data/records/VerifiedArchiveJob.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/DatabaseCheck.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "platform/MessageBox.h"
#include "platform/TaskDialog.h"
#include "platform/WaitCursor.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// Disables the window for the guard's life; it is enabled again on every path.
class WindowDisabled {
public:
    // Disables the window on construction and enables it again in the destructor; copying is
    // deleted so that only one guard re-enables it.
    explicit WindowDisabled(QWidget* window) : m_window(window) { m_window->setEnabled(false); }
    ~WindowDisabled() { m_window->setEnabled(true); }
    WindowDisabled(const WindowDisabled&) = delete;
    WindowDisabled& operator=(const WindowDisabled&) = delete;

private:
    // Not owned; the window must outlive the guard.
    QWidget* m_window;
};

// Asks which procedure to run; the choice (or mb::IdCancel) and whether to archive first.
int AskProcedure(QWidget* parent, bool* backupFirst) {
    // The command-link ids are the DatabaseCheck values the caller compares with; Cancel or
    // closing the dialog returns something else.
    TaskDialog dialog;
    dialog.SetTitle(u"Проверка и оптимизация на БД"_s);
    dialog.SetMainInstruction(u"Проверка и оптимизация на базата данни"_s);
    dialog.SetContent(u"Започване на процедурата по проверка и оптимизация на БД?"_s);
    dialog.SetIcon(mb::IconInformation);
    dialog.SetCommonButtons(TaskDialog::CancelButton);
    dialog.AddCommandLink(DatabaseCheck::CheckAndOptimise,
                          u"Провери структурата и оптимизирай базата данни"_s);
    dialog.AddCommandLink(DatabaseCheck::Optimise, u"Оптимизирай базата данни"_s);
    dialog.AddCommandLink(DatabaseCheck::CheckOnly, u"Извърши проверка на структурата на базата"_s);
    dialog.SetExpandedInformation(u"Оптимизирането на размера на базата данни ще отнеме известно време, "
                                  u"което в зависимост от нейния обем "
                                  u"и от скоростта на достъп до данните може да варира от няколко секунди до "
                                  u"няколко минути. Моля, бъдете "
                                  u"търпеливи и не прекъсвайте процеса."_s,
                                  u"Покажи допълнителна информация"_s, u"Скрий допълнителната информация"_s);
    dialog.SetFooter(u"Важно: Уверете се, че базата данни не се използва от други потребители в мрежата."_s);
    // The archive box starts checked.
    dialog.SetVerification(u"Създай архив на базата данни преди оптимизация."_s, true);
    const int choice = dialog.DoModal(parent);
    *backupFirst = dialog.IsVerificationChecked();
    return choice;
}

} // namespace

void CMainFrame::OnDatabaseCheck() {
    // With a backup running, the operator must agree to cancel it; a 0 from AskCancelBackupJob
    // ends the command.
    if (m_doc.IsBackupRunning() == 1 && m_doc.AskCancelBackupJob() == 0)
        return;
    bool backupFirst = false;
    const int choice = AskProcedure(this, &backupFirst);
    // Anything other than the three procedures stops here, before any wait box appears.
    if (choice != DatabaseCheck::CheckAndOptimise && choice != DatabaseCheck::Optimise &&
        choice != DatabaseCheck::CheckOnly)
        return;

    // One wait box serves every stage, and only its text changes between them.
    CWaitBoxDlg waitBox(this);
    waitBox.Create(this);

    // Only a run that compacts archives first: CheckOnly skips the archive even with the box
    // checked.
    if (backupFirst && choice != DatabaseCheck::CheckOnly) {
        waitBox.SetText(u"БАЗАТА ДАННИ СЕ АРХИВИРА. МОЛЯ, ПОЧАКАЙТЕ..."_s);
        waitBox.show();
        // The window stays disabled through the archive and the polling below, until this block
        // ends.
        const WindowDisabled disabled(this);
        // The job is waited for: it has ended when this returns; 1 only when the archive was made.
        if (m_doc.StartBackupJob(VerifiedArchiveJob()) == 0)
            return;
        // The wait scope is held while the loop polls every 100 ms until IsBackupRunning no longer
        // returns 1.
        const UiWait::WaitScope waiting;
        while (m_doc.IsBackupRunning() == 1)
            UiWait::Pause(100);
    }

    // The structure check runs for CheckAndOptimise and CheckOnly.
    if (choice != DatabaseCheck::Optimise) {
        waitBox.SetText(u"ИЗВЪРШВА СЕ ПРОВЕРКА НА СТРУКТУРАТА НА БАЗАТА ДАННИ. МОЛЯ, ПОЧАКАЙТЕ..."_s);
        waitBox.show();
        DatabaseCheck::Structure structure;
        {
            const WindowDisabled disabled(this);
            structure = DatabaseCheck::CheckStructure(m_doc.GetDB(1));
        }
        waitBox.hide();
        // A damaged or failed check ends the procedure before compaction; any other result goes
        // on.
        if (structure == DatabaseCheck::Structure::Damaged) {
            ShowMessageBox(
                u"Вашата база данни е повредена и има нужда от поправка.\r\n\r\nНезабавно преустановете "
                u"работата с програмата и се свържете с представител на Варниск ЕООД за получаване на "
                u"съдействие при диагностициране и отстраняване на проблема."_s,
                mb::Ok | mb::IconError, u"Повредена БД"_s);
            return;
        }
        if (structure == DatabaseCheck::Structure::Failed) {
            ShowMessageBox(
                u"Възникна грешка. Програмата не успя да завърши проверката.\r\n\r\nУверете се, че базата "
                u"данни се използва само на Вашия компютър и опитайте отново."_s,
                mb::Ok | mb::IconError, u"Неуспех"_s);
            return;
        }
    }

    // Compaction runs for CheckAndOptimise and Optimise.
    if (choice != DatabaseCheck::CheckOnly) {
        waitBox.SetText(u"ПРОГРАМАТА ОПТИМИЗИРА РАЗМЕРА НА БАЗАТА ДАННИ. МОЛЯ, ПОЧАКАЙТЕ..."_s);
        waitBox.show();
        bool optimised;
        {
            // The wait cursor and the disabled window both end with this block, before the result
            // is reported.
            const WaitCursor cursor;
            const WindowDisabled disabled(this);
            optimised = DatabaseCheck::Compact(m_doc.GetDB(1));
        }
        if (!optimised) {
            waitBox.hide();
            ShowMessageBox(
                u"Базата данни не може да бъде оптимизирана, тъй като Вероятно се използва от друг "
                u"потребител или процес.\r\n\r\nОпитайте отново по-късно."_s,
                mb::Ok | mb::IconError, u"Грешка"_s);
            return;
        }
    }
    // Reached only when no stage stopped the procedure, whichever of the three was chosen.
    waitBox.hide();
    ShowMessageBox(u"Процедурата завърши успешно."_s, mb::Ok | mb::IconInformation, u"Успех"_s);
}
