#include "platform/Event.h"

#include <chrono>

Event::Event(bool manualReset, bool initiallySet) : m_manualReset(manualReset), m_set(initiallySet) {}

void Event::Set() {
    // Notified under the lock: a waiter let through may destroy the event as soon as Wait() returns,
    // and a notify after unlocking would then touch a destroyed condition variable.
    std::lock_guard lock(m_mutex);
    m_set = true;
    // An auto-reset event lets one waiter through; waking them all would only make the rest wait again.
    if (m_manualReset)
        m_cond.notify_all();
    else
        m_cond.notify_one();
}

void Event::Reset() {
    std::lock_guard lock(m_mutex);
    m_set = false;
}

bool Event::Wait(int timeoutMs) {
    std::unique_lock lock(m_mutex);
    const auto isSet = [this] { return m_set; };
    if (timeoutMs < 0)
        m_cond.wait(lock, isSet);
    else if (!m_cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet))
        return false;
    if (!m_manualReset)
        m_set = false;
    return true;
}

bool Event::IsSet() {
    return Wait(0);
}
