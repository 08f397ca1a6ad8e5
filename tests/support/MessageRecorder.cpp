/*
 * Installs a user-message hook for the recorder's lifetime that appends each message to a shared
 * State and answers it from a queue of test-supplied answers, falling back to DefaultAnswer of the
 * message's flags. The State sits behind a shared_ptr that the hook captures, and every accessor
 * locks the State's mutex before reading or changing it. Destruction puts back whatever hook was
 * installed before.
 */
#include "tests/support/MessageRecorder.h"

MessageRecorder::MessageRecorder() {
    // The hook holds the state, not the recorder: a worker that outlives the recorder still has it.
    m_previous =
        SetUserMessageHook([state = m_state](const UserMessage& message) { return state->record(message); });
}

MessageRecorder::~MessageRecorder() {
    // Restores the hook found at construction, so nested recorders must be destroyed in reverse
    // order of creation for the outer hook to come back.
    SetUserMessageHook(std::move(m_previous));
}

int MessageRecorder::State::record(const UserMessage& message) {
    std::lock_guard lock(mutex);
    messages.append(message);
    // Answers are used first in, first out, one per message: with two answers queued, the third
    // message gets DefaultAnswer(flags).
    return answers.isEmpty() ? DefaultAnswer(message.flags) : answers.dequeue();
}

void MessageRecorder::pushAnswer(int answer) {
    std::lock_guard lock(m_state->mutex);
    m_state->answers.enqueue(answer);
}

QList<UserMessage> MessageRecorder::messages() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->messages;
}

QStringList MessageRecorder::texts() const {
    std::lock_guard lock(m_state->mutex);
    QStringList texts;
    for (const UserMessage& message : m_state->messages)
        texts.append(message.text);
    return texts;
}

qsizetype MessageRecorder::count() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->messages.size();
}

UserMessage MessageRecorder::last() const {
    std::lock_guard lock(m_state->mutex);
    // An empty record yields a default-constructed UserMessage instead of calling last() on an
    // empty list.
    return m_state->messages.isEmpty() ? UserMessage() : m_state->messages.last();
}

void MessageRecorder::clear() {
    std::lock_guard lock(m_state->mutex);
    m_state->messages.clear();
    // Unused answers are dropped too, so answers queued before clear() never answer later
    // messages.
    m_state->answers.clear();
}
