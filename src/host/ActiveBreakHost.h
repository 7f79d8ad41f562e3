#pragma once
#include <string>

#include "host/SimulatedHost.h"
#include "engine/FakeHost.h"

namespace kw {

class Engine;

// The desktop's default host: a rewarded video is an active break. The screen
// asks for a real movement (a plank, jumping jacks, shoulder rolls…, the next
// one of a list each time, in the player's language) and counts 10 seconds
// down; a break that runs to its end answers "RewardSuccess" to the reward
// receiver, exactly as a phone answers a video watched to the end. Skip, or
// the back key (Escape, B), ends the break with no answer; while the break
// shows it keeps every key and pad press, so none acts on the game after it. It names the channel it is given and keeps every
// call, as the fake host does.
//
// Threads and ownership: everything runs on the engine's main thread; there is
// no other thread and nothing is locked. The program owns the host and makes it
// before the engine, so the host outlives every scene and the overlay. The
// overlay (a canvas with an ActiveBreak component) lives in the engine's
// persistent scene, made on the first request and kept across scene loads; it
// holds a plain pointer back to the host, which is safe because the host dies
// last. The countdown runs in real time (a paused game behind it does not hold
// it) as a routine of the overlay, so leaving the scene does not stop a break.
// The answer goes through Engine::SendMessage, delivered at the next frame;
// whether the scene that asked still wants it is the bridge's business
// (Constant drops a reward whose scene is gone). A new request while a break
// runs starts the break over: only its end pays, once.
class ActiveBreakHost : public FakeHost {
public:
    static constexpr int kBreakSeconds = 10;

    ActiveBreakHost(Engine& engine, std::string channel) : FakeHost(engine, std::move(channel)), engine_(engine) {}

    void openVideo() override;

private:
    Engine& engine_;
};

// The full-screen break on its persistent canvas ("activeBreakCanvas"): title,
// the movement, the seconds left and a Skip button ("SkipBreak"). It plays as
// the simulated video does, for kBreakSeconds, with its texts in the player's
// language.
class ActiveBreak : public SimulatedVideo {
public:
    Text* title = nullptr;
    Text* movement = nullptr;
    Text* hint = nullptr;
    Text* skipLabel = nullptr;

    void Play() override;
    void Skip();

private:
    void ShowTexts(bool chinese);

    int nextMovement_ = 0;
};

}  // namespace kw
