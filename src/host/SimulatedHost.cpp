/*
 * Plays a pretend rewarded video on the desktop. Each SimulatedHost override first lets FakeHost
 * handle the call; openVideo then finds or builds the overlay and plays it, while the other two
 * write a log line. The reward answer is sent at the end of the countdown coroutine, so stopping
 * that coroutine is what withholds it.
 */
#include "host/SimulatedHost.h"

#include <fmt/format.h>

#include "host/BridgeSettings.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {
constexpr char kVideoCanvas[] = "videoCanvas";
constexpr Color32 kVideoBackdrop{0, 0, 0, 240};

// Built on the first video and found by name afterwards; `host` is stored only when the overlay is
// built.
SimulatedVideo& VideoOverlay(Engine& engine, SimulatedHost& host) {
    Scene& persistent = engine.persistentScene();
    if (GameObject* canvas = persistent.Find(kVideoCanvas)) return *canvas->GetComponent<SimulatedVideo>();
    GameObject& canvas = MakeModalCanvas(persistent, kVideoCanvas, kHostCanvasOrder);
    auto& player = canvas.AddComponent<SimulatedVideo>();
    player.host = &host;
    GameObject& video = MakePanel(canvas, "video", Place::Fill(), kVideoBackdrop).gameObject();
    MakeLabel(video, "title", Place::Centered({0, 120}, {1000, 80}), "Rewarded video (simulated)", 44);
    player.countdown = &MakeLabel(video, "countdown", Place::Centered({0, 0}, {600, 120}), "", 96, ui::kButton);
    BackKeyCloses(MakeButton(video, "CloseVideo", Place::At({1, 1}, {-30, -30}, {180, 70}), "Close",
                             [&player] { player.CloseVideo(); }, ui::kButtonAlt));
    player.video = &video;
    video.SetActive(false);
    return player;
}
}  // namespace

void SimulatedHost::openVideo() {
    FakeHost::openVideo();
    VideoOverlay(engine_, *this).Play();
}

void SimulatedHost::changeState(std::int32_t code) {
    FakeHost::changeState(code);
    engine_.log().Write(fmt::format("host: changeState {}", code));
}

void SimulatedHost::wuchu() {
    FakeHost::wuchu();
    engine_.log().Write("host: wuchu");
}

void SimulatedVideo::Play() {
    // Without this, two countdowns would share one label and each would send its own answer.
    StopAllCoroutines();  // a new video starts over
    video->SetActive(true);
    StartCoroutine(Countdown());
}

void SimulatedVideo::CloseVideo() {
    StopAllCoroutines();
    video->SetActive(false);
}

Routine SimulatedVideo::Countdown() {
    // With 5 seconds the label shows 5, 4, 3, 2, 1 for a second each, and 0 is not shown.
    for (int left = seconds; left > 0; --left) {
        countdown->text = std::to_string(left);
        co_await WaitForSecondsRealtime{1};
    }
    video->SetActive(false);
    host->SendRewardSuccess(kRewardNodeObject);
}

}  // namespace kw
