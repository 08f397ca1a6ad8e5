#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// Installs a hook through its setter for the guard's lifetime and puts back what was there before
// when the guard goes (or at restore()), so that no hook of one test reaches the next one:
//     ScopedHook faults(FaultPoints::SetHook, [&](const char* point) { ... });
// A setter that answers the hook it replaced gets that one back; a setter that answers nothing gets
// an empty hook.
class ScopedHook {
public:
    template <typename Result, typename Hook, typename Installed>
    ScopedHook(Result (*set)(Hook), Installed&& hook) {
        using Stored = std::decay_t<Hook>;
        if constexpr (std::is_void_v<Result>) {
            set(Stored(std::forward<Installed>(hook)));
            m_restore = [set] { set(Stored{}); };
        } else {
            Result previous = set(Stored(std::forward<Installed>(hook)));
            m_restore = [set, previous = std::move(previous)]() mutable { set(std::move(previous)); };
        }
    }
    ~ScopedHook() { restore(); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

    // Puts the earlier hook back now; the guard then does nothing more.
    void restore() {
        if (m_restore)
            std::exchange(m_restore, {})();
    }

private:
    std::function<void()> m_restore;
};
