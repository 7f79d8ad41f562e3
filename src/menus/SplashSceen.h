#pragma once
#include "engine/Component.h"

namespace kw {

// The splash screen: a short sound of its own, a pause, then the main menu.
// The sound is the audio source on this component's object.
class SplashSceen : public Component {
public:
    static constexpr double kSoundDelay = 0.2;
    static constexpr double kHoldAfterSound = 3.0;

    void Start() override;

private:
    Routine Sequence();
};

}  // namespace kw
