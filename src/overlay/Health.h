#pragma once
#include "engine/Component.h"

namespace kw {

class Engine;
class GameObject;

// The launch notice of the "health" scene: a healthy-play reminder shown for a
// few seconds on the channels that need it, then the splash screen. It also
// sets the run's language from the channel, whatever was picked last time.
class Health : public Component {
public:
    static constexpr double kNoticeSeconds = 3.0;

    GameObject* health = nullptr;  // the notice; its child "ov" is the age-rating part

    // Once per process, after the first scene has loaded: the game always
    // opens on "health", whichever scene the engine started with.
    static void Initialize(Engine& engine);

    void Start() override;

private:
    Routine DownHealth();
};

}  // namespace kw
