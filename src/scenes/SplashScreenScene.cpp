// The "SplashScreen" scene: the game's title on a dark screen, the splash sound,
// and SplashSceen, which opens the main menu.
#include "host/BridgeSettings.h"
#include "media/SoundManagerScript.h"
#include "menus/SplashSceen.h"
#include "engine/AudioSource.h"
#include "engine/Scene.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {
constexpr Color32 kBackdrop{18, 24, 36, 255};
constexpr Color32 kTagline{190, 200, 215, 255};
}  // namespace

void BuildSplashScreenScene(Scene& scene) {
    EnsureBridge(scene.engine());

    GameObject& canvas = MakeCanvas(scene, "splashCanvas", 0);
    MakePanel(canvas, "background", Place::Fill(), kBackdrop);
    MakePanel(canvas, "stripe", Place::Centered({0, -8}, {760, 8}), ui::kButton);
    MakeLabel(canvas, "title", Place::Centered({0, 80}, {1000, 160}), "Kettlewick", 128, ui::kButton);
    MakeLabel(canvas, "tagline", Place::Centered({0, -70}, {1000, 60}), "Your gym. Your workout. Your pace.", 36,
              kTagline);

    GameObject& splash = scene.CreateObject("SplashSceen");
    splash.AddComponent<AudioSource>().clip = NamedClip("splash");
    splash.AddComponent<SplashSceen>();
}

}  // namespace kw
