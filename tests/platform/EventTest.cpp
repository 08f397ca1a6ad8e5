#include "platform/Event.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Starts `count` threads that each wait on the event and count themselves through.
class Waiters {
public:
    Waiters(Event& event, int count) {
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this, &event] {
                if (event.Wait(5000))
                    ++m_released;
            });
        std::this_thread::sleep_for(50ms); // let them reach Wait()
    }
    ~Waiters() {
        for (std::thread& thread : m_threads)
            thread.join();
    }
    // The number released after giving them a moment to get through.
    int released() {
        std::this_thread::sleep_for(100ms);
        return m_released;
    }

private:
    std::vector<std::thread> m_threads;
    std::atomic<int> m_released{0};
};

TEST(EventTest, AutoResetReleasesOneWaiterPerSetAndClears) {
    Event event(false);
    Waiters waiters(event, 3);
    EXPECT_EQ(waiters.released(), 0);
    event.Set();
    EXPECT_EQ(waiters.released(), 1);
    EXPECT_FALSE(event.IsSet()); // the waiter consumed it
    event.Set();
    EXPECT_EQ(waiters.released(), 2);
    event.Set();
    EXPECT_EQ(waiters.released(), 3);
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
    event.Set();
    EXPECT_EQ(waiters.released(), 3);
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

} // namespace
