/*
 * Records one frame of the engine and compares the whole sequence of events with an expected list.
 * A body with a probe, a trigger gate, an object to destroy and one to keep are set up in scene S;
 * a first frame lets them start, then the journal is cleared and the probe set to record. In the
 * second frame components, tween, coroutine, animator and draw hook write to the same journal, so
 * the order of its entries is the order of the systems.
 */
#include <fmt/format.h>

#include "CoreTestSupport.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Tween.h"

namespace kw::testing {
namespace {

using Journal = std::vector<std::string>;

// One frame of everything the runtime runs, recorded from each system's side.
// Set up in the frame before; the recorded frame has exactly one fixed step.
class Probe : public Component {
public:
    explicit Probe(Journal& journal) : journal_(journal) {}

    void Start() override {
        // The coroutine waits a frame before its first note and the tween keeps running, so both
        // have an entry due in the recorded frame.
        StartCoroutine(EveryFrame());
        Tween::Value(gameObject(), 0, 1, 100, Ease::Linear, [this](float) { Note("tween"); });
    }
    void FixedUpdate() override {
        Note(fmt::format("FixedUpdate at x={:.1f}", transform().position().x));
        // Asked for at x = 0 and seen at x = 5 in OnTriggerEnter, which places the physics step
        // between the FixedUpdate pass and the trigger calls.
        if (recording) gameObject().GetComponent<Rigidbody>()->RequestMove({5, 0, 0});
    }
    void OnTriggerEnter(Collider&) override {
        Note(fmt::format("OnTriggerEnter at x={:.1f}", transform().position().x));
    }
    void Update() override {
        Note("Update");
        if (!recording) {
            // Joins the passes next frame: its Start opens that frame.
            gameObject().scene().CreateObject("Late").AddComponent<Recorder>(journal_);
            return;
        }
        Engine& engine = this->engine();
        // These requests are made in Update, but the journal shows Doomed destroyed and scene S
        // unloaded only after the draw. Doomed still finds the keeper in S, so at that moment the
        // keeper has not yet been moved out.
        engine.Destroy(*engine.Find("Doomed"));
        engine.DontDestroyOnLoad(*engine.Find("Keeper"));
        engine.prefs().SetInt("score", 1);
        engine.LoadScene("Next");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    // SendMessage and the animator's clip event both arrive here, and the method's name becomes
    // the entry.
    bool ReceiveMessage(std::string_view method) override {
        Note(std::string(method));
        return true;
    }

    bool recording = false;

private:
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            Note("routine");
        }
    }
    // Drops entries until recording is on. The witnesses and the draw hook write regardless, which
    // is why the test clears the journal after the setup frame.
    void Note(std::string entry) {
        if (recording) journal_.push_back(std::move(entry));
    }
    Journal& journal_;
};

// Where the object kept across loads is now.
std::string KeeperPlace(Engine& engine) {
    GameObject* keeper = engine.Find("Keeper");
    return "keeper in " + (keeper ? keeper->scene().name() : std::string("no scene"));
}

// Says when it wakes and when it is destroyed, and where the keeper was then.
class Witness : public Component {
public:
    explicit Witness(Journal& journal) : journal_(journal) {}
    void Awake() override { journal_.push_back(gameObject().name() + ":Awake"); }
    void OnDestroy() override { journal_.push_back(gameObject().name() + ":OnDestroy, " + KeeperPlace(engine())); }

private:
    Journal& journal_;
};

// The test passes 1.5 frames as `at`, half a frame from either edge of the second frame, so
// rounding cannot push the event into a neighbouring one.
std::shared_ptr<const AnimatorController> OneEventController(float at, std::string method) {
    auto clip = std::make_shared<AnimationClip>();
    clip->events.push_back({at, std::move(method)});
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = {"Idle", clip, {}};
    return controller;
}

class FrameOrder : public EngineTest {};

TEST_F(FrameOrder, OneFrameRunsEverySystemInTheOrderTheEngineDocuments) {
    // A fixed step as long as a frame gives one FixedUpdate pass per frame; with another length a
    // frame could hold none or several.
    e().time().fixedDeltaTime = HeadlessDriver::kFrameSeconds;
    e().RegisterScene("Next", [&](Scene& s) { s.CreateObject("Arrival").AddComponent<Witness>(journal); });
    Load("S", [&](Scene& s) {
        GameObject& body = s.CreateObject("Body");
        body.AddComponent<Rigidbody>();
        body.AddComponent<SphereCollider>();
        body.AddComponent<Probe>(journal);
        // The clip's event falls inside the second frame.
        body.AddComponent<Animator>().setController(
            OneEventController(1.5f * HeadlessDriver::kFrameSeconds, "animator event"));
        GameObject& gate = s.CreateObject("Gate");
        gate.transform().setPosition({5, 0, 0});
        gate.AddComponent<BoxCollider>().isTrigger = true;
        s.CreateObject("Doomed").AddComponent<Witness>(journal);
        s.CreateObject("Keeper");
    });
    e().setDrawHook([&] { journal.push_back("draw"); });
    Frames(1);
    journal.clear();

    e().Find("Body")->GetComponent<Probe>()->recording = true;
    // Sent between the two frames with recording already on, so it heads the list, before Late's
    // Start.
    e().SendMessage("Body", "message");
    Frames(1);
    // The list is compared whole, so a missing, extra or repeated call fails just as a swapped one
    // does. Late, made in the frame before, follows the body in each pass they share.
    EXPECT_EQ(journal, (Journal{
                           "message",
                           "Late:Start",
                           "FixedUpdate at x=0.0",
                           "Late:FixedUpdate",
                           "OnTriggerEnter at x=5.0",
                           "Update",
                           "Late:Update",
                           "routine",
                           "tween",
                           "animator event",
                           "LateUpdate",
                           "Late:LateUpdate",
                           "draw",
                           "Doomed:OnDestroy, keeper in S",
                           "Late:OnDisable",
                           "Late:OnDestroy",
                           "Arrival:Awake",
                       }));
    EXPECT_EQ(e().activeSceneName(), "Next");
    // The frame's change went to the writer at its flush, with nothing asked of the driver.
    e().prefs().WaitUntilWritten();
    EXPECT_FALSE(e().prefs().dirty());
}

}  // namespace
}  // namespace kw::testing
