#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/MainLoopWorker.h"
#include "engine/ThreadWorker.h"

namespace kw {
namespace {

using namespace std::chrono_literals;

// Jobs that note their number as they run; job 0 holds its worker until released.
struct Notes {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex mutex;
    std::vector<int> ran;

    Worker::Job Job(int n) {
        return [this, n] {
            if (n == 0) released.wait();
            Note(n);
        };
    }
    void Note(int n) {
        std::lock_guard lock(mutex);
        ran.push_back(n);
    }
    std::vector<int> Ran() {
        std::lock_guard lock(mutex);
        return ran;
    }
    // Releases job 0 from another thread a little later, while the owner waits.
    std::jthread ReleaseSoon() {
        return std::jthread([this] {
            std::this_thread::sleep_for(20ms);
            release.set_value();
        });
    }
};

// The same contract, case by case, for the desktop's worker and the main loop's.
template <class W>
class WorkerContract : public ::testing::Test {};
using Kinds = ::testing::Types<ThreadWorker, MainLoopWorker>;
TYPED_TEST_SUITE(WorkerContract, Kinds);

TYPED_TEST(WorkerContract, RunsJobsInOrderRefusesBeyondItsCapacityAndLetsEachGoOnceRun) {
    Notes notes;
    TypeParam worker(3);
    EXPECT_EQ(worker.pending(), 0u);
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    ASSERT_TRUE(worker.TrySubmit(notes.Job(0)));
    ASSERT_TRUE(worker.TrySubmit([&notes, held = std::move(held)] { notes.Note(1); }));
    ASSERT_TRUE(worker.TrySubmit(notes.Job(2)));
    EXPECT_FALSE(worker.TrySubmit(notes.Job(99)));  // full while job 0 holds it
    EXPECT_EQ(worker.pending(), 3u);
    notes.release.set_value();
    worker.Drain();
    EXPECT_EQ(worker.pending(), 0u);
    EXPECT_TRUE(watch.expired()) << "a job that has run still holds what it carried";
    EXPECT_TRUE(worker.TrySubmit(notes.Job(3)));  // room again
    worker.Drain();
    EXPECT_EQ(notes.Ran(), (std::vector<int>{0, 1, 2, 3}));
}

TYPED_TEST(WorkerContract, WaitForRoomReturnsOnceAJobOfAFullQueueHasRun) {
    Notes notes;
    TypeParam worker(2);
    ASSERT_TRUE(worker.TrySubmit(notes.Job(0)));
    ASSERT_TRUE(worker.TrySubmit(notes.Job(1)));
    {
        const std::jthread releaser = notes.ReleaseSoon();
        worker.WaitForRoom();
        EXPECT_LT(worker.pending(), 2u);
    }
    EXPECT_TRUE(worker.TrySubmit(notes.Job(2)));
    worker.Drain();
    EXPECT_EQ(notes.Ran(), (std::vector<int>{0, 1, 2}));
}

TYPED_TEST(WorkerContract, ALatestJobReplacesOnlyTheLatestOneStillWaiting) {
    Notes notes;
    TypeParam worker(Worker::kUnbounded);
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    ASSERT_TRUE(worker.TrySubmit(notes.Job(0)));  // holds the worker: what follows waits
    ASSERT_TRUE(worker.SubmitLatest([&notes, held = std::move(held)] { notes.Note(1); }));
    ASSERT_TRUE(worker.TrySubmit(notes.Job(2)));
    ASSERT_TRUE(worker.SubmitLatest(notes.Job(3)));
    EXPECT_TRUE(watch.expired()) << "the replaced job is dropped, with what it carried, at once";
    ASSERT_TRUE(worker.SubmitLatest(notes.Job(4)));
    EXPECT_EQ(worker.pending(), 3u);
    notes.release.set_value();
    worker.Drain();
    EXPECT_EQ(notes.Ran(), (std::vector<int>{0, 2, 4}));  // a job that came with TrySubmit is never replaced
}

TYPED_TEST(WorkerContract, DrainForGivesUpWhileJobsAreLeftAndDrainWaitsForThemAll) {
    Notes notes;
    TypeParam worker(Worker::kUnbounded);
    ASSERT_TRUE(worker.TrySubmit([&notes] {
        std::this_thread::sleep_for(50ms);  // slow work, far longer than the wait below allows
        notes.Note(1);
    }));
    ASSERT_TRUE(worker.TrySubmit(notes.Job(2)));
    EXPECT_FALSE(worker.DrainFor(5ms));
    EXPECT_GT(worker.pending(), 0u);
    EXPECT_TRUE(worker.DrainFor(10s));
    EXPECT_EQ(notes.Ran(), (std::vector<int>{1, 2}));
}

TYPED_TEST(WorkerContract, StopRunsOrDropsWhatWaitsAndRefusesEveryJobAfter) {
    for (const Worker::Waiting waiting : {Worker::Waiting::Run, Worker::Waiting::Drop}) {
        Notes notes;
        TypeParam worker(Worker::kUnbounded);
        for (int n = 0; n < 3; ++n) ASSERT_TRUE(worker.TrySubmit(notes.Job(n)));
        {
            const std::jthread releaser = notes.ReleaseSoon();
            worker.Stop(waiting);
        }
        const std::vector<int> ran = notes.Ran();
        if (waiting == Worker::Waiting::Run) EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
        // Job 0 is either under way when Stop comes (and ends) or still waiting (and dropped).
        else EXPECT_TRUE(ran.empty() || ran == std::vector<int>{0}) << ran.size() << " jobs ran";
        EXPECT_FALSE(worker.TrySubmit(notes.Job(7)));
        EXPECT_FALSE(worker.SubmitLatest(notes.Job(8)));
        worker.Drain();
        worker.Stop(Worker::Waiting::Run);  // again: nothing
        EXPECT_EQ(notes.Ran(), ran) << "a job handed over after the stop ran";
        EXPECT_EQ(worker.pending(), 0u);
    }
}

TYPED_TEST(WorkerContract, ItsEndRunsEveryJobStillWaiting) {
    Notes notes;
    {
        TypeParam worker(2);
        ASSERT_TRUE(worker.TrySubmit(notes.Job(0)));
        ASSERT_TRUE(worker.TrySubmit(notes.Job(1)));
        notes.release.set_value();
    }
    EXPECT_EQ(notes.Ran(), (std::vector<int>{0, 1}));
}

TYPED_TEST(WorkerContract, AJobThatThrowsEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TypeParam worker(Worker::kUnbounded);
            worker.TrySubmit([] { throw std::runtime_error("a job that throws"); });
            worker.Drain();
        },
        "");
}

// What only the main loop's worker has: its jobs wait for the frame loop's pump.
class MainLoopPump : public testing::EngineTest {};

TEST_F(MainLoopPump, JobsRunOnlyWhenPumpedAtLeastOneAPumpAndTheWorkersInTurn) {
    Notes notes;
    MainLoopWorker first, second;
    const auto slow = [&notes](int n) {
        return [&notes, n] {
            std::this_thread::sleep_for(2ms);  // each longer than the pumps' budget below
            notes.Note(n);
        };
    };
    for (int n : {10, 11}) ASSERT_TRUE(first.TrySubmit(slow(n)));
    for (int n : {20, 21}) ASSERT_TRUE(second.TrySubmit(slow(n)));
    EXPECT_TRUE(notes.Ran().empty());
    EXPECT_TRUE(PumpWorkers(0us));
    EXPECT_EQ(notes.Ran().size(), 1u);
    EXPECT_TRUE(PumpWorkers(1us));
    ASSERT_EQ(notes.Ran().size(), 2u);
    EXPECT_EQ(first.pending() + second.pending(), 2u);
    EXPECT_EQ(first.pending(), 1u) << "one worker's jobs kept the other waiting";

    Frames(2);  // the engine's frames pump them too, each at least one job
    EXPECT_EQ(first.pending() + second.pending(), 0u);
    const std::vector<int> ran = notes.Ran();
    EXPECT_TRUE(std::is_permutation(ran.begin(), ran.end(), std::vector<int>{10, 11, 20, 21}.begin()));
    EXPECT_FALSE(PumpWorkers(1s));  // nothing left to run
}

}  // namespace
}  // namespace kw
