/*
 * Runs one coroutine that waits, plays the object's sound if it has one, waits again and loads the
 * main menu.
 */
#include "menus/SplashSceen.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace kw {

void SplashSceen::Start() { StartCoroutine(Sequence()); }

Routine SplashSceen::Sequence() {
    co_await WaitForSeconds{kSoundDelay};
    if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->Play();
    co_await WaitForSeconds{kHoldAfterSound};
    engine().LoadScene("MainMenu");
}

}  // namespace kw
