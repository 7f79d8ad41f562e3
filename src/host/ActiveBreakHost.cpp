/*
 * Answers a video request with a full-screen break built in code on the first request and reused
 * afterwards. The host finds or makes the overlay and calls Play, which fills in the texts, moves
 * on to the next movement and leaves the countdown to SimulatedVideo. The overlay itself holds the
 * place in the list, so the rotation carries on from one break to the next.
 */
#include "host/ActiveBreakHost.h"

#include <fmt/format.h>

#include <array>

#include "host/BridgeSettings.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/UiBuilder.h"
#include "state/PrefKeys.h"

namespace kw {

namespace {

constexpr char kBreakCanvas[] = "activeBreakCanvas";
constexpr Color32 kBreakBackdrop{16, 60, 52, 255};
constexpr Color32 kAccent{255, 206, 84, 255};

struct Words {
    const char* english;
    const char* chinese;
};

// Shown in this order; Play wraps by the array's size, so a longer list needs only the size in the
// type changed.
constexpr std::array<Words, 6> kMovements{{
    {"Hold a plank", "平板支撑，保持住"},
    {"Ten jumping jacks", "做十个开合跳"},
    {"Roll your shoulders", "肩部绕环"},
    {"March on the spot, knees high", "原地高抬腿踏步"},
    {"Big arm circles", "双臂大幅画圈"},
    {"Slow squats", "慢速深蹲"},
}};
constexpr Words kTitle{"Active break", "活力小憩"};
constexpr Words kHint{"Move until the count ends to earn your reward", "动起来，倒计时结束即可获得奖励"};
constexpr Words kSkip{"Skip", "跳过"};

const char* In(const Words& words, bool chinese) { return chinese ? words.chinese : words.english; }

ActiveBreak& BreakOverlay(Engine& engine, ActiveBreakHost& host) {
    Scene& persistent = engine.persistentScene();
    // The canvas is looked up by name, so a second request gets the same component back with its
    // position in the list intact.
    if (GameObject* canvas = persistent.Find(kBreakCanvas)) return *canvas->GetComponent<ActiveBreak>();
    GameObject& canvas = MakeModalCanvas(persistent, kBreakCanvas, kHostCanvasOrder);
    auto& overlay = canvas.AddComponent<ActiveBreak>();
    overlay.host = &host;
    overlay.seconds = ActiveBreakHost::kBreakSeconds;
    GameObject& panel = MakePanel(canvas, "activeBreak", Place::Fill(), kBreakBackdrop).gameObject();
    // The labels start empty because ShowTexts writes the wording at each Play.
    overlay.title = &MakeLabel(panel, "breakTitle", Place::Centered({0, 230}, {1000, 70}), "", 48, kAccent);
    overlay.movement = &MakeLabel(panel, "breakMovement", Place::Centered({0, 120}, {1160, 110}), "", 64);
    overlay.countdown = &MakeLabel(panel, "breakCountdown", Place::Centered({0, -40}, {400, 200}), "", 160, kAccent);
    overlay.hint = &MakeLabel(panel, "breakHint", Place::Centered({0, -190}, {1100, 60}), "", 30);
    Button& skip = MakeButton(panel, "SkipBreak", Place::At({1, 1}, {-30, -30}, {180, 70}), "",
                              [&overlay] { overlay.Skip(); }, ui::kButtonAlt);
    BackKeyCloses(skip);
    // The label is reached through the button's child named "Text", so this line depends on that
    // name.
    overlay.skipLabel = skip.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>();
    overlay.video = &panel;
    // Every label and the button sit under the panel, so switching it off hides the whole break
    // while the component stays on the canvas.
    panel.SetActive(false);
    return overlay;
}

}  // namespace

void ActiveBreakHost::openVideo() {
    FakeHost::openVideo();
    BreakOverlay(engine_, *this).Play();
}

void ActiveBreak::Play() {
    // The language is read at each Play, so a change shows at the next break; any value but "zh"
    // gives English.
    ShowTexts(engine().prefs().GetString(PrefKeys::lang) == "zh");
    // Advances only after the texts are set: the first break shows entry 0 and leaves 1 for the
    // next, and 5 wraps to 0. The log line below reads the label, so it still names the movement
    // on screen.
    nextMovement_ = (nextMovement_ + 1) % static_cast<int>(kMovements.size());
    engine().log().Write(fmt::format("host: active break \"{}\"", movement->text));
    SimulatedVideo::Play();
}

void ActiveBreak::Skip() {
    CloseVideo();
    engine().log().Write("host: active break skipped");
}

void ActiveBreak::ShowTexts(bool chinese) {
    title->text = In(kTitle, chinese);
    movement->text = In(kMovements[static_cast<std::size_t>(nextMovement_)], chinese);
    hint->text = In(kHint, chinese);
    skipLabel->text = In(kSkip, chinese);
}

}  // namespace kw
