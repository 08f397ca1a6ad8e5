#include "tests/support/FileDialogAnswer.h"

FileDialogAnswer::FileDialogAnswer(const QStringList& answers) {
    for (const QString& path : answers)
        m_answers.enqueue(path);
    m_previous = FileDialog::SetHook(
        [this](const QString& title, const QString& defaultPath, const QString& filter) {
            return answer(title, defaultPath, filter);
        });
}

FileDialogAnswer::~FileDialogAnswer() {
    FileDialog::SetHook(std::move(m_previous));
}

QString FileDialogAnswer::answer(const QString& title, const QString& defaultPath, const QString& filter) {
    std::lock_guard lock(m_mutex);
    m_requests.append({title, defaultPath, filter});
    return m_answers.isEmpty() ? QString() : m_answers.dequeue();
}

void FileDialogAnswer::push(const QString& path) {
    std::lock_guard lock(m_mutex);
    m_answers.enqueue(path);
}

QList<FileDialogAnswer::Request> FileDialogAnswer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}
