#pragma once

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// "Възстановяване от архив": the operator chooses a ".Z" or ".BZ2" archive and the document's
// restore job replaces the database with it, showing its progress here. The dialog only routes:
// the choice rules live in RestoreRules, the work in the document.
class BackupRestoreDlg : public QDialog {
    Q_OBJECT

public:
    // Ids of the controls, as the program's other parts name them.
    enum ControlId {
        IDC_ARCHIVE_LABEL = 1680,
        IDC_TARGET_LABEL = 1681,
        IDC_CHOOSE_ARCHIVE = 1683,
        IDC_VERIFY_ARCHIVE = 1685,
        IDC_STATUS_LINE = 1686,
        IDC_PROGRESS = 1162,
    };

    // Nothing chosen yet, not running; the target is the database folder.
    BackupRestoreDlg(CBrinvastelDoc* doc, QWidget* parent);
    ~BackupRestoreDlg() override;

    // The close box, Esc and "Изход": while a restore runs, only when the operator stops it.
    void reject() override;

private:
    void OnChooseArchive();
    void OnRun();
    void OnProgress(int code, qint64 number, const QString& text);
    void UpdateControls();
    void SetRunning(bool running);
    // An empty bar: the range 0 to 0 of the progress messages.
    void ClearBar();

    CBrinvastelDoc* m_doc;
    QString m_archiveFileName;
    QString m_archivePath;
    QString m_targetFolder;
    int m_type = -1;
    bool m_running = false;

    QLabel* m_archiveLabel;
    QLabel* m_targetLabel;
    QPushButton* m_chooseButton;
    QCheckBox* m_verifyBox;
    QProgressBar* m_progress;
    QPushButton* m_runButton;
    QPushButton* m_exitButton;
    QLabel* m_status;
};
