/*
 * Checks the order in which a component receives its calls, from waking to destruction, and how
 * showing, hiding, enabling and destroying change who is called. A test loads a scene, runs frames
 * and reads the journal, where each call stands as an "object:Call" string, so position shows
 * order and count shows repetition. Tests often clear the journal just before the step they
 * measure, because loading already writes to it. Actor runs a test's own code from inside a chosen
 * pass, and LateOnly with its subclasses overrides few calls, which shows whom a pass reaches.
 */
#include <functional>
#include <utility>

#include "CoreTestSupport.h"

namespace kw::testing {
namespace {

using Journal = std::vector<std::string>;

// The journal is inherited, and recorders begin writing to it while a scene loads. Whatever a test
// reads therefore includes the waking calls, unless it cleared the journal first.
class Lifecycle : public EngineTest {
protected:
    // Scene "S": objects A and B, each with a recorder.
    void LoadTwo() {
        Load("S", [this](Scene& s) {
            s.CreateObject("A").AddComponent<Recorder>(journal);
            s.CreateObject("B").AddComponent<Recorder>(journal);
        });
    }
};

TEST_F(Lifecycle, EveryAwakeOfTheSceneComesBeforeAnyStartAndStartBeforeTheFirstUpdates) {
    LoadTwo();
    // Loading wakes and enables object by object, in creation order. Start has to wait for a
    // frame.
    EXPECT_EQ(journal, (Journal{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));
    // A first frame long enough to owe fixed steps: Start must still come first.
    e().Frame(0.05f);
    for (const char* name : {"A", "B"}) {
        const std::string n = name;
        // A missing entry shows as a negative index, which would satisfy the less-than checks
        // below, so the test first insists that Start is there.
        const long start = IndexOf(journal, n + ":Start");
        ASSERT_GE(start, 0) << n;
        // B:Awake is the last of the awakes, so being later than it, for both objects, puts each
        // Start behind every Awake.
        EXPECT_GT(start, IndexOf(journal, "B:Awake")) << n;
        EXPECT_LT(start, IndexOf(journal, n + ":FixedUpdate")) << n;
        EXPECT_LT(IndexOf(journal, n + ":FixedUpdate"), IndexOf(journal, n + ":Update")) << n;
        EXPECT_LT(IndexOf(journal, n + ":Update"), IndexOf(journal, n + ":LateUpdate")) << n;
        EXPECT_EQ(CountOf(journal, n + ":Start"), 1) << n;
    }
    Frames(3);
    EXPECT_EQ(CountOf(journal, "A:Start"), 1);
    EXPECT_EQ(CountOf(journal, "A:Awake"), 1);
    // One long frame and three more make four updates, while Start and Awake stay at one.
    EXPECT_EQ(CountOf(journal, "A:Update"), 4);
}

TEST_F(Lifecycle, ActivityChangesCallOnDisableAndOnEnableAndStopUpdates) {
    LoadTwo();
    Frames(1);
    GameObject& a = *e().Find("A");
    journal.clear();
    a.SetActive(false);
    // No frame runs between the change and this check: OnDisable is called from within SetActive
    // itself. The same holds for OnEnable further down.
    EXPECT_EQ(journal, (Journal{"A:OnDisable"}));
    Frames(2);
    EXPECT_EQ(CountOf(journal, "A:Update"), 0);
    // B stays active as the control: its two updates prove that the frames ran and that only A was
    // left out.
    EXPECT_EQ(CountOf(journal, "B:Update"), 2);
    journal.clear();
    a.SetActive(true);
    EXPECT_EQ(journal, (Journal{"A:OnEnable"}));
    Frames(1);
    EXPECT_EQ(CountOf(journal, "A:Update"), 1);
    // Awake and Start come once in a component's life, so showing the object again repeats
    // neither.
    EXPECT_EQ(CountOf(journal, "A:Awake"), 0);
    EXPECT_EQ(CountOf(journal, "A:Start"), 0);
}

TEST_F(Lifecycle, AnInactiveParentMakesItsChildInactiveInHierarchy) {
    Load("S", [this](Scene& s) {
        GameObject& parent = s.CreateObject("P");
        // Only the child has a recorder, so whatever the parent's changes cause can be read from
        // the child's entries alone.
        s.CreateObject("C", parent).AddComponent<Recorder>(journal);
    });
    Frames(1);
    GameObject& parent = *e().Find("P");
    GameObject& child = *e().Find("C");
    journal.clear();
    parent.SetActive(false);
    // The child's own flag stays on; what turns false is the combined state, which needs the
    // parent active as well.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"C:OnDisable"}));
    Frames(2);
    EXPECT_EQ(CountOf(journal, "C:Update"), 0);
    // The child's own flag off while the parent comes back: it stays inactive.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    // The journal was last cleared before the parent was hidden, so this covers the whole
    // sequence. The parent coming back gave no OnEnable, because the child's own flag was off; the
    // child's own change gave the one counted.
    EXPECT_EQ(CountOf(journal, "C:OnEnable"), 1);
}

TEST_F(Lifecycle, AnObjectBuiltInactiveWakesOnlyWhenFirstShown) {
    Load("S", [this](Scene& s) {
        GameObject& hidden = s.CreateObject("H");
        hidden.AddComponent<Recorder>(journal);
        // The recorder was added while the object was still active, yet nothing wakes: waking
        // waits until the build function has finished, so a scene can hide an object it has just
        // set up.
        hidden.SetActive(false);
    });
    Frames(2);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
    e().Find("H")->SetActive(true);
    Frames(1);
    // Stops the test here if there are too few entries, since the next line reads three from the
    // beginning.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + 3), (Journal{"H:Awake", "H:OnEnable", "H:Start"}));
    // Start and the first Update fall in the same frame when the object was shown before that
    // frame began.
    EXPECT_EQ(CountOf(journal, "H:Update"), 1);
}

TEST_F(Lifecycle, ADisabledComponentGetsNoCallsUntilEnabled) {
    Load("S", [this](Scene& s) {
        Recorder& r = s.CreateObject("D").AddComponent<Recorder>(journal);
        r.setEnabled(false);
    });
    Seconds(0.5);
    // Awake belongs to the object being shown; nothing else reaches a disabled component.
    EXPECT_EQ(journal, (Journal{"D:Awake"}));
    journal.clear();
    e().Find("D")->GetComponent<Recorder>()->setEnabled(true);
    EXPECT_EQ(journal, (Journal{"D:OnEnable"}));
    Frames(1);
    // Index 0 is the OnEnable already in the journal, so 1 means Start came next, before any
    // update.
    EXPECT_EQ(IndexOf(journal, "D:Start"), 1);
    EXPECT_EQ(CountOf(journal, "D:Update"), 1);
    journal.clear();
    e().Find("D")->GetComponent<Recorder>()->setEnabled(false);
    EXPECT_EQ(journal, (Journal{"D:OnDisable"}));
}

TEST_F(Lifecycle, AComponentAddedToALiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Load("S", [](Scene& s) { s.CreateObject("X"); });
    Frames(1);
    e().Find("X")->AddComponent<Recorder>(journal);
    // Adding to an active object wakes the component inside AddComponent, unlike during a scene's
    // build.
    EXPECT_EQ(journal, (Journal{"X:Awake", "X:OnEnable"}));
    e().Frame(0.05f);
    // Awake and OnEnable hold 0 and 1, Start takes 2 and the first fixed step 3, so a frame that
    // owes fixed steps still starts the component before them.
    EXPECT_EQ(IndexOf(journal, "X:Start"), 2);
    EXPECT_EQ(journal.at(3), "X:FixedUpdate");
}

// Runs `act` once, from the pass it is told, on the frame it is armed for.
class Actor : public Component {
public:
    enum class Pass { FixedUpdate, Update, LateUpdate };
    Pass pass = Pass::Update;
    // Empty means nothing is armed. Tests also read it afterwards to learn whether the code ran.
    std::function<void(Scene&)> act;

    void FixedUpdate() override { Run(Pass::FixedUpdate); }
    void Update() override { Run(Pass::Update); }
    void LateUpdate() override { Run(Pass::LateUpdate); }

private:
    void Run(Pass now) {
        if (now != pass || !act) return;
        // The member is emptied before the call, so a frame with several fixed steps still runs
        // the code only once. The moved-out function lives until the call returns.
        std::exchange(act, nullptr)(gameObject().scene());
    }
};

struct MidFrameCase {
    const char* what;
    Actor::Pass pass;
    // The journal is passed in because the functions in the table capture nothing.
    std::function<void(Scene&, Journal&)> act;
    std::string joiner;  // the object whose recorder joins
};

// Five ways of joining in the middle of a frame share one rule: the joiner gets no Start and no
// pass in that frame, then a complete frame beginning with Start.
TEST_F(Lifecycle, AComponentCreatedOrEnabledDuringAPassStartsFirstInTheNextFrame) {
    const auto create = [](Scene& s, Journal& j) { s.CreateObject("N").AddComponent<Recorder>(j); };
    const std::vector<MidFrameCase> cases = {
        {"created in Update", Actor::Pass::Update, create, "N"},
        {"created in FixedUpdate", Actor::Pass::FixedUpdate, create, "N"},
        {"added to a live object in LateUpdate", Actor::Pass::LateUpdate,
         [](Scene& s, Journal& j) { s.Find("Host")->AddComponent<Recorder>(j); }, "Host"},
        {"enabled in Update", Actor::Pass::Update,
         [](Scene& s, Journal&) { s.Find("Off")->GetComponent<Recorder>()->setEnabled(true); }, "Off"},
        {"shown in Update", Actor::Pass::Update, [](Scene& s, Journal&) { s.Find("Hidden")->SetActive(true); },
         "Hidden"},
    };
    for (const MidFrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the engine of the previous case, so that no object or pending call from it reaches
        // this one.
        engine.reset();
        Load("S", [this](Scene& s) {
            s.CreateObject("Host").AddComponent<Actor>();
            s.CreateObject("Off").AddComponent<Recorder>(journal).setEnabled(false);
            GameObject& hidden = s.CreateObject("Hidden");
            hidden.AddComponent<Recorder>(journal);
            hidden.SetActive(false);
        });
        // Lets the actor start and run a frame before it is armed. Otherwise the joining frame
        // would also be the actor's first.
        Frames(1);
        auto& actor = *e().Find("Host")->GetComponent<Actor>();
        actor.pass = c.pass;
        // Captures the loop's case and the journal by reference. This works because the code runs
        // within the same turn of the loop.
        actor.act = [&](Scene& s) { c.act(s, journal); };
        journal.clear();
        // Frames long enough to owe several fixed steps: the acting one, then the next.
        e().Frame(0.05f);
        ASSERT_FALSE(actor.act) << "the case did not run";
        // Passes that come later in the same frame count too: a component created in Update must
        // not get that frame's LateUpdate either.
        for (const char* call : {":Start", ":FixedUpdate", ":Update", ":LateUpdate"})
            EXPECT_EQ(CountOf(journal, c.joiner + call), 0) << call << " in the frame it joined";
        journal.clear();
        e().Frame(0.05f);
        ASSERT_FALSE(journal.empty());
        // Awake and OnEnable went into the journal during the joining frame and were cleared with
        // it, so Start must now be the very first entry.
        EXPECT_EQ(journal.front(), c.joiner + ":Start");
        EXPECT_EQ(CountOf(journal, c.joiner + ":Start"), 1);
        // A frame of this length owes at least two fixed steps, and the joiner must get them in
        // its first full frame.
        EXPECT_GE(CountOf(journal, c.joiner + ":FixedUpdate"), 2);
        EXPECT_EQ(CountOf(journal, c.joiner + ":Update"), 1);
        EXPECT_EQ(CountOf(journal, c.joiner + ":LateUpdate"), 1);
    }
}

// The passes skip a call a component does not override; every override must
// still be reached however it is declared.
class LateOnly : public Component {
public:
    explicit LateOnly(Journal& journal) : journal_(journal) {}
    void LateUpdate() override { journal_.push_back(gameObject().name() + ":LateUpdate"); }

protected:
    // A reference, so the journal has to outlive the component.
    Journal& journal_;
};
// Declares no LateUpdate of its own. The inherited one must still count as overridden, which a
// look at the class's own members alone would miss.
class LateThroughItsBase : public LateOnly {
public:
    using LateOnly::LateOnly;
};
class HiddenUpdate : public LateOnly {
public:
    using LateOnly::LateOnly;

private:
    // Private here, but still an override: virtual calls from the base ignore the access given in
    // the derived class.
    void Update() override { journal_.push_back(gameObject().name() + ":Update"); }
};

TEST_F(Lifecycle, EveryOverriddenCallIsReachedAndOnlyThose) {
    Load("S", [this](Scene& s) {
        s.CreateObject("Own").AddComponent<LateOnly>(journal);
        s.CreateObject("Base").AddComponent<LateThroughItsBase>(journal);
        s.CreateObject("Hidden").AddComponent<HiddenUpdate>(journal);
    });
    e().Frame(0.05f);
    // Comparing the whole journal also rules out extra entries. The Update pass ends before
    // LateUpdate begins, and within a pass the calls follow creation order.
    EXPECT_EQ(journal, (Journal{"Hidden:Update", "Own:LateUpdate", "Base:LateUpdate", "Hidden:LateUpdate"}));
}

TEST_F(Lifecycle, ComponentsDisabledAndEnabledAgainInOnePassRejoinNextFrameWithoutAnotherStart) {
    Load("S", [this](Scene& s) {
        // A is created before B, so its Update comes earlier in the pass and switches B off and on
        // before B's turn.
        s.CreateObject("A").AddComponent<Actor>();
        s.CreateObject("B").AddComponent<Recorder>(journal);
    });
    Frames(1);
    auto& actor = *e().Find("A")->GetComponent<Actor>();
    actor.act = [](Scene& s) {
        Component& b = *s.Find("B")->GetComponent<Recorder>();
        b.setEnabled(false);
        b.setEnabled(true);
    };
    journal.clear();
    Frames(1);
    EXPECT_EQ(CountOf(journal, "B:Update"), 0) << "left the pass when disabled";
    EXPECT_EQ(CountOf(journal, "B:LateUpdate"), 0);
    journal.clear();
    Frames(1);
    // Being enabled again is a return and not a first start, so Start is not repeated.
    EXPECT_EQ(CountOf(journal, "B:Start"), 0);
    EXPECT_EQ(CountOf(journal, "B:Update"), 1);
}

// Each pass keeps its own list, packed once enough have left: whoever leaves
// after the packing must be the one that stops being called.
TEST_F(Lifecycle, AfterManyLeaveEachPassStillCallsExactlyThoseThatStayed) {
    Load("S", [this](Scene& s) {
        for (const char* name : {"A", "B", "C", "D", "E", "F"}) s.CreateObject(name).AddComponent<Recorder>(journal);
        for (const char* name : {"P", "Q"}) s.CreateObject(name).AddComponent<LateOnly>(journal);
    });
    Frames(1);
    const auto leave = [&](const char* name) { e().Find(name)->SetActive(false); };
    // The passes hold different members: Recorders get Update and LateUpdate, P and Q only
    // LateUpdate. Their lists therefore shrink by different amounts.
    leave("A"), leave("B"), leave("P");
    Frames(1);  // the lists packed at the start of this frame
    // Positions have moved by now. In the late pass E went from fifth to third and Q from eighth
    // to fifth, so removing by an old position would silence the wrong component.
    leave("E"), leave("Q");
    journal.clear();
    Frames(1);
    for (const char* name : {"C", "D", "F"}) {
        EXPECT_EQ(CountOf(journal, std::string(name) + ":Update"), 1) << name;
        EXPECT_EQ(CountOf(journal, std::string(name) + ":LateUpdate"), 1) << name;
    }
    for (const char* name : {"A", "B", "E", "P", "Q"}) {
        EXPECT_EQ(CountOf(journal, std::string(name) + ":Update"), 0) << name;
        EXPECT_EQ(CountOf(journal, std::string(name) + ":LateUpdate"), 0) << name;
    }
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameWithChildrenAndClearsWeakHandles) {
    Load("S", [this](Scene& s) {
        GameObject& parent = s.CreateObject("P");
        parent.AddComponent<Recorder>(journal);
        s.CreateObject("C", parent).AddComponent<Recorder>(journal);
    });
    Frames(1);
    GameObject* parent = e().Find("P");
    // Weak handles test false once their object is gone. The raw pointer above must not be used
    // after the next frame.
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(e().Find("C"));
    Ref<Recorder> childRecorder(e().Find("C")->GetComponent<Recorder>());
    e().Destroy(*parent);
    // Not gone yet: this frame still sees it.
    EXPECT_TRUE(parentRef);
    EXPECT_EQ(CountOf(journal, "P:OnDestroy"), 0);
    journal.clear();
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(e().Find("C"), nullptr);
    // An object already marked for destruction gets no Update in the frame that removes it.
    EXPECT_EQ(CountOf(journal, "P:Update"), 0);
    EXPECT_LT(IndexOf(journal, "C:OnDisable"), IndexOf(journal, "C:OnDestroy"));
    EXPECT_EQ(CountOf(journal, "P:OnDestroy"), 1);
    EXPECT_EQ(CountOf(journal, "C:OnDestroy"), 1);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForItsScaledSeconds) {
    Load("S", [this](Scene& s) { s.CreateObject("T").AddComponent<Recorder>(journal); });
    Ref<GameObject> target(e().Find("T"));
    e().Destroy(*target, 1.5f);
    // Leaves 0.1 of the 1.5 seconds. With the time scale at 0, the five seconds that follow add
    // nothing, and the final 0.2 bring the scaled total to 1.6, past the limit.
    Seconds(1.4);
    EXPECT_TRUE(target);
    e().time().timeScale = 0;
    Seconds(5);
    EXPECT_TRUE(target) << "a delayed destroy runs on scaled time";
    e().time().timeScale = 1;
    Seconds(0.2);
    EXPECT_FALSE(target);
    EXPECT_EQ(CountOf(journal, "T:OnDestroy"), 1);
}

}  // namespace
}  // namespace kw::testing
