/*
 * Checks how one scene replaces another, at the end of a frame or later through a background load,
 * what survives the change, and how objects and components are found. The fixture registers two
 * scenes and loads the first at once; Counter counts its updates, which shows whether a scene is
 * still running, and can ask for a load from inside a frame. Tests that need a different start
 * call Make for a new engine or load a scene of their own.
 */
#include "CoreTestSupport.h"

namespace kw::testing {
namespace {

// Counts its updates and can ask for a scene load from inside a frame.
class Counter : public Component {
public:
    void Update() override {
        ++updates;
        if (!loadOnUpdate.empty()) {
            async ? engine().LoadSceneAsync(loadOnUpdate) : engine().LoadScene(loadOnUpdate);
            // Emptied so that the request goes out once. The component still exists here, because
            // the switch waits at least until the end of the frame.
            loadOnUpdate.clear();
        }
    }
    int updates = 0;
    std::string loadOnUpdate;
    bool async = false;
};

class Scenes : public EngineTest {
protected:
    Scenes() {
        e().RegisterScene("First", [](Scene& s) { s.CreateObject("first").AddComponent<Counter>(); });
        e().RegisterScene("Second", [](Scene& s) { s.CreateObject("second").AddComponent<Counter>(); });
        e().LoadSceneNow("First");
    }
    // Looks the object up anew each time, so it may be called only while "First" is the active
    // scene.
    Counter& first() { return *e().Find("first")->GetComponent<Counter>(); }
};

TEST_F(Scenes, LoadSceneSwitchesAtTheEndOfTheFrame) {
    Frames(1);
    first().loadOnUpdate = "Second";
    Ref<GameObject> old(e().Find("first"));
    Frames(1);
    EXPECT_EQ(e().activeSceneName(), "Second");
    EXPECT_FALSE(old);
    ASSERT_NE(e().Find("second"), nullptr);
}

TEST_F(Scenes, ABackgroundLoadSwitchesLaterWhileTheOldSceneRuns) {
    Frames(1);
    first().loadOnUpdate = "Second";
    first().async = true;
    Frames(1);
    ASSERT_EQ(e().activeSceneName(), "First") << "a background load switched in its own frame";
    EXPECT_TRUE(e().sceneLoadPending());
    const int before = first().updates;
    long waited = 0;
    // The limit of 60 frames ends the loop if the load never finishes, and the scene check below
    // then fails.
    while (e().activeSceneName() == "First" && waited < 60) {
        // Checked before the frame runs: with nothing waited the count is still the starting one,
        // and each further frame must add exactly one.
        EXPECT_EQ(first().updates, before + waited) << "the old scene stopped running while loading";
        Frames(1);
        ++waited;
    }
    EXPECT_GE(waited, 1);
    EXPECT_EQ(e().activeSceneName(), "Second");
    EXPECT_FALSE(e().sceneLoadPending());
}

TEST_F(Scenes, ASurvivorKeepsItsStateAndChildrenAcrossALoad) {
    Scene& scene = *e().activeScene();
    GameObject& keeper = scene.CreateObject("keeper");
    keeper.AddComponent<Counter>();
    GameObject& child = scene.CreateObject("keeperChild", keeper);
    // Only the parent is named; the child is expected to come along with it.
    e().DontDestroyOnLoad(keeper);
    Frames(5);
    Counter* counter = keeper.GetComponent<Counter>();
    const int updates = counter->updates;
    Ref<GameObject> local(e().Find("first"));
    e().LoadScene("Second");
    Frames(1);
    ASSERT_EQ(e().activeSceneName(), "Second");
    EXPECT_FALSE(local);
    ASSERT_EQ(e().Find("keeper"), &keeper);
    EXPECT_EQ(keeper.GetComponent<Counter>(), counter);
    // The request was made between frames, so the survivor gets one update in the frame that ends
    // with the switch. Two more frames after the second request make three in all.
    EXPECT_EQ(counter->updates, updates + 1);
    EXPECT_EQ(e().Find("keeperChild"), &child);
    EXPECT_EQ(child.transform().parent(), &keeper.transform());
    // And again: a second load must not take it away either.
    e().LoadScene("First");
    Frames(2);
    EXPECT_EQ(e().Find("keeper"), &keeper);
    EXPECT_EQ(counter->updates, updates + 3);
}

// A survivor's children leave the scene they are in, whichever scene is active, if any.
TEST_F(Scenes, ASurvivorOfASceneMadeByHandTakesItsChildrenAlong) {
    for (const bool sceneLoaded : {false, true}) {
        SCOPED_TRACE(sceneLoaded ? "a scene loaded" : "no scene loaded");
        Make();
        if (sceneLoaded) Load("A", [](Scene&) {});
        // Created after the new engine and destroyed at the end of each turn, so it never outlives
        // the engine it refers to.
        Scene byHand(e(), "byHand");
        GameObject& keeper = byHand.CreateObject("keeper");
        GameObject& child = byHand.CreateObject("keeperChild", keeper);
        e().DontDestroyOnLoad(keeper);
        Frames(1);
        EXPECT_EQ(&keeper.scene(), &e().persistentScene());
        EXPECT_EQ(&child.scene(), &e().persistentScene());
        // Both objects must have moved and not merely been listed twice, so the old scene has to
        // end up empty.
        EXPECT_TRUE(byHand.objects().empty());
    }
}

TEST_F(Scenes, TheFirstSceneStepRunsOnceAfterTheFirstLoadOnly) {
    // The fixture loaded "First" already: a step registered now is late, so use a new engine.
    Make();
    int runs = 0;
    std::string sceneSeen;
    // Reads the scene's name inside the step, which shows that the new scene is already the active
    // one when the step runs.
    e().OnFirstSceneLoaded([&](Engine& loaded) { ++runs; sceneSeen = loaded.activeSceneName(); });
    e().RegisterScene("A", [](Scene& s) { s.CreateObject("a"); });
    e().LoadSceneNow("A");
    // Loading the same scene a second time must not run the step again.
    e().LoadSceneNow("A");
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sceneSeen, "A");
}

TEST_F(Scenes, LoadingAnUnregisteredSceneLogsAndKeepsTheRunningOne) {
    e().LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(e().activeSceneName(), "First");
    EXPECT_TRUE(e().log().Contains("Nowhere"));
}

struct Kit : Component {};
// Derives from Kit, so a search for Kit has to accept it, while Mat is unrelated to both.
struct Bar : Kit {};
struct Mat : Component {};

// An answer is kept, but never past the next component added.
TEST_F(Scenes, GetComponentFindsTheFirstOfAKindEvenOneAddedAfterItWasAsked) {
    GameObject& rack = e().activeScene()->CreateObject("rack");
    // Asks for both kinds while neither is there, so a remembered "none" would be caught once the
    // component is added.
    EXPECT_EQ(rack.GetComponent<Kit>(), nullptr);
    EXPECT_EQ(rack.GetComponent<Mat>(), nullptr);
    Mat& mat = rack.AddComponent<Mat>();
    EXPECT_EQ(rack.GetComponent<Mat>(), &mat);
    EXPECT_EQ(rack.GetComponent<Kit>(), nullptr);
    Bar& bar = rack.AddComponent<Bar>();
    EXPECT_EQ(rack.GetComponent<Kit>(), &bar);  // through its base
    // An exact Kit does not displace the Bar added earlier: what decides is the order of adding,
    // not how closely the type matches.
    rack.AddComponent<Kit>();
    EXPECT_EQ(rack.GetComponent<Kit>(), &bar);  // still the first
    EXPECT_EQ(rack.GetComponent<Bar>(), &bar);
    EXPECT_EQ(rack.GetComponent<Mat>(), &mat);
}

TEST_F(Scenes, FindPathReadsNamesBelowAndChildIndexes) {
    Load("Paths", [](Scene& s) {
        s.CreateObject("text");  // a decoy outside the dialog
        GameObject& dialog = s.CreateObject("dialog");
        GameObject& panel = s.CreateObject("panel", dialog);
        s.CreateObject("first", panel);
        GameObject& second = s.CreateObject("second", panel);
        s.CreateObject("text", second).setTag("inner");
    });
    // A null name means that nothing should be found, and a null tag means that the tag is not
    // compared.
    struct Case { const char* path; const char* name; const char* tag; };
    // A name step searches at any depth below, so "dialog/text" passes through panel and second to
    // reach the inner text. A step with # takes a direct child, counted from 0:
    // "dialog/#0/#1/text" goes to panel, then second, then text. An index past the end, one that
    // is not a number and a negative one find nothing, nor does a path that leads upwards.
    const Case cases[] = {
        {"dialog/text", "text", "inner"},
        {"text", "text", "Untagged"},
        {"panel/#0", "first", nullptr},
        {"panel/#1", "second", nullptr},
        {"dialog/#0/#1/text", "text", "inner"},
        {"dialog/second/text", "text", "inner"},
        {"panel/#2", nullptr, nullptr},
        {"panel/#x", nullptr, nullptr},
        {"panel/#-1", nullptr, nullptr},
        {"dialog/nothing", nullptr, nullptr},
        {"second/panel", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        GameObject* found = e().FindPath(c.path);
        if (!c.name) {
            EXPECT_EQ(found, nullptr) << c.path;
            // Goes on to the next path, since there is no object to read a name or tag from.
            continue;
        }
        ASSERT_NE(found, nullptr) << c.path;
        EXPECT_EQ(found->name(), c.name) << c.path;
        if (c.tag) {
            EXPECT_EQ(found->tag(), c.tag) << c.path;
        }
    }
}

}  // namespace
}  // namespace kw::testing
