/*
 * Lets the operator pick an archive and restore the database from it through the document's
 * restore job. OnChooseArchive takes a file from the file dialog and keeps it only when
 * RestoreRules recognises its kind. OnRun either starts a job built by the document or, while one
 * runs, acts as the stop button. The job reports back through the document's restoreProgress
 * signal into OnProgress, which drives the bar and status line and ends the run. m_running sets
 * the wait cursor, and RestoreRules::ControlsFor turns it, with the chosen file and the target,
 * into the state and caption of the buttons.
 */
#include "app/data/BackupRestoreDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/JobProgress.h"
#include "app/data/RestoreRules.h"
#include "app/data/records/st_restore_job.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace {

const QString kArchivePrefix = u" ИЗБРАН АРХИВ: "_s;
const QString kTargetPrefix = u" РАЗАРХИВИРАНЕ В: "_s;

// Each widget's object name is its control id in decimal, so a widget can be found by the ids of
// ControlId.
QString IdName(int id) {
    return QString::number(id);
}

} // namespace

BackupRestoreDlg::BackupRestoreDlg(CBrinvastelDoc* doc, QWidget* parent) : QDialog(parent), m_doc(doc) {
    setWindowTitle(u"Възстановяване от архив"_s);

    m_archiveLabel = new QLabel(kArchivePrefix, this);
    m_archiveLabel->setObjectName(IdName(IDC_ARCHIVE_LABEL));
    m_chooseButton = new QPushButton(u"Избор на архив..."_s, this);
    m_chooseButton->setObjectName(IdName(IDC_CHOOSE_ARCHIVE));
    m_verifyBox = new QCheckBox(u"извърши проверка на архива"_s, this);
    m_verifyBox->setObjectName(IdName(IDC_VERIFY_ARCHIVE));
    auto* archiveGroup = new QGroupBox(u"възстановяване от архив"_s, this);
    auto* archiveLayout = new QVBoxLayout(archiveGroup);
    archiveLayout->addWidget(m_archiveLabel);
    auto* chooseRow = new QHBoxLayout;
    chooseRow->addWidget(m_chooseButton);
    chooseRow->addWidget(m_verifyBox);
    chooseRow->addStretch();
    archiveLayout->addLayout(chooseRow);

    m_targetLabel = new QLabel(this);
    m_targetLabel->setObjectName(IdName(IDC_TARGET_LABEL));
    auto* targetGroup = new QGroupBox(u"разархивиране в папка:"_s, this);
    auto* targetLayout = new QVBoxLayout(targetGroup);
    targetLayout->addWidget(m_targetLabel);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(IdName(IDC_PROGRESS));
    m_progress->setTextVisible(false);
    m_status = new QLabel(this);
    m_status->setObjectName(IdName(IDC_STATUS_LINE));
    m_runButton = new QPushButton(u"Изпълни"_s, this);
    m_runButton->setDefault(true);
    m_exitButton = new QPushButton(u"Изход"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_runButton);
    buttons->addWidget(m_exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(archiveGroup);
    layout->addWidget(targetGroup);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);

    connect(m_chooseButton, &QPushButton::clicked, this, &BackupRestoreDlg::OnChooseArchive);
    connect(m_runButton, &QPushButton::clicked, this, &BackupRestoreDlg::OnRun);
    connect(m_exitButton, &QPushButton::clicked, this, &BackupRestoreDlg::reject);
    connect(m_doc, &CBrinvastelDoc::restoreProgress, this, &BackupRestoreDlg::OnProgress);

    m_targetFolder = CBrinvastelDoc::GetDBFolder(0);
    m_targetLabel->setText(kTargetPrefix + m_targetFolder);
    m_status->clear();
    // The check box starts from the document's automatic-verify setting; any nonzero value checks
    // it.
    m_verifyBox->setChecked(CBrinvastelDoc::GetAutoVerifyBackup() != 0);
    ClearBar();
    UpdateControls();
}

// A dialog destroyed mid-run still gives back the wait cursor it set.
BackupRestoreDlg::~BackupRestoreDlg() {
    SetRunning(false);
}

void BackupRestoreDlg::UpdateControls() {
    const RestoreRules::Controls controls =
        RestoreRules::ControlsFor(m_running, m_archiveFileName, m_targetFolder);
    m_chooseButton->setEnabled(controls.archiveButton);
    m_verifyBox->setEnabled(controls.verifyBox);
    m_runButton->setEnabled(controls.run);
    m_runButton->setText(controls.runCaption);
}

// The early return keeps setOverrideCursor and restoreOverrideCursor paired one to one: a second
// SetRunning(true) would otherwise stack a second cursor that one restore would not undo.
void BackupRestoreDlg::SetRunning(bool running) {
    if (running == m_running)
        return;
    m_running = running;
    if (running)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// QProgressBar::reset rewinds the value to below the minimum (here -1), so the bar shows no
// progress.
void BackupRestoreDlg::ClearBar() {
    m_progress->setRange(0, 100);
    m_progress->reset();
}

void BackupRestoreDlg::OnChooseArchive() {
    const QString path = FileDialog::GetOpenFileName(u"Избор на архив..."_s, CBrinvastelDoc::GetBackupDir(),
                                                     u"Архиви на BRINVASTEL (*.z; *.bz2)|*.z; *.bz2||"_s);
    if (path.isEmpty())
        return;
    const int type = RestoreRules::ArchiveTypeOfPath(path);
    // A negative kind means the file is not a supported archive.
    if (type < 0) {
        // The archive chosen before stays chosen, with its own kind.
        ShowMessageBox(u"Файловият формат на избрания архив не е сред поддържаните от Brinvastel. Моля, "
                       u"изберете архив, създаден от Brinvastel."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    m_type = type;
    m_archivePath = path;
    // Only the file name is shown and passed to ControlsFor; the full path goes to the job.
    m_archiveFileName = QFileInfo(path).fileName();
    m_archiveLabel->setText(kArchivePrefix + m_archiveFileName);
    UpdateControls();
    m_runButton->setFocus();
}

void BackupRestoreDlg::OnRun() {
    // While running, the button stops: when the document's job still runs and the operator
    // declines to cancel it (answer 0), nothing changes. Otherwise the dialog drops to the stopped
    // state even if no job answers as running.
    if (m_running) {
        if (m_doc->IsBackupRunning() == 1 && m_doc->AskCancelBackupJob() == 0)
            return;
        SetRunning(false);
        ClearBar();
        m_status->setText(u"Възстановяването беше прекъснато от потребителя"_s);
        UpdateControls();
        return;
    }
    // Another job of the document is busy: the operator is only asked to cancel it, and must press
    // the button again to start the restore.
    if (m_doc->IsBackupRunning() == 1) {
        m_doc->AskCancelBackupJob();
        return;
    }
    const st_restore_job job =
        m_doc->PrepareRestoreJob(m_type, m_verifyBox->isChecked() ? 1 : 0, m_archivePath, m_targetFolder);
    // The wait cursor goes on before the start; a start that does not answer 1 takes it off again.
    SetRunning(true);
    if (m_doc->StartRestoreJob(job) != 1)
        SetRunning(false);
    UpdateControls();
}

void BackupRestoreDlg::reject() {
    // Closing is refused only while a job runs and the operator does not confirm its cancelling.
    if (m_running && m_doc->IsBackupRunning() == 1 && m_doc->AskCancelBackupJob() != 1)
        return;
    SetRunning(false);
    QDialog::reject();
}

void BackupRestoreDlg::OnProgress(int code, qint64 number, const QString& text) {
    switch (code) {
    case JobProgress::PhaseStart:
        m_status->setText(text);
        break;
    case JobProgress::Range:
        // The bar's range is an int, so a larger count is clamped: 5000000000 becomes 2147483647.
        m_progress->setRange(0, static_cast<int>(std::min<qint64>(number, INT_MAX)));
        m_progress->setValue(0);
        break;
    case JobProgress::Step:
        // After ClearBar the value is -1, so the first step gives max(-1, 0) + 1 = 1; steps stop
        // at the maximum.
        if (m_progress->value() < m_progress->maximum())
            m_progress->setValue(std::max(m_progress->value(), 0) + 1);
        break;
    case JobProgress::Position:
        m_progress->setValue(static_cast<int>(number));
        break;
    case JobProgress::MarqueeOn:
        m_progress->setRange(0, 0); // a bar without a range runs to and fro
        break;
    case JobProgress::MarqueeOff:
        ClearBar();
        break;
    case JobProgress::PhaseText:
        m_status->setText(text);
        break;
    case JobProgress::PhaseEnd:
        m_status->clear();
        ClearBar();
        break;
    case JobProgress::WorkEnd:
        m_status->clear();
        UpdateControls();
        break;
    case JobProgress::RestoreDone: {
        // The cursor goes back before the message box, and the choice is cleared before the dialog
        // is accepted.
        SetRunning(false);
        m_archiveFileName.clear();
        m_archivePath.clear();
        ShowMessageBox(RestoreRules::CompletionText(m_doc->GetRestoreJob()), mb::Ok | mb::IconInformation);
        accept();
        break;
    }
    case JobProgress::RestoreFailed:
        m_status->setText(u"Възникна грешка!"_s);
        SetRunning(false);
        UpdateControls();
        break;
    default:
        break;
    }
}
