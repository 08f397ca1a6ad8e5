#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

// The small modeless window shown while a long operation runs: a text that the operation may change
// and a running progress bar. Nothing waits for it; Escape does not close it. The owner shows and
// hides it (show(), hide()) and ends it by destroying it.
class CWaitBoxDlg : public QDialog {
    Q_OBJECT
public:
    explicit CWaitBoxDlg(QWidget* parent = nullptr);

    // Makes the window, hidden, under `parent` (the main window when null) and starts its bar.
    bool Create(QWidget* parent = nullptr);
    // Replaces the text.
    void SetText(const QString& text);

protected:
    // Escape and the close box do nothing: only the owner ends the box.
    void reject() override {}

private:
    QLabel* m_static;
    QProgressBar* m_progress;
};
