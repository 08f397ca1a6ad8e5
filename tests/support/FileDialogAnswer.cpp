/*
 * Answers file dialogs from a queue of paths kept in a shared, mutex-guarded State that the
 * installed hook captures; each request is logged, and the destructor puts the previous hook back.
 */
#include "tests/support/FileDialogAnswer.h"

FileDialogAnswer::FileDialogAnswer(const QStringList& answers) {
    for (const QString& path : answers)
        m_state->answers.enqueue(path);
    // The hook holds the state, not this object: a worker that outlives it still has it.
    m_previous = FileDialog::SetHook(
        [state = m_state](const QString& title, const QString& defaultPath, const QString& filter) {
            return state->answer(title, defaultPath, filter);
        });
}

FileDialogAnswer::~FileDialogAnswer() {
    FileDialog::SetHook(std::move(m_previous));
}

QString FileDialogAnswer::State::answer(const QString& title, const QString& defaultPath,
                                        const QString& filter) {
    std::lock_guard lock(mutex);
    requests.append({title, defaultPath, filter});
    // An empty queue answers an empty path, which the caller takes as a cancel.
    return answers.isEmpty() ? QString() : answers.dequeue();
}

void FileDialogAnswer::push(const QString& path) {
    std::lock_guard lock(m_state->mutex);
    m_state->answers.enqueue(path);
}

QList<FileDialogAnswer::Request> FileDialogAnswer::requests() const {
    std::lock_guard lock(m_state->mutex);
    // Returned by value under the lock, so later requests do not change the list the caller holds.
    return m_state->requests;
}
