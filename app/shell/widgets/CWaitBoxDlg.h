#pragma once

#include "app/data/UiWait.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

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
    // Makes the bar show how far the work is: done of total (a running bar again for total 0).
    void SetProgress(int done, int total);
    // Adds a Cancel button for a wait the operator may give up; while the box is shown, its button
    // takes clicks and keys even during the program's waits, which drop all other input.
    void EnableCancel();
    // True once the operator pressed Cancel.
    bool IsCancelled() const { return m_cancelled; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    // Escape and the close box do nothing: only the owner ends the box.
    void reject() override {}
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_static;
    QProgressBar* m_progress;
    QPushButton* m_cancel = nullptr;
    bool m_cancelled = false;
    // The box and its window while a cancellable box is shown.
    std::unique_ptr<UiWait::InputPassage> m_boxPassage;
    std::unique_ptr<UiWait::InputPassage> m_windowPassage;
};
