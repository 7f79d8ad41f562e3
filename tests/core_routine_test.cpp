/*
 * Runs coroutines on a component while the engine is stepped by frames or seconds, and checks when
 * each kind of wait ends and what ends a routine early: a stop, an inactive or destroyed object,
 * or an exception. The routines leave their traces in plain fields of the component, which the
 * tests read between steps. The engine's count of running routines shows whether an ended routine
 * is really gone rather than merely silent.
 */
#include <stdexcept>

#include "CoreTestSupport.h"

namespace kw::testing {
namespace {

// Waits as told, then notes the scaled time at which the wait ended.
class Waiter : public Component {
public:
    Routine Scaled(double seconds) {
        co_await WaitForSeconds{seconds};
        finishedAt = engine().time().time;
    }
    Routine Realtime(double seconds) {
        co_await WaitForSecondsRealtime{seconds};
        finishedAt = engine().time().unscaledTime;
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) co_await NextFrame{};
        // Here the mark is a frame number, not a time, so compare it with frameCount.
        finishedAt = static_cast<double>(engine().time().frameCount);
    }
    Routine Until() {
        // The condition reads `go` through `this`, so the component has to outlive the wait.
        co_await WaitUntil{[this] { return go; }};
        finishedAt = static_cast<double>(engine().time().frameCount);
    }
    // Two steps, so a stop between them shows.
    Routine TwoSteps() {
        ++steps;
        co_await WaitForSeconds{1};
        ++steps;
        co_await WaitForSeconds{1};
        ++steps;
    }

    // With true the exception comes out during StartCoroutine, as a routine runs to its first wait
    // at once. With false it comes out of a later resume, after one more count in `steps`.
    Routine Throws(bool beforeAnyWait) {
        if (beforeAnyWait) throw std::runtime_error("the bar broke");
        co_await NextFrame{};
        ++steps;
        throw std::runtime_error("the bar broke");
    }
    // Switches its own object off midway: the routine must end, not resume.
    Routine HidesItsObject() {
        ++steps;
        co_await NextFrame{};
        gameObject().SetActive(false);
        ++steps;
        co_await NextFrame{};
        ++steps;
    }
    // `order` is held by reference across the wait, so the caller's vector must outlive the
    // routine. `name` is taken by value and so lives in the coroutine's own frame.
    Routine Notes(std::vector<std::string>& order, std::string name, double seconds) {
        co_await WaitForSeconds{seconds};
        order.push_back(std::move(name));
    }

    // Negative until a wait has ended; tests set it back to -1 before they reuse the component.
    double finishedAt = -1;
    bool go = false;
    int steps = 0;
};

class Routines : public EngineTest {
protected:
    // The reference points into the loaded scene, so it must not be used after the object is
    // destroyed or the engine is reset.
    Waiter& MakeWaiter() {
        Load("S", [](Scene& s) { s.CreateObject("W").AddComponent<Waiter>(); });
        Frames(1);
        return *e().Find("W")->GetComponent<Waiter>();
    }
};

TEST_F(Routines, AScaledWaitEndsAfterItsSecondsAtScaleOneAndNeverAtScaleZero) {
    Waiter& w = MakeWaiter();
    const double begun = e().time().time;
    w.StartCoroutine(w.Scaled(2));
    Seconds(1.95);
    EXPECT_LT(w.finishedAt, 0) << "ended early";
    Seconds(0.1);
    ASSERT_GE(w.finishedAt, 0) << "did not end after 2 s";
    // One frame of slack, since a wait can end only when a frame runs.
    EXPECT_NEAR(w.finishedAt - begun, 2.0, 1.0 / 60);

    Waiter& held = w;
    held.finishedAt = -1;
    e().time().timeScale = 0;
    held.StartCoroutine(held.Scaled(2));
    Seconds(30);
    EXPECT_LT(held.finishedAt, 0) << "a scaled wait ran at time scale 0";
    e().time().timeScale = 1;
    // The 30 seconds at scale 0 added no scaled time, so the whole 2 s were still to go.
    Seconds(2.05);
    EXPECT_GE(held.finishedAt, 0) << "held wait did not resume with the time scale back";
}

TEST_F(Routines, ARealtimeWaitRunsAtScaleZero) {
    Waiter& w = MakeWaiter();
    e().time().timeScale = 0;
    const double begun = e().time().unscaledTime;
    w.StartCoroutine(w.Realtime(1));
    Seconds(0.9);
    EXPECT_LT(w.finishedAt, 0);
    Seconds(0.15);
    ASSERT_GE(w.finishedAt, 0);
    EXPECT_NEAR(w.finishedAt - begun, 1.0, 1.0 / 60);
}

TEST_F(Routines, FrameAndConditionWaitsResumeOnLaterFramesOnly) {
    Waiter& w = MakeWaiter();
    const long started = e().time().frameCount;
    w.StartCoroutine(w.Frames(3));
    Frames(2);
    EXPECT_LT(w.finishedAt, 0);
    Frames(1);
    EXPECT_EQ(w.finishedAt, static_cast<double>(started + 3));

    w.finishedAt = -1;
    w.StartCoroutine(w.Until());
    Frames(10);
    EXPECT_LT(w.finishedAt, 0);
    w.go = true;
    // The flag changes between frames, and the very next frame must notice it.
    Frames(1);
    EXPECT_EQ(w.finishedAt, static_cast<double>(e().time().frameCount));
}

TEST_F(Routines, StopAllCoroutinesEndsARoutineMidWait) {
    Waiter& w = MakeWaiter();
    w.StartCoroutine(w.TwoSteps());
    EXPECT_EQ(w.steps, 1) << "a routine runs to its first wait at once";
    // 1.1 s covers the first one-second wait but not the second, so the stop below lands in the
    // middle of a wait.
    Seconds(1.1);
    EXPECT_EQ(w.steps, 2);
    w.StopAllCoroutines();
    EXPECT_EQ(e().routines().running(), 0u);
    Seconds(3);
    EXPECT_EQ(w.steps, 2);
}

TEST_F(Routines, RoutinesStopWhenTheirObjectGoesInactiveAndDoNotComeBack) {
    Waiter& w = MakeWaiter();
    w.StartCoroutine(w.TwoSteps());
    w.gameObject().SetActive(false);
    Seconds(3);
    // Three more seconds with the object active again would finish both waits if the routine had
    // only been paused; the count of 1 shows it was ended.
    w.gameObject().SetActive(true);
    Seconds(3);
    EXPECT_EQ(w.steps, 1);
    EXPECT_EQ(e().routines().running(), 0u);
}

TEST_F(Routines, RoutinesOfADestroyedObjectEndWithIt) {
    Waiter& w = MakeWaiter();
    w.StartCoroutine(w.TwoSteps());
    w.StartCoroutine(w.Scaled(0.5));
    e().Destroy(w.gameObject());
    Frames(1);
    EXPECT_EQ(e().routines().running(), 0u);
    Seconds(3);  // resuming a routine of the freed component would be a use after free
    EXPECT_EQ(e().routines().running(), 0u);
}

TEST_F(Routines, RoutinesOfOneComponentDoNotStopAnother) {
    Load("S", [](Scene& s) {
        s.CreateObject("A").AddComponent<Waiter>();
        s.CreateObject("B").AddComponent<Waiter>();
    });
    Waiter& a = *e().Find("A")->GetComponent<Waiter>();
    Waiter& b = *e().Find("B")->GetComponent<Waiter>();
    a.StartCoroutine(a.TwoSteps());
    b.StartCoroutine(b.TwoSteps());
    a.StopAllCoroutines();
    // Long enough for both waits of `b`: 1 + 1 + 1 = 3 steps, while `a` stays at the step it made
    // on starting.
    Seconds(2.1);
    EXPECT_EQ(a.steps, 1);
    EXPECT_EQ(b.steps, 3);
}

TEST_F(Routines, ARoutineThatThrowsIsEndedAndLoggedAndTheOthersGoOn) {
    for (const bool beforeAnyWait : {true, false}) {
        SCOPED_TRACE(beforeAnyWait ? "before its first wait" : "after a wait");
        // A new engine brings an empty log; otherwise the message from the first pass would
        // satisfy the check in the second.
        engine.reset();
        Waiter& w = MakeWaiter();
        w.StartCoroutine(w.TwoSteps());
        w.StartCoroutine(w.Throws(beforeAnyWait));
        Seconds(2.1);
        EXPECT_TRUE(e().log().Contains("A routine of W threw and was ended: the bar broke"));
        // TwoSteps adds 3 within 2.1 s. The throwing routine adds one more only if it got past its
        // wait, which makes 4.
        EXPECT_EQ(w.steps, beforeAnyWait ? 3 : 4) << "the other routine stopped";
        EXPECT_EQ(e().routines().running(), 0u);
        // Still usable: a new routine runs, and a stop from outside takes effect.
        w.StartCoroutine(w.Scaled(0.5));
        w.StartCoroutine(w.TwoSteps());
        Seconds(0.6);
        EXPECT_GE(w.finishedAt, 0);
        // After 0.6 s the new TwoSteps is still in its first wait, so the stop has a live routine
        // to end.
        w.StopAllCoroutines();
        EXPECT_EQ(e().routines().running(), 0u);
    }
}

TEST_F(Routines, ARoutineThatSwitchesItsOwnObjectOffEndsThere) {
    Waiter& w = MakeWaiter();
    w.StartCoroutine(w.HidesItsObject());
    Frames(3);
    // The body runs on to its next co_await after switching the object off: 1 at the start, 2 in
    // the next frame, and the third count is never reached.
    EXPECT_EQ(w.steps, 2);
    EXPECT_EQ(e().routines().running(), 0u);
}

TEST_F(Routines, RoutinesDueInOneFrameResumeInTheOrderTheyStarted) {
    Waiter& w = MakeWaiter();
    std::vector<std::string> order;
    // Both waits end in the same frame; the later start wakes earlier.
    w.StartCoroutine(w.Notes(order, "first", 0.5));
    // At 60 frames a second 0.5 s is 30 frames and 0.495 s is 29.7, which has to wait for the 30th
    // frame too. Ordering by wake time would put this one first.
    w.StartCoroutine(w.Notes(order, "second", 0.495));
    Seconds(0.6);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace kw::testing
