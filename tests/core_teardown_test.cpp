#include <functional>

#include "CoreTestSupport.h"

namespace kw::testing {
namespace {

using Journal = std::vector<std::string>;

// As it goes, makes a crowd of objects in its own scene (enough to move the
// scene's list in memory) and destroys the object named "Victim".
class Meddler : public Component {
public:
    Meddler(Journal& journal, std::vector<Ref<GameObject>>& made) : journal_(journal), made_(made) {}
    void OnDisable() override { Meddle("disabled"); }
    void OnDestroy() override { Meddle("destroyed"); }

private:
    void Meddle(const std::string& when) {
        for (int i = 0; i < 64; ++i) {
            GameObject& o = gameObject().scene().CreateObject("made when " + when);
            o.AddComponent<Recorder>(journal_);
            made_.emplace_back(&o);
        }
        if (GameObject* victim = gameObject().scene().Find("Victim")) engine().Destroy(*victim);
    }
    Journal& journal_;
    std::vector<Ref<GameObject>>& made_;
};

class Teardown : public EngineTest {
protected:
    Meddler& LoadMeddler() {
        e().RegisterScene("Next", [](Scene& s) { s.CreateObject("Fresh"); });
        Load("S", [this](Scene& s) {
            s.CreateObject("Meddler").AddComponent<Meddler>(journal, made);
            s.CreateObject("Victim").AddComponent<Recorder>(journal);
        });
        Frames(1);
        journal.clear();
        return *e().Find("Meddler")->GetComponent<Meddler>();
    }
    bool AllMadeGone() const {
        return std::none_of(made.begin(), made.end(), [](const auto& o) { return bool(o); });
    }
    std::vector<Ref<GameObject>> made;  // what the meddler made
};

TEST_F(Teardown, CallbacksOfADestroyedObjectMayCreateAndDestroyObjects) {
    Meddler& meddler = LoadMeddler();
    Ref<GameObject> victim(e().Find("Victim"));
    e().Destroy(meddler.gameObject());
    Frames(1);
    // The victim goes in the same flush; what was made lives on in the live scene.
    EXPECT_FALSE(victim);
    EXPECT_EQ(CountOf(journal, "Victim:OnDestroy"), 1);
    ASSERT_EQ(made.size(), 128u);
    EXPECT_EQ(e().activeScene()->objects().size(), 128u);
    EXPECT_EQ(CountOf(journal, "made when destroyed:Awake"), 64);
    journal.clear();
    Frames(1);
    EXPECT_EQ(CountOf(journal, "made when destroyed:Start"), 64);
}

TEST_F(Teardown, CallbacksDuringASceneUnloadOrTheEngineEndMayCreateAndDestroyObjects) {
    for (const bool atEngineEnd : {false, true}) {
        SCOPED_TRACE(atEngineEnd ? "engine end" : "scene switch");
        engine.reset();
        made.clear();
        LoadMeddler();
        Ref<GameObject> victim(e().Find("Victim"));
        if (atEngineEnd) {
            engine.reset();
        } else {
            e().LoadScene("Next");
            Frames(1);
            EXPECT_EQ(e().activeSceneName(), "Next");
        }
        EXPECT_FALSE(victim);
        EXPECT_EQ(CountOf(journal, "Victim:OnDestroy"), 1);
        // Objects made while the scene is torn down never wake, and go with it.
        EXPECT_EQ(made.size(), 128u);
        EXPECT_TRUE(AllMadeGone());
        EXPECT_EQ(CountOf(journal, "made when disabled:Awake"), 0);
        EXPECT_EQ(CountOf(journal, "made when destroyed:Awake"), 0);
    }
}

// Calls the driver's entry points from inside the frame, where only a driver
// mistake would: a debug build stops there.
class Reentrant : public Component {
public:
    std::function<void(Engine&)> onUpdate, onDestroy;
    void Update() override {
        if (onUpdate) onUpdate(engine());
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(engine());
    }
};

using TeardownDeathTest = Teardown;

TEST_F(TeardownDeathTest, DriverCallsFromInsideAFrameOrATeardownStopADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off in this build";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::function<void(Reentrant&)> arm;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a frame inside a frame", [](Reentrant& r) { r.onUpdate = [](Engine& e) { e.Frame(0.01f); }; },
         "a frame began inside another"},
        {"a scene load now inside a frame", [](Reentrant& r) { r.onUpdate = [](Engine& e) { e.LoadSceneNow("S"); }; },
         "inside a frame, use LoadScene"},
        {"a teardown inside a teardown",
         [](Reentrant& r) { r.onDestroy = [](Engine& e) { e.LoadSceneNow("S"); }; },
         "began another teardown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        Load("S", [](Scene& s) { s.CreateObject("R").AddComponent<Reentrant>(); });
        Frames(1);
        Reentrant& reentrant = *e().Find("R")->GetComponent<Reentrant>();
        c.arm(reentrant);
        EXPECT_DEATH(
            {
                Frames(1);
                e().LoadSceneNow("S");
            },
            c.message);
        // Only the child died: this engine still has to end cleanly.
        reentrant.onUpdate = reentrant.onDestroy = nullptr;
    }
}

}  // namespace
}  // namespace kw::testing
