/*
 * Opens the game on the notice scene and moves on to the splash screen, at once or after a wait,
 * depending on the channel. Initialize brings up the scene, and Start then picks the branch.
 */
#include "overlay/Health.h"

#include "host/BridgeSettings.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "state/LanguageChoice.h"
#include "state/PrefKeys.h"

namespace kw {

namespace {
constexpr char kHealthScene[] = "health";
constexpr char kNextScene[] = "SplashScreen";

bool SkipsNotice(const std::string& channel) {
    return channel == "none" || channel == "overseas" || channel == "hwedu";
}

bool ShowsAgeRating(const std::string& channel) { return channel == "oppo" || channel == "vivo"; }
}  // namespace

void Health::Initialize(Engine& engine) {
    // Loads nothing when the notice scene is already active, so it does not start twice.
    if (engine.activeSceneName() != kHealthScene) engine.LoadScene(kHealthScene);
}

void Health::Start() {
    const std::string channel = CurrentChannel(engine());
    if (SkipsNotice(channel)) {
        if (health) health->SetActive(false);
        engine().LoadScene(kNextScene);
    } else {
        // Without a notice object the wait below still runs, and the next scene still follows.
        if (health) {
            health->SetActive(true);
            if (Transform* ov = health->transform().Find("ov")) ov->gameObject().SetActive(ShowsAgeRating(channel));
        }
        StartCoroutine(DownHealth());
    }
    // Both branches reach this line, so skipping the notice sets the language too.
    engine().prefs().SetString(PrefKeys::lang, LanguageChoice::AtLaunch(channel));
}

Routine Health::DownHealth() {
    co_await WaitForSeconds{kNoticeSeconds};
    engine().LoadScene(kNextScene);
}

}  // namespace kw
