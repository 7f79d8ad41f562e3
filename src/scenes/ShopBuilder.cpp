/*
 * Builds the character shop in two halves: a stage with a humanoid in the 3D scene, and a screen
 * on the canvas that carries CarSelectionScript. BuildShop creates the component early and passes
 * it by reference to the helpers, which make the labels, buttons and dialogs and store their
 * addresses in its fields. Clicks travel back through lambdas that call the component; the
 * character buttons and the back arrow then copy the look of its shownCar() to the humanoid. Both
 * halves are returned inactive.
 */
#include "scenes/ShopBuilder.h"

#include <string>

#include "menus/CarSelectionScript.h"
#include "menus/Characters.h"
#include "menus/ChosenCar.h"
#include "engine/Engine.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "scenes/MenuDialogs.h"
#include "scenes/WorldBuilder.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

// Where the character stands: the spot the main menu's camera frames on its right.
constexpr glm::vec3 kDisplaySpot{1.4f, 0, 0};
// A humanoid faces +z at heading 0, so half a turn points it towards -z.
constexpr float kFacingCamera = 180;
constexpr Color32 kLock{20, 20, 24, 200};
// Alpha 90 of 255, about a third, so the button stays readable under the frame.
constexpr Color32 kHover{255, 214, 90, 90};

// Returns the value's label only, as the caption never changes. Both hang from the panel's top
// edge, so `y` is negative and the same for the two.
Text& ValueRow(GameObject& panel, const std::string& field, const std::string& caption, float y) {
    MakeLabel(panel, field + "Caption", Place::At({0, 1}, {24, y}, {180, 48}), caption, 30, ui::kTextLight,
              TextAnchor::MiddleLeft);
    return MakeLabel(panel, field, Place::At({1, 1}, {-24, y}, {180, 48}), "", 34, ui::kCash, TextAnchor::MiddleRight);
}

// The gym behind the character on show: its floor, a wall with the gym's
// green band, and a round mat to stand on.
void BuildBackdrop(GameObject& display) {
    GameObject& backdrop = display.scene().CreateObject("backdrop", display);
    MakeShape(backdrop, "floor", MeshShape::Plane, {0, 0, 0}, {24, 1, 24}, palette::kFloor);
    MakeBox(backdrop, "wall", {0, 3, 3.5f}, {24, 6, 0.2f}, palette::kWall);
    // The wall's front face is at z = 3.5 - 0.1 = 3.4 and the band's back at 3.38 + 0.01 = 3.39.
    // That gap of 1 cm keeps the two surfaces from flickering through each other.
    MakeBox(backdrop, "band", {0, 2.6f, 3.38f}, {24, 0.3f, 0.02f}, palette::kGymGreen);
    // Centred at half its height of 0.008, so it rests on the floor instead of sinking into it.
    MakeShape(backdrop, "mat", MeshShape::Cylinder, kDisplaySpot + glm::vec3(0, 0.004f, 0), {1.3f, 0.008f, 1.3f},
              palette::kGymGreen);
    // Has to follow the shapes, since it marks what exists at the time of the call. The humanoid
    // is a child of `display`, not of the backdrop, and so is left unmarked.
    MarkStatic(backdrop);
}

// The shop opens on the chosen character: the hover frame starts on its button.
void BuildCharacterButtons(GameObject& screen, CarSelectionScript& shop, Humanoid& shown, int chosenCar) {
    const auto characters = Characters();
    const float width = 200;
    const float gap = 16;
    // Centre of the first button, chosen so that the row is centred on 0: three buttons at a pitch
    // of 216 start at -216 * 2 / 2 = -216 and go on to 0 and 216.
    const float left = -(width + gap) * (static_cast<float>(characters.size()) - 1) / 2;
    // Five buttons take 5 * 200 + 4 * 16 = 1064 of the 1200; a sixth would need 1280 and a wider
    // row or narrower buttons.
    GameObject& row = MakeGroup(screen, "characterRow", Place::At({0.5f, 0}, {0, 40}, {1200, 120}));
    for (size_t i = 0; i < characters.size(); ++i) {
        const int car = static_cast<int>(i);
        const std::string name = "PressedPlayerButton(" + std::to_string(car) + ")";
        Button& button = MakeButton(row, name, Place::Centered({left + (width + gap) * static_cast<float>(i), 0}, {width, 100}),
                                    characters[i].values.name, nullptr, ui::kButtonAlt, 30);
        Transform* self = &button.transform();
        // `car` and `self` are captured by value because they end with each pass of the loop; the
        // shop and the humanoid are captured by reference and must live as long as the button.
        button.onClick.AddListener([&shop, &shown, car, self] {
            shop.PressedPlayerButton(car);
            shop.ChangeHove(self);
            // Reads shownCar() after the press instead of using `car`, so the figure follows what
            // the component settled on.
            shown.look = Characters()[static_cast<size_t>(shop.shownCar())].look;
        });
        // The name in the upper half, "LOCKED" under it on the lock's tint, so neither hides the other.
        if (auto* nameLayout = button.transform().Find("Text")->gameObject().GetComponent<RectTransform>()) {
            nameLayout->anchorMin = {0, 0.5f};
            nameLayout->sizeDelta.y = -6;
        }
        GameObject& lock = MakePanel(button.gameObject(), "locked[" + std::to_string(car) + "]", Place::Fill(), kLock).gameObject();
        MakeLabel(lock, "Text", {{0, 0}, {1, 0.5f}, {0, 0}, {-12, -6}}, "LOCKED", 24, ui::kCash);
        // Pushed in loop order, so locked[i] belongs to character i, the same index that
        // carSpecification uses.
        shop.locked.push_back(&lock);
        // The choice counts from 1 and the buttons from 0: choice 1 matches button 0. The choice
        // must lie within the number of characters for hover_Image to be set here.
        if (car == chosenCar - 1) {
            shop.hover_Image = &MakePanel(button.gameObject(), "hover_Image", Place::Centered({0, 0}, {width + 12, 112}), kHover)
                                    .transform();
            // The frame covers the whole button, 6 units past each edge, and would otherwise take
            // the clicks meant for it.
            shop.hover_Image->gameObject().GetComponent<Image>()->raycastTarget = false;
        }
    }
}

void BuildValues(GameObject& screen, CarSelectionScript& shop) {
    // Four rows of 60 above the buy or play button, clear of it.
    GameObject& panel = MakePanel(screen, "values", Place::At({0, 0.5f}, {40, 40}, {420, 380}), ui::kPanel).gameObject();
    shop.power_Text = &ValueRow(panel, "power_Text", "Power", -40);
    shop.weight_Text = &ValueRow(panel, "weight_Text", "Weight", -100);
    shop.torque_Text = &ValueRow(panel, "torque_Text", "Stamina", -160);
    // The last row ends 220 + 48 = 268 below the panel's top; the button under it begins at 380 -
    // 20 - 72 = 288.
    shop.damage_Text = &ValueRow(panel, "damage_Text", "Strength", -220);

    Button& buy = MakeButton(panel, "buy_Button", Place::At({0.5f, 0}, {0, 20}, {360, 72}), "0",
                             [&shop] { shop.PurchaseCar(); }, ui::kButton, 34);
    // A label of its own, so that the button's main text, "0" at first, can be rewritten without
    // touching the word.
    MakeLabel(buy.gameObject(), "caption", Place::At({0, 0.5f}, {16, 0}, {100, 60}), "BUY", 26, ui::kTextLight,
              TextAnchor::MiddleLeft);
    shop.buy_Button = &buy.gameObject();
    // Same place and size as buy_Button. The component holds both objects, so one can be shown in
    // place of the other; showing both would overlap them.
    shop.play_Button = &MakeButton(panel, "play_Button", Place::At({0.5f, 0}, {0, 20}, {360, 72}), "PLAY",
                                   [&shop] { shop.LetsStart(); }, ui::kButton, 40)
                            .gameObject();
}

// Builds both dialogs once and hides them. The component gets each root, not the window inside it,
// so that one SetActive switches the whole dialog. The buttons only forward to the component, and
// closing a dialog is left to it.
void BuildDialogs(GameObject& screen, CarSelectionScript& shop) {
    const Dialog buy = MakeDialog(screen, "buyCar_Dailog", {600, 300}, "Buy this character?");
    MakeButton(buy.window, "Yes_BuyCar_Button", Place::Centered({-120, -60}, {200, 72}), "Yes",
               [&shop] { shop.Yes_BuyCar_Button(); });
    MakeButton(buy.window, "No_BuyCar_Button", Place::Centered({120, -60}, {200, 72}), "No",
               [&shop] { shop.No_BuyCar_Button(); }, ui::kButtonAlt);
    buy.root.SetActive(false);
    shop.buyCar_Dailog = &buy.root;

    const Dialog poor = MakeDialog(screen, "notEnoughCash_ForCar_Dialog", {600, 300}, "Not enough cash");
    MakeLabel(poor.window, "message", Place::Centered({0, 10}, {540, 80}), "Win more levels to earn cash.", 30);
    MakeButton(poor.window, "DialogBackButton_OnClick", Place::Centered({0, -90}, {200, 72}), "Back",
               [&shop] { shop.DialogBackButton_OnClick(); }, ui::kButtonAlt);
    poor.root.SetActive(false);
    shop.notEnoughCash_ForCar_Dialog = &poor.root;
}

}  // namespace

Shop BuildShop(GameObject& canvas, SoundManagerScript& sound) {
    Scene& scene = canvas.scene();
    GameObject& display = scene.CreateObject("shopStage");
    // Read once and used for both the humanoid's first look and the hover frame, so the two agree
    // when the shop opens.
    const int chosenCar = ChosenCar(scene.engine().prefs());
    Humanoid& shown = MakeHumanoid(display, "superHero", kDisplaySpot, kFacingCamera, LookOfCar(chosenCar));
    BuildBackdrop(display);

    GameObject& screen = MakeGroup(canvas, "characterShop_UI", Place::Fill());  // the main menu's field names it
    auto& shop = screen.AddComponent<CarSelectionScript>();
    shop.soundManager_Script = &sound;
    shop.superHero = &shown.gameObject();
    for (const Character& character : Characters()) shop.carSpecification.push_back(character.values);

    MakeLabel(screen, "title", Place::At({0.5f, 1}, {0, -20}, {600, 80}), "Characters", 56, ui::kButton);
    shop.levelNumber_Text = &MakeLabel(screen, "levelNumber_Text", Place::At({0, 1}, {200, -30}, {260, 60}), "", 32,
                                       ui::kTextLight, TextAnchor::MiddleLeft);
    GameObject& badge = MakePanel(screen, "cashBadge", Place::At({1, 1}, {-32, -28}, {280, 72}), ui::kPanel).gameObject();
    shop.dollar_text = &MakeLabel(badge, "dollar_text", Place::Fill(8), "0", 40, ui::kCash);
    MakeButton(screen, "BackButton_OnClick", Place::At({0, 1}, {24, -24}, {160, 64}), "Back",
               [&shop] { shop.BackButton_OnClick(); }, ui::kButtonAlt, 30);

    BuildCharacterButtons(screen, shop, shown, chosenCar);
    // Left of the character on show, clear of the values panel.
    shop.carPrev_Button = &MakeButton(screen, "carPrev_Button", Place::Centered({40, 40}, {80, 80}), "<",
                                      [&shop, &shown] {
                                          // Steps back by one and stops at the first character: 3
                                          // goes to 2, while 0 stays 0 and does not wrap to the
                                          // last.
                                          shop.PressedPlayerButton(shop.shownCar() > 0 ? shop.shownCar() - 1 : 0);
                                          shown.look = Characters()[static_cast<size_t>(shop.shownCar())].look;
                                      },
                                      ui::kButtonAlt, 44)
                               .gameObject();
    BuildValues(screen, shop);
    BuildDialogs(screen, shop);

    GameObject& loading = MakePanel(screen, "loading_Image", Place::Fill(), {10, 14, 20, 245}).gameObject();
    MakeLabel(loading, "Text", Place::Centered({0, 0}, {800, 100}), "Loading...", 56);
    loading.SetActive(false);
    shop.loading_Image = &loading;

    screen.SetActive(false);
    // The stage is not a child of the screen, so hiding one leaves the other visible: whoever
    // opens or closes the shop has to switch both.
    display.SetActive(false);
    return {screen, display};
}

}  // namespace kw
