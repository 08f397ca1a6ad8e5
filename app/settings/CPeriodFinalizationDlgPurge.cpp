// The data purge dialog's OK: the checks, the confirmation and the purge run with the dialog out
// of the way.
#include "app/settings/CPeriodFinalizationDlg.h"

#include "app/settings/DataPurgeRun.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

void CPeriodFinalizationDlg::OnOK() {
    UpdateControls();
    if (!m_choice.HasDocumentKind()) {
        ShowMessageBox(u"Необходимо е да изберете поне един от типовете документи или операции."_s);
        return;
    }
    // A period that ends before it starts holds no day: nothing would be deleted, yet the archive,
    // the transaction and the compaction would all run.
    if (m_choice.dateMode == DataPurgeChoice::InPeriod && m_choice.periodFrom > m_choice.periodTo) {
        ShowMessageBox(u"Началната дата на периода не може да бъде по-голяма от крайната."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    if (ShowMessageBox(u"Всички избрани документи за посочения период ще бъдат унищожени! Желаете ли да "
                       u"продължите?"_s,
                       mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    accept();
}

int CPeriodFinalizationDlg::DoModal() {
    // The purge runs while the dialog is closed; a purge that stopped before keeping its changes
    // brings the dialog back as the operator left it.
    while (exec() == QDialog::Accepted) {
        if (RunPurge())
            return QDialog::Accepted;
    }
    return QDialog::Rejected;
}

bool CPeriodFinalizationDlg::RunPurge() {
    DataPurgeRun::Result result;
    {
        CWaitBoxDlg waitBox;
        waitBox.Create(parentWidget());
        waitBox.show();
        result =
            DataPurgeRun::Run(m_doc, m_choice, [&waitBox](const QString& text) { waitBox.SetText(text); });
    }
    switch (result.outcome) {
    case DataPurgeRun::Outcome::Purged:
        return true;
    case DataPurgeRun::Outcome::NotCompacted:
        // The deletions are committed: the dialog closes as after a purge, the frame reports it.
        SqlGateway::Report(result.failure);
        ShowMessageBox(u"Базата данни не може да бъде оптимизирана в този момент.\nВероятно се използва от "
                       u"друг процес."_s);
        return true;
    case DataPurgeRun::Outcome::NoStore:
        ShowMessageBox(u"Възникна грешка от неустановен произход. Операцията не може да бъде извършена."_s,
                       mb::Ok | mb::IconError);
        return false;
    case DataPurgeRun::Outcome::NotPurged:
        SqlGateway::Report(result.failure);
        return false;
    case DataPurgeRun::Outcome::NoArchive:
    case DataPurgeRun::Outcome::NotPrepared:
        // Told already: by the backup job, or by the report of the failed lookup.
        return false;
    }
    return false;
}
