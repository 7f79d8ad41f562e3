// The "MainMenu" scene: a corner of the gym with the figure the slider picks,
// the main menu's button panel, the exit and settings dialogs, and the
// level-selection screen, wired to MainMenuScript and LevelSelectionScript.
#include <cmath>
#include <numbers>
#include <vector>

#include "host/BridgeSettings.h"
#include "media/Gallery.h"
#include "media/SoundManagerScript.h"
#include "menus/GameUtilities.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "scenes/JournalBuilders.h"
#include "scenes/LanguageButton.h"
#include "scenes/LevelSelectionBuilder.h"
#include "scenes/MenuDialogs.h"
#include "scenes/PlayerSettingsBuilder.h"
#include "scenes/PublisherPanels.h"
#include "scenes/ShopBuilder.h"
#include "scenes/SoundManagerBuilder.h"
#include "scenes/GymFurniture.h"
#include "scenes/WorldBuilder.h"
#include "state/GameConstants.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

// The privacy button's page: a setting of the layout, as the more-apps page is.
constexpr char kPrivacyAddress[] = "https://dorvane.example/kettlewick/privacy";

constexpr glm::vec3 kFigureSpot{1.6f, 0, 0};
constexpr float kFacingCamera = 180;
constexpr Color32 kColumnColor{24, 32, 44, 210};

// A short rising chime for the menu's own source, heard as the menu opens or
// sound is switched back on.
AudioClipPtr WelcomeChime() {
    constexpr int kRate = 22050;
    constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    constexpr double kNoteGap = 0.12;
    constexpr double kLength = 1.1;
    std::vector<float> samples(static_cast<size_t>(kRate * kLength), 0.0f);
    for (size_t n = 0; n < std::size(kNotes); ++n) {
        const size_t start = static_cast<size_t>(n * kNoteGap * kRate);
        for (size_t i = start; i < samples.size(); ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            samples[i] += static_cast<float>(0.18 * std::exp(-5.0 * t) * std::sin(2 * std::numbers::pi * kNotes[n] * t));
        }
    }
    return AudioClip::FromSamples("menuWelcome", kRate, std::move(samples));
}

HumanoidLook WomanLook(float build, glm::vec4 shirt) {
    HumanoidLook look;
    look.build = build;
    look.shirt = shirt;
    look.shorts = {0.12f, 0.12f, 0.18f, 1};
    look.hairStyle = HairStyle::Long;
    look.hair = {0.25f, 0.14f, 0.08f, 1};
    return look;
}

void BuildCamera(Scene& scene) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.setTag("MainCamera");
    object.transform().localPosition = {0, 1.15f, -4.0f};
    object.transform().LookAt({0, 1.0f, 0});
    object.AddComponent<Camera>().isMain = true;
}

// The gym corner behind the menu: floor, a wall with a window, a poster and
// the gym's green band, a mat, a dumbbell rack and a kettlebell.
void BuildGymCorner(GameObject& stage) {
    MakeShape(stage, "floor", MeshShape::Plane, {0, 0, 0}, {24, 1, 24}, palette::kFloor);
    MakeBox(stage, "wall", {0, 3, 3.5f}, {24, 6, 0.2f}, palette::kWall);
    // The wall's face looks back at the camera: on it, x runs to the camera's left.
    GameObject& face = MakeGroupAt(stage, "wallFace", {0, 0, 3.4f}, 180);
    MakeWallWindow(face, "window", {2.5f, 3.2f, 0});
    MakePoster(face, "poster", {-0.6f, 3.0f, 0}, 0);
    MakeBox(face, "band", {0, 4.3f, 0.01f}, {24, 0.3f, 0.02f}, palette::kGymGreen);
    MakeBox(stage, "mat", {kFigureSpot.x, 0.01f, kFigureSpot.z}, {1.4f, 0.02f, 2.0f}, palette::kMat);
    MakeDumbbellRack(stage, {-1.2f, 0, 2.9f}, 180);
    MakeShape(stage, "kettlebell", MeshShape::Sphere, {2.5f, 0.16f, 0.5f}, {0.32f, 0.32f, 0.32f}, palette::kIron);
    MakeBox(stage, "kettlebellHandle", {2.5f, 0.36f, 0.5f}, {0.2f, 0.05f, 0.05f}, palette::kIron);
    MarkStatic(stage);
}

// The four figures, heaviest first, on one spot; the first shows, with the hat.
void BuildFigures(GameObject& stage, MainMenuScript& menu) {
    struct Figure {
        const char* name;
        float build;
        glm::vec4 shirt;
        GameObject* MainMenuScript::*field;
    };
    const Figure figures[] = {
        {"fatWoman", 1.7f, {0.85f, 0.30f, 0.35f, 1}, &MainMenuScript::fatWoman},
        {"OkWoman", 1.35f, {0.90f, 0.55f, 0.20f, 1}, &MainMenuScript::OkWoman},
        {"SmartWomanWoman", 1.05f, {0.25f, 0.60f, 0.85f, 1}, &MainMenuScript::SmartWomanWoman},
        {"OverSmartWoman", 0.85f, {0.30f, 0.75f, 0.45f, 1}, &MainMenuScript::OverSmartWoman},
    };
    for (const Figure& f : figures) {
        GameObject& woman = MakeHumanoid(stage, f.name, kFigureSpot, kFacingCamera, WomanLook(f.build, f.shirt)).gameObject();
        woman.SetActive(&f == &figures[0]);
        menu.*f.field = &woman;
    }
    GameObject& hat = stage.scene().CreateObject("hat", stage);
    hat.transform().localPosition = kFigureSpot + glm::vec3(0, 1.86f, 0);
    MakeShape(hat, "brim", MeshShape::Cylinder, {0, 0, 0}, {0.48f, 0.03f, 0.48f}, {0.92f, 0.82f, 0.55f, 1});
    MakeShape(hat, "crown", MeshShape::Cylinder, {0, 0.1f, 0}, {0.28f, 0.2f, 0.28f}, {0.92f, 0.82f, 0.55f, 1});
    MakeShape(hat, "band", MeshShape::Cylinder, {0, 0.03f, 0}, {0.29f, 0.04f, 0.29f}, palette::kPad);
    menu.hat = &hat;
}

// What the main view shows besides the button panel: the gym corner, the
// figures and their slider.
GameObject& BuildMenuObjects(Scene& scene, MainMenuScript& menu) {
    GameObject& objects = scene.CreateObject("MainMenu_Objects");
    GameObject& stage = scene.CreateObject("stage", objects);
    BuildGymCorner(stage);
    BuildFigures(stage, menu);

    GameObject& canvas = scene.CreateObject("figureCanvas", objects);
    canvas.AddComponent<Canvas>().expand = true;
    MakeLabel(canvas, "sliderHint", Place::At({1, 0}, {-80, 124}, {420, 40}), "Slide to get in shape", 28);
    Slider& slider = MakeSlider(canvas, "womanScrollbar", Place::At({1, 0}, {-80, 56}, {420, 60}), 0);
    slider.onValueChanged.AddListener([&menu](float) { menu.WomanScrollBarOnValueChange(); });
    menu.womanScrollbar = &slider;
    return objects;
}

GameObject& BuildButtonPanel(GameObject& canvas, MainMenuScript& menu) {
    GameObject& panel = MakeGroup(canvas, "mainMenu_UI", Place::Fill());
    GameObject& column = MakePanel(panel, "menuColumn", Place::At({0, 0.5f}, {48, 0}, {420, 620}), kColumnColor).gameObject();
    MakeLabel(column, "title", Place::At({0.5f, 1}, {0, -18}, {400, 96}), "Kettlewick", 72, ui::kButton);
    MakeLabel(column, "subtitle", Place::At({0.5f, 1}, {0, -104}, {400, 40}), "Workout gym", 28);
    MakeButton(column, "PlayButton_OnClick", Place::Centered({0, 100}, {360, 100}), "PLAY",
               [&menu] { menu.PlayButton_OnClick(); }, ui::kButton, 52)
        .firstFocus = Selectable::FirstFocus::Preferred;  // what the menu is for
    MakeButton(column, "Setting_Button_Onclick", Place::Centered({0, -6}, {360, 72}), "Settings",
               [&menu] { menu.Setting_Button_Onclick(); }, ui::kButtonAlt, 34);
    MakeButton(column, "RateUsButton_OnClick", Place::Centered({0, -92}, {360, 72}), "Rate Us",
               [&menu] { menu.RateUsButton_OnClick(); }, ui::kButtonAlt, 34);
    const std::string moreApps = GameUtilities::MORE_APPS_URL();
    MakeButton(column, "MoreAppsButton_OnClick", Place::Centered({0, -178}, {360, 72}), "More Apps",
               [&menu, moreApps] { menu.MoreAppsButton_OnClick(moreApps); }, ui::kButtonAlt, 34);
    MakeButton(column, "PrivateUrl", Place::Centered({-93, -262}, {174, 62}), "Privacy",
               [&menu] { menu.PrivateUrl(kPrivacyAddress); }, ui::kButtonAlt, 28);
    MakeButton(column, "Exit_Button", Place::Centered({93, -262}, {174, 62}), "Exit",
               [&menu] { menu.Exit_Button(); }, ui::kButtonAlt, 28);

    GameObject& badge = MakePanel(panel, "cashBadge", Place::At({1, 1}, {-32, -28}, {280, 72}), ui::kPanel).gameObject();
    menu.cashText = &MakeLabel(badge, "cashText", Place::Fill(8), "0$", 40, ui::kCash);
    return panel;
}

void BuildExitDialog(GameObject& canvas, MainMenuScript& menu) {
    const Dialog exit = MakeDialog(canvas, "exit_Dialog", {600, 320}, "Leaving already?");
    MakeLabel(exit.window, "message", Place::Centered({0, 20}, {540, 100}), "Do you want to quit the game?", 32);
    MakeButton(exit.window, "Yes_ExitButton_OnClick", Place::Centered({-120, -100}, {200, 72}), "Yes",
               [&menu] { menu.Yes_ExitButton_OnClick(); }, ui::kButtonAlt);
    MakeButton(exit.window, "No_ExitButton_OnClick", Place::Centered({120, -100}, {200, 72}), "No",
               [&menu] { menu.No_ExitButton_OnClick(); });
    exit.root.SetActive(false);
    menu.exit_Dialog = &exit.root;
}

void BuildSettings(GameObject& canvas, MainMenuScript& menu, SoundManagerScript& sound) {
    // Two columns: the sound pair, reduced motion and move-along mode on the left;
    // the volumes, text size and joystick side on the right; OK under both, the
    // language button (on the channels that show it) beside it.
    const Dialog settings = MakeDialog(canvas, "SettingPannel", {1000, 620}, "Settings");
    // The pair shows the sound setting the run has now, so the toggle a player
    // presses is always the one that changes it.
    Toggle& on = MakeToggle(settings.window, "SoundEnableToggle", Place::Centered({-250, 120}, {420, 60}), "Sound On",
                            GameConstants::isSound);
    Toggle& off = MakeToggle(settings.window, "SoundDisableToggle", Place::Centered({-250, 40}, {420, 60}), "Sound Off",
                             !GameConstants::isSound);
    on.groupPartner = &off;
    off.groupPartner = &on;
    // The whole row, label included, takes the press, not only the box.
    for (Toggle* toggle : {&on, &off}) toggle->gameObject().AddComponent<Image>().color = Color32::Clear();
    on.onValueChanged.AddListener([&menu](bool) { menu.SoundEnable(); });
    off.onValueChanged.AddListener([&menu](bool) { menu.SoundDisable(); });
    MakeButton(settings.window, "SettingOK_Button_Onclick", Place::Centered({0, -254}, {200, 72}), "OK",
               [&menu] { menu.SettingOK_Button_Onclick(); });
    BuildLanguageButton(settings.window, Place::Centered({-250, -254}, {240, 64}));
    BuildPlayerSettings(settings.window, sound);
    settings.root.SetActive(false);
    menu.SettingPannel = &settings.root;
    menu.SoundEnableToggle = &on;
    menu.SoundDisableToggle = &off;
}

// The two sources the sound setting switches start switched off: the menu's
// opening switches them on when sound is on, so with sound off nothing sounds
// even for a moment.
SoundManagerScript& BuildSound(Scene& scene) {
    SoundManagerScript& manager = MakeSoundManager(scene);
    auto* music = manager.gameObject().GetComponent<AudioSource>();
    music->clip = manager.mainmenu_Clip;
    music->playOnAwake = true;
    music->setEnabled(false);

    auto& welcome = scene.CreateObject(MainMenuScript::kMenuSourceName).AddComponent<AudioSource>();
    welcome.clip = WelcomeChime();
    welcome.playOnAwake = true;
    welcome.setEnabled(false);
    return manager;
}

// The shop's way in: a button under the cash badge that swaps the main view for the shop.
void BuildShopButton(Scene& scene, MainMenuScript& menu, SoundManagerScript& sound) {
    const Shop shop = BuildShop(MakeCanvas(scene, "shopCanvas", 2), sound);
    GameObject* screen = &shop.screen;
    GameObject* display = &shop.display;
    menu.characterShop_UI = screen;
    MakeButton(*menu.mainMenu_UI, "ShopButton", Place::At({1, 1}, {-32, -116}, {280, 72}), "Characters",
               [&menu, &sound, screen, display] {
                   sound.PlayAudioClip("buttonClick");
                   menu.MainMenu_Objects->SetActive(false);
                   menu.mainMenu_UI->SetActive(false);
                   screen->SetActive(true);
                   display->SetActive(true);
               },
               ui::kButtonAlt, 34);
}

}  // namespace

void BuildMainMenuScene(Scene& scene) {
    EnsureBridge(scene.engine());
    SoundManagerScript& sound = BuildSound(scene);
    BuildCamera(scene);

    GameObject& controller = scene.CreateObject("MainMenuScript");
    auto& menu = controller.AddComponent<MainMenuScript>();
    menu.soundManager_Script = &sound;
    menu.MainMenu_Objects = &BuildMenuObjects(scene, menu);

    GameObject& canvas = MakeCanvas(scene, "mainMenuCanvas", 1);
    menu.mainMenu_UI = &BuildButtonPanel(canvas, menu);
    GameObject& screens = MakeCanvas(scene, "levelSelectionCanvas", 2);
    menu.levelSelection_UI =
        &BuildLevelSelection(screens, sound, *menu.MainMenu_Objects, *menu.mainMenu_UI).gameObject();
    GameObject& dialogs = MakeCanvas(scene, "dialogCanvas", 3);
    BuildExitDialog(dialogs, menu);
    BuildSettings(dialogs, menu, sound);
    BuildGallery(*menu.mainMenu_UI, dialogs);
    BuildShopButton(scene, menu, sound);
    BuildProgressScreen(MakeCanvas(scene, "progressCanvas", 2), menu, sound);
    BuildJournalNotice(scene);
    AddMenuPublisherPanels(menu, *menu.levelSelection_UI->GetComponent<LevelSelectionScript>());
}

}  // namespace kw
