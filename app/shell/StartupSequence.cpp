/*
 * Runs the session's start-up steps in a fixed order. Run selects the remembered printer, starts
 * the background update check when enabled, then hands over to PrepareDatabase. PrepareDatabase
 * tidies job leftovers, then either creates a missing database or upgrades one whose version lies
 * in 1..23. The creation path goes through the operator's consent, CreateNewDatabase and the
 * session lock into RunStartupWizard. Each refusal or failure either returns an Outcome that lets
 * the program go on, or ends the process and answers ProgramEnds. OfferBackup stands apart and is
 * called on its own.
 */
#include "app/shell/StartupSequence.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/JobLeftovers.h"
#include "app/data/OptionKeys.h"
#include "app/data/UiWait.h"
#include "app/data/records/st_backup_job.h"
#include "app/data/records/st_startup_wizard_answers.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/UpdateCheck.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/ProgramExit.h"

#include <QDialog>
#include <QFileInfo>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace {

const QString PrintToPrinterKey = OptionKeys::kPrintToPrinter;
constexpr int FirstUpgradableVersion = 1;
constexpr int LastUpgradableVersion = 23;

// A folder of the database file's name is no database.
bool DatabaseFileExists() {
    return QFileInfo(CBrinvastelDoc::GetDBFilePath()).isFile();
}

} // namespace

StartupSequence::StartupSequence(CBrinvastelDoc& doc, const ShellModules& modules, QWidget* parent)
    : m_doc(doc), m_modules(modules), m_parent(parent) {}

// The factors are narrowed to float for the application, but the written scale comes from the
// unrounded horizontal double. An "AutoDPI" other than 1 writes "1.0" whatever the screen reports;
// this includes a missing option whose fallback is not 1.
void StartupSequence::StoreDpiFactors(double horizontal, double vertical) {
    CBrinvastelApp::SetDpiFactors(static_cast<float>(horizontal), static_cast<float>(vertical));
    const bool autoDpi =
        Profile::GetInt(Profile::Settings, OptionKeys::kAutoDPI.key, OptionKeys::kAutoDPI.fallback) == 1;
    Profile::WriteString(Profile::SessionData, OptionKeys::kMonitorDpiScale.key,
                         autoDpi ? RoundNumberAsStr(horizontal, 2, 2) : u"1.0"_s);
}

void StartupSequence::SelectRememberedPrinter() {
    // An empty name means no printer is remembered, and the lookup below is skipped.
    const QString name = Profile::GetString(Profile::SessionData, PrintToPrinterKey);
    if (name.isEmpty())
        return;
    if (QPrinterInfo::printerInfo(name).isNull()) {
        // The printer is gone: the system's default stays, and nobody is told.
        Profile::WriteString(Profile::SessionData, PrintToPrinterKey, QString());
        return;
    }
    // Only a name the system still lists reaches ProgramPrinter::Select.
    ProgramPrinter::Select(name);
}

StartupSequence::Outcome StartupSequence::Run() {
    SelectRememberedPrinter();
    // UpdateCheck::Start checks the same option again, so this test only saves the call.
    if (CBrinvastelDoc::GetAutoUpdateCheck() != 0)
        UpdateCheck::Start(m_doc);
    return PrepareDatabase();
}

StartupSequence::Outcome StartupSequence::PrepareDatabase() {
    // A database that a restore killed at the wrong moment left under another name is named to the
    // operator before a new one is offered; what dead jobs left of their own goes; a replaced
    // database a restore kept is told of once.
    JobLeftovers::TidyAtStart(CBrinvastelDoc::GetDBFolder(0), CBrinvastelDoc::GetBackupDir());
    // Without a file the creation path decides the outcome, and the version checks below are
    // skipped.
    if (!DatabaseFileExists())
        return CreateDatabase();
    const int version = m_doc.ReadDatabaseVersion();
    // Any other version is judged by the opening checks at the first use of the connection.
    if (version < FirstUpgradableVersion || version > LastUpgradableVersion)
        return Outcome::Completed;
    // A non-zero answer lets the session go on. On 0 the process ends with code 1.
    if (m_doc.UpgradeWithBackup(version, 0) != 0)
        return Outcome::Completed;
    // The database is closed first. Then a quit is requested and, after a 100 ms pause, the
    // process is ended outright. A caller must treat ProgramEnds as final and touch nothing
    // further.
    m_doc.CloseDatabase();
    RequestQuit(1);
    UiWait::Pause(100);
    EndProgramNow(1);
    return Outcome::ProgramEnds;
}

StartupSequence::Outcome StartupSequence::CreateDatabase() {
    // Any answer but Yes, closing the box included, closes the session lock and ends the program
    // with 0.
    const int answer = ShowMessageBox(
        u"Добре дошли в "_s + u"Brinvastel"_s +
            u"\n\nПрограмата ще създаде нова база данни на Вашия локален компютър, в която Brinvastel ще "
            u"съхранява цялата въведена от Вас информация.\n\nНепосредствено след това ще Ви покажем и "
            u"Съветника за първоначално конфигуриране на Brinvastel, който ще Ви позволи бързо и лесно да "
            u"въведете най-важните данни и да изберете оптималните настройки и предпочитания за работа с "
            u"продукта.\n\nЖелаете ли да продължите?"_s,
        mb::YesNo | mb::IconQuestion);
    if (answer != mb::IdYes) {
        m_doc.CloseSessionLock();
        EndProgramNow(0);
        return Outcome::ProgramEnds;
    }
    // The file is checked a second time after the question. A file that appeared while the box was
    // open is not overwritten.
    if (DatabaseFileExists()) {
        ShowMessageBox(u"Не можете да създадете нова база данни, тъй като в посочената директория вече "
                       u"съществува база данни на Brinvastel."_s,
                       mb::Ok | mb::IconError);
        EndProgramNow(0);
        return Outcome::ProgramEnds;
    }
    // Only an answer of exactly 1 counts as created. Any other value names the database folder to
    // the operator and ends with 0.
    if (m_doc.CreateNewDatabase() != 1) {
        ShowMessageBox(u"Програмата не успя да създаде базата данни. Уверете се, че имате права за четене и "
                       u"запис в директорията "_s +
                           CBrinvastelDoc::GetDBFolder(0),
                       mb::Ok | mb::IconError);
        EndProgramNow(0);
        return Outcome::ProgramEnds;
    }
    // Groups, units and the session lock are in place before the wizard runs, so the new database
    // stays usable whatever the wizard's outcome.
    m_doc.CreateDefaultGroupsAndUnits();
    m_doc.OpenSessionLock(nullptr, 0);
    return RunStartupWizard();
}

StartupSequence::Outcome StartupSequence::RunStartupWizard() {
    st_startup_wizard_answers answers;
    // A build without the wizard module shows a notice and returns WizardNotCompleted, the same
    // outcome as a cancelled wizard.
    if (!m_modules.startupWizard) {
        ShowModuleNotAvailable(u"Съветник за начално конфигуриране"_s);
        return Outcome::WizardNotCompleted;
    }
    // Cancelling the dialog saves none of the answers.
    if (m_modules.startupWizard(m_doc, m_parent, answers) != QDialog::Accepted)
        return Outcome::WizardNotCompleted;
    // The answers are saved only when the dialog was accepted. Save success means an answer of
    // exactly 1.
    if (m_doc.SaveStartupWizardData(answers) != 1) {
        ShowMessageBox(u"Програмата не успя да съхрани Вашите настройки."_s, mb::Ok | mb::IconError,
                       u"Възникна грешка"_s);
        return Outcome::WizardNotCompleted;
    }
    ShowMessageBox(u"Вашите настройки бяха съхранени успешно.\n\nПриятна работа с продукта!"_s,
                   mb::Ok | mb::IconInformation, u"Поздравления!"_s);
    return Outcome::Completed;
}

void StartupSequence::OfferBackup() {
    // Any answer other than 1 starts nothing.
    if (m_doc.AskForBackup() != 1)
        return;
    // The job's fields are filled one by one and passed to StartBackupJob as they stand.
    st_backup_job job;
    job.type = -1;
    job.verify = 1;
    job.integrity = -1;
    job.record_date = 1;
    job.report = 1;
    job.progress = 1;
    job.wait = 0;
    m_doc.StartBackupJob(job);
}
