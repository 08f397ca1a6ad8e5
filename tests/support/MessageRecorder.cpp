#include "tests/support/MessageRecorder.h"

MessageRecorder::MessageRecorder() {
    m_previous = SetUserMessageHook([this](const UserMessage& message) { return record(message); });
}

MessageRecorder::~MessageRecorder() {
    SetUserMessageHook(std::move(m_previous));
}

int MessageRecorder::record(const UserMessage& message) {
    std::lock_guard lock(m_mutex);
    m_messages.append(message);
    return m_answers.isEmpty() ? DefaultAnswer(message.flags) : m_answers.dequeue();
}

void MessageRecorder::pushAnswer(int answer) {
    std::lock_guard lock(m_mutex);
    m_answers.enqueue(answer);
}

QList<UserMessage> MessageRecorder::messages() const {
    std::lock_guard lock(m_mutex);
    return m_messages;
}

QStringList MessageRecorder::texts() const {
    std::lock_guard lock(m_mutex);
    QStringList texts;
    for (const UserMessage& message : m_messages)
        texts.append(message.text);
    return texts;
}

qsizetype MessageRecorder::count() const {
    std::lock_guard lock(m_mutex);
    return m_messages.size();
}

UserMessage MessageRecorder::last() const {
    std::lock_guard lock(m_mutex);
    return m_messages.isEmpty() ? UserMessage() : m_messages.last();
}

void MessageRecorder::clear() {
    std::lock_guard lock(m_mutex);
    m_messages.clear();
    m_answers.clear();
}
