/*
 * Wraps a wait box that a save-lock attempt asks whether Cancel was pressed, and shows the box
 * only from the second question on.
 */
#include "app/shell/widgets/SaveLockWaitBox.h"

#include "app/data/DocumentSaveLock.h"

#include <memory>

SaveLockWaitBox::SaveLockWaitBox(QWidget* owner, const QString& text) : m_box(owner) {
    m_box.Create(owner);
    m_box.SetText(text);
    m_box.EnableCancel();
}

bool SaveLockWaitBox::Take(DocumentSaveLock& lock) {
    return lock.TakeForSave(CancelQuestion());
}

std::function<bool()> SaveLockWaitBox::CancelQuestion() {
    // Each CancelQuestion call makes its own counter, so each lock counts its questions from zero.
    auto asked = std::make_shared<int>(0);
    return [this, asked] {
        if (++*asked == 2)
            m_box.show();
        return m_box.IsCancelled();
    };
}
