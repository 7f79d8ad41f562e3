/*
 * Tries a worker with a queue of limited length: what it takes and refuses, how a caller waits for
 * room, and that ending it loses no task. The first task is held at a gate, so the queue stays
 * full as long as a test needs; then the gate opens and the order in which the tasks ran is
 * compared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/BoundedWorker.h"

namespace kw {
namespace {

// Tasks that note their number; the first holds the worker until released.
struct HeldQueue {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex mutex;
    std::vector<int> ran;

    std::function<void()> Task(int n) {
        // The tasks point back at this object, so each test declares it before the worker, which
        // is then destroyed first.
        return [this, n] {
            if (n == 0) released.wait();
            std::lock_guard lock(mutex);
            ran.push_back(n);
        };
    }
};

TEST(BoundedWorker, RefusesBeyondItsCapacityAndRunsWhatItTookInOrder) {
    HeldQueue q;
    BoundedWorker worker(3);
    EXPECT_EQ(worker.pending(), 0u);
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(worker.TrySubmit(q.Task(n))) << n;
    EXPECT_FALSE(worker.TrySubmit(q.Task(99)));  // full while the first is held
    EXPECT_EQ(worker.pending(), 3u);
    q.release.set_value();
    worker.Drain();
    EXPECT_EQ(worker.pending(), 0u);
    EXPECT_TRUE(worker.TrySubmit(q.Task(3)));  // room again
    worker.Drain();
    EXPECT_EQ(q.ran, (std::vector<int>{0, 1, 2, 3}));
}

TEST(BoundedWorker, WaitForRoomReturnsOnceATaskOfAFullQueueHasRun) {
    HeldQueue q;
    BoundedWorker worker(2);
    ASSERT_TRUE(worker.TrySubmit(q.Task(0)));
    ASSERT_TRUE(worker.TrySubmit(q.Task(1)));
    // The test's own thread is about to block in WaitForRoom, so another one has to open the gate.
    std::thread releaser([&q] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        q.release.set_value();
    });
    worker.WaitForRoom();
    EXPECT_LT(worker.pending(), 2u);
    EXPECT_TRUE(worker.TrySubmit(q.Task(2)));
    releaser.join();
    worker.Drain();
    EXPECT_EQ(q.ran, (std::vector<int>{0, 1, 2}));
}

TEST(BoundedWorker, ItsEndRunsEveryTaskStillWaiting) {
    HeldQueue q;
    {
        BoundedWorker worker(2);
        ASSERT_TRUE(worker.TrySubmit(q.Task(0)));
        ASSERT_TRUE(worker.TrySubmit(q.Task(1)));
        // The gate must open before the scope ends, or the worker's end would wait for task 0
        // forever.
        q.release.set_value();
    }
    EXPECT_EQ(q.ran, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace kw
