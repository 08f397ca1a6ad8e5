#pragma once

#include "app/shell/widgets/CWaitBoxDlg.h"

#include <QString>
#include <functional>

class DocumentSaveLock;

// The wait box of a save that must wait for a save lock another workstation holds: hidden while
// the lock is free, it shows its text once an attempt has been refused, and its Cancel ends the
// waiting. One box may serve several locks taken one after another.
class SaveLockWaitBox {
public:
    SaveLockWaitBox(QWidget* owner, const QString& text);

    // Takes the lock with the save's terms (DocumentSaveLock::TakeForSave: after the last refused
    // attempt the operator is told to try again); true when the lock is held.
    bool Take(DocumentSaveLock& lock);
    // The question the attempts on one lock ask: the first comes before the first attempt, every
    // later one during a wait after a refusal, which shows the box. Answers whether the operator
    // pressed Cancel.
    std::function<bool()> CancelQuestion();

    bool IsShown() const { return m_box.isVisible(); }
    CWaitBoxDlg& Box() { return m_box; }

private:
    CWaitBoxDlg m_box;
};
