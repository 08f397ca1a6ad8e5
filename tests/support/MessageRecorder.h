#pragma once

#include "platform/MessageBox.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <memory>
#include <mutex>

// Takes the place of the operator for its lifetime: every message box, task dialog and balloon
// is recorded in order and answered from the answers the test queued, or, when none is queued,
// with the default button's answer. The hook it replaced is put back when it goes.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Queues the answer to the next message not yet answered (an mb::Answer).
    void pushAnswer(int answer);
    // Every message so far, oldest first.
    QList<UserMessage> messages() const;
    // The texts of every message so far, oldest first.
    QStringList texts() const;
    qsizetype count() const;
    // The newest message; a default UserMessage (empty text) when there was none.
    UserMessage last() const;
    // Forgets the messages and the answers not used yet.
    void clear();

private:
    // Shared with the hook, which a worker may still be running when the recorder is gone.
    struct State {
        int record(const UserMessage& message);

        mutable std::mutex mutex;
        QList<UserMessage> messages;
        QQueue<int> answers;
    };

    const std::shared_ptr<State> m_state = std::make_shared<State>();
    UserMessageHook m_previous;
};
