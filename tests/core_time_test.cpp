#include "CoreTestSupport.h"

namespace kw::testing {
namespace {

// Counts fixed steps and notes the step length it was given.
class StepCounter : public Component {
public:
    void FixedUpdate() override {
        ++steps;
        lastDelta = engine().time().deltaTime;
    }
    void Update() override { lastFrameDelta = engine().time().deltaTime; }
    int steps = 0;
    float lastDelta = 0;
    float lastFrameDelta = 0;
};

class FixedSteps : public EngineTest {
protected:
    StepCounter& MakeCounter() {
        Load("S", [](Scene& s) { s.CreateObject("c").AddComponent<StepCounter>(); });
        return *e().Find("c")->GetComponent<StepCounter>();
    }
};

TEST_F(FixedSteps, ScaledTimeOwesOneStepPerFiftiethOfASecond) {
    struct Case { float scale; float frameSeconds; long frames; int steps; };
    const Case cases[] = {
        {1.0f, 1.0f / 60, 60, 50},   // one second at 60 frames a second
        {1.0f, 1.0f / 60, 600, 500}, // ten: no drift
        {1.0f, 1.0f / 30, 30, 50},   // one second at 30 frames a second
        {0.5f, 1.0f / 60, 120, 50},  // two seconds at half speed
        {0.0f, 1.0f / 60, 600, 0},   // paused
    };
    for (const Case& c : cases) {
        Make();
        StepCounter& counter = MakeCounter();
        e().time().timeScale = c.scale;
        for (long i = 0; i < c.frames; ++i) e().Frame(c.frameSeconds);
        EXPECT_EQ(counter.steps, c.steps) << "scale " << c.scale << ", " << c.frames << " frames of " << c.frameSeconds;
        if (c.steps > 0) {
            EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f);
            EXPECT_FLOAT_EQ(counter.lastFrameDelta, c.frameSeconds * c.scale) << "deltaTime left at the step length";
        }
    }
}

TEST_F(FixedSteps, ALongFrameCatchesUpOnlyAFewStepsAndOwesNothingAfter) {
    StepCounter& counter = MakeCounter();
    Frames(1);
    counter.steps = 0;
    e().Frame(2.0f);  // a stall of two seconds would owe 100 steps
    EXPECT_GT(counter.steps, 0);
    EXPECT_LE(counter.steps, e().time().maxFixedStepsPerFrame);
    counter.steps = 0;
    Frames(3);  // 50 ms: two or three steps, not a burst of the rest
    EXPECT_LE(counter.steps, 3);
}

TEST_F(FixedSteps, TheClockAdvancesScaledAndUnscaledTimeApart) {
    MakeCounter();
    e().time().timeScale = 0.25f;
    Seconds(4);
    EXPECT_NEAR(e().time().time, 1.0, 1e-3);
    EXPECT_NEAR(e().time().unscaledTime, 4.0, 1e-3);
    EXPECT_EQ(e().time().frameCount, 240);
    EXPECT_FLOAT_EQ(e().time().unscaledDeltaTime, 1.0f / 60);
    EXPECT_FLOAT_EQ(e().time().deltaTime, 0.25f / 60);
}

}  // namespace
}  // namespace kw::testing
