#include "platform/Event.h"
#include "tests/support/Waiting.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Starts `count` threads that each wait on the event once and count themselves through. No
// step assumes how fast threads run: counts are awaited with the hang guard of every wait.
class Waiters {
public:
    Waiters(Event& event, int count) : m_event(event), m_count(count) {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                if (m_event.Wait(Waiting::HangGuardMs))
                    ++m_released;
                ++m_finished;
            });
    }
    ~Waiters() {
        // A failed test may leave waiters behind: let them out rather than wait for their timeout.
        while (m_finished < m_count) {
            m_event.Set();
            std::this_thread::sleep_for(1ms);
        }
        for (std::thread& thread : m_threads)
            thread.join();
    }
    // The number released so far, once at least `expected` are through (or the hang guard has passed).
    // More than expected shows at once or in the event's final state, never by waiting for it.
    int released(int expected) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(Waiting::HangGuardMs);
        while (m_released < expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return m_released;
    }

private:
    Event& m_event;
    const int m_count;
    std::vector<std::thread> m_threads;
    std::atomic<int> m_released{0};
    std::atomic<int> m_finished{0};
};

TEST(EventTest, AutoResetReleasesOneWaiterPerSetAndClears) {
    Event event(false);
    Waiters waiters(event, 3);
    EXPECT_EQ(waiters.released(0), 0);
    event.Set();
    EXPECT_EQ(waiters.released(1), 1);
    EXPECT_FALSE(event.IsSet()); // the waiter consumed it
    event.Set();
    EXPECT_EQ(waiters.released(2), 2);
    event.Set();
    EXPECT_EQ(waiters.released(3), 3);
    // Three sets for three waiters: had any set let two through (or a waiter passed unset), a
    // later set would have found nobody and stayed.
    EXPECT_FALSE(event.IsSet());
}

TEST(EventTest, AutoResetSetWithoutWaiterStaysUntilConsumedOnce) {
    Event event(false, true);
    EXPECT_TRUE(event.IsSet());
    EXPECT_FALSE(event.IsSet());
    event.Set();
    event.Set(); // a second Set does not let two through
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}

TEST(EventTest, ManualResetReleasesEveryWaiterAndStaysSetUntilReset) {
    Event event(true);
    Waiters waiters(event, 3);
    EXPECT_EQ(waiters.released(0), 0);
    event.Set();
    EXPECT_EQ(waiters.released(3), 3);
    EXPECT_TRUE(event.IsSet());
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.IsSet());
    event.Reset();
    EXPECT_FALSE(event.IsSet());
}

TEST(EventTest, WaitTimesOutWhenNotSet) {
    Event event(true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(100));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
}

TEST(EventTest, WaitWithoutLimitReturnsWhenSetFromAnotherThread) {
    Event event(false);
    std::thread setter([&] {
        std::this_thread::sleep_for(50ms);
        event.Set();
    });
    EXPECT_TRUE(event.Wait());
    setter.join();
}

// The usual hand-over: the waiter frees the event as soon as it is released, so Set() must be
// done with it by then. A fault here shows as a use after free (under a sanitizer or valgrind).
TEST(EventTest, WaiterMayDestroyTheEventAsSoonAsItIsReleased) {
    for (int i = 0; i < 500; ++i) {
        auto event = std::make_unique<Event>(i % 2 == 0);
        std::thread setter([raw = event.get()] { raw->Set(); });
        EXPECT_TRUE(event->Wait(Waiting::HangGuardMs));
        event.reset();
        setter.join();
    }
}

} // namespace
