#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/background_tasks.h"
#include "engine/core/log.h"

TEST(CoreBackgroundTasks, QueuedTasksRunInOrderAndAllFinishBeforeThePoolGoes) {
    std::vector<int> ran;
    {
        engine::BackgroundTasks pool(1);
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(pool.Post([&ran, i] {
                if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the rest queue up
                ran.push_back(i);
            }));
        }
    }  // the destructor drains the queue: a save posted just before quitting still lands
    ASSERT_EQ(ran.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[i], i);
}

TEST(CoreBackgroundTasks, AThrowingTaskIsLoggedAndTheWorkerGoesOn) {
    engine::Log::Capture cap;
    engine::BackgroundTasks pool(1);
    std::atomic<bool> after{false};
    pool.Post([] { throw std::runtime_error("disk on fire"); });
    pool.Post([&] { after = true; });
    pool.WaitIdle();
    EXPECT_TRUE(after);
    EXPECT_TRUE(cap.Contains("background task failed: disk on fire"));
}

// The queue's ring wraps and grows while tasks wait: rounds of posts behind a held worker still
// run oldest first.
TEST(CoreBackgroundTasks, TasksQueuedAcrossTheRingsWrapAndGrowthRunInOrder) {
    engine::BackgroundTasks pool(1);
    std::vector<int> ran;
    int next = 0;
    for (int batch : {5, 5, 7, 12, 30, 3}) {
        std::atomic<bool> hold{true};
        pool.Post([&hold] {
            while (hold) std::this_thread::yield();
        });
        for (int i = 0; i < batch; ++i) pool.Post([&ran, n = next++] { ran.push_back(n); });
        hold = false;
        pool.WaitIdle();
    }
    ASSERT_EQ(static_cast<int>(ran.size()), next);
    for (int i = 0; i < next; ++i) EXPECT_EQ(ran[i], i);
}
