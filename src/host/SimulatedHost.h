#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/FakeHost.h"

namespace kw {

class Engine;
class Text;

// The desktop's stand-in for the phone-side host (`--host sim`): a video is a
// full-screen overlay counting down a few seconds; watched to the end it
// answers "RewardSuccess" to the reward receiver, closed early it answers
// nothing. It names the channel it is given and logs the screens it is told
// of. Every call is also kept, as the fake host keeps them.
class SimulatedHost : public FakeHost {
public:
    static constexpr int kVideoSeconds = 5;

    SimulatedHost(Engine& engine, std::string channel) : FakeHost(engine, std::move(channel)), engine_(engine) {}

    void openVideo() override;
    void changeState(std::int32_t code) override;
    void wuchu() override;

private:
    Engine& engine_;
};

// The overlay that plays the simulated video, on a canvas that outlives scene
// loads: shown, it counts `seconds` down and then answers for the host. Real
// time: the game may be paused behind it. Closing it early answers nothing.
class SimulatedVideo : public Component {
public:
    GameObject* video = nullptr;  // the full-screen panel
    Text* countdown = nullptr;
    FakeHost* host = nullptr;
    int seconds = SimulatedHost::kVideoSeconds;

    // Starts over when it is already playing.
    virtual void Play();
    void CloseVideo();

private:
    Routine Countdown();
};

}  // namespace kw
