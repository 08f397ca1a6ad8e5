#pragma once

#include "platform/FileDialog.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <memory>
#include <mutex>

// Answers the save and open file dialogs for its lifetime: each dialog gets the next queued
// path, and cancels when none is left. Records what each dialog asked. The hook it replaced
// is put back when it goes.
class FileDialogAnswer {
public:
    struct Request {
        QString title;
        QString defaultPath;
        QString filter;
    };

    explicit FileDialogAnswer(const QStringList& answers = {});
    ~FileDialogAnswer();
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    // Queues the path the next dialog returns; an empty path is a cancel.
    void push(const QString& path);
    // Every dialog opened so far, oldest first.
    QList<Request> requests() const;

private:
    // Shared with the hook, which a worker may still be running when the answerer is gone.
    struct State {
        QString answer(const QString& title, const QString& defaultPath, const QString& filter);

        mutable std::mutex mutex;
        QQueue<QString> answers;
        QList<Request> requests;
    };

    const std::shared_ptr<State> m_state = std::make_shared<State>();
    FileDialog::Hook m_previous;
};
