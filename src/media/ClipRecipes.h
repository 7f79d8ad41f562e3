#pragma once
#include "engine/ToneMix.h"

namespace kw {

// The game's sounds, made from tones and noise at start-up so the game needs
// no sound files. Keyed by clip name (the scenes' clip fields without their
// "_Clip" ending): "buttonClick", "cameraClick", "timerWarning",
// "levelComplete" (rising), "levelFailed" (falling), "carPurchased", "horn",
// "charSound"
// (a soft typing tick), "lightOnOff", "xpIncreament", "robotToCar",
// "carToRobot", "blast", "punchSound", "stickManPunchSound", "splash",
// "repetition" (a bright two-note chime for a counted repetition), "notThisOne"
// (a soft low bump for a tap on the waiting button). The music is not here:
// it is made as it plays (media/MusicRecipes.h).
const ClipRecipes& GameClipRecipes();

}  // namespace kw
