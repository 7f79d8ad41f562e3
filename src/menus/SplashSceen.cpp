/*
 * Plays the splash as one coroutine: wait 0.2 seconds, play the sound if there is one, wait 3
 * more, then load the menu.
 */
#include "menus/SplashSceen.h"

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kw {

void SplashSceen::Start() { StartCoroutine(Sequence()); }

Routine SplashSceen::Sequence() {
    co_await WaitForSeconds{kSoundDelay};
    if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
    co_await WaitForSeconds{kHoldAfterSound};
    engine().LoadScene("MainMenu");
}

}  // namespace kw
