// The dialogs of the "GamePlay" scene over its in-play canvas, the loading
// cover over everything, and the back key that closes them.
#include <functional>
#include <string>
#include <utility>

#include "gameplay/GamePlayScript.h"
#include "gameplay/GymBackKey.h"
#include "outcome/GameOverScript.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "scenes/DimWhileShown.h"
#include "scenes/GymFrame.h"
#include "scenes/JournalBuilders.h"
#include "scenes/PublisherPanels.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

// Texts the scene shows until the level's own texts replace them.
constexpr char kSceneObjective[] = "Walk to the workout station and complete the exercise.";

constexpr Color32 kDim{0, 0, 0, 150};
constexpr glm::vec2 kResultPanel{1000, 600};
constexpr float kResultPanelRaise = 50;

// A dialog: a dimming layer over the whole screen (it also keeps the pointer
// from what lies below) named `name`, with a panel of `size` in its middle.
GameObject& MakeDialog(GameObject& parent, const std::string& name, glm::vec2 size, GameObject** panel) {
    GameObject& layer = MakePanel(parent, name, Place::Fill(), kDim).gameObject();
    *panel = &MakePanel(layer, "panel", Place::Centered({0, 0}, size), ui::kDialog).gameObject();
    return layer;
}

Text& MakeTitle(GameObject& panel, const std::string& text, int fontSize = 40, const std::string& name = "title") {
    return MakeLabel(panel, name, Place::At({0.5f, 1}, {0, -20}, {panel.GetComponent<RectTransform>()->sizeDelta.x - 40, 56}),
                     text, fontSize);
}

// A row of dialog buttons along the bottom of `panel`, centred, `spacing` units apart.
Place ButtonSlot(int slot, int slots, float spacing = 250.0f, float width = 220.0f) {
    const float x = (static_cast<float>(slot) - static_cast<float>(slots - 1) / 2.0f) * spacing;
    return Place::At({0.5f, 0}, {x, 28}, {width, 72});
}

void BuildObjectiveDialog(GameObject& overlay, GamePlayScript& gamePlay) {
    GameObject* panel = nullptr;
    GameObject& dialog = MakeDialog(overlay, "objective_UI", {800, 420}, &panel);
    MakeTitle(*panel, "OBJECTIVE");
    gamePlay.objective_Text = &MakeLabel(*panel, "objective_Text", Place::Centered({0, 20}, {720, 210}), kSceneObjective, 30);
    MakeButton(*panel, "OkObjectiveButton_OnClick", ButtonSlot(0, 1), "OK",
               [&gamePlay] { gamePlay.OkObjectiveButton_OnClick(); });
    gamePlay.objective_UI = &Hidden(dialog);
}

void BuildPauseDialog(GameObject& overlay, GamePlayScript& gamePlay) {
    GameObject* panel = nullptr;
    GameObject& dialog = MakeDialog(overlay, "pauseDialog_UI", {820, 460}, &panel);
    MakeTitle(*panel, "PAUSED");
    gamePlay.pause_Text = &MakeLabel(*panel, "pause_Text", Place::Centered({0, 40}, {740, 180}), kSceneObjective, 26);
    MakeButton(*panel, "MainMenuButton_OnClick", ButtonSlot(0, 3), "MENU", [&gamePlay] { gamePlay.MainMenuButton_OnClick(); },
               ui::kButtonAlt);
    MakeButton(*panel, "RestartButton_OnClick", ButtonSlot(1, 3), "RESTART",
               [&gamePlay] { gamePlay.RestartButton_OnClick(); }, ui::kButtonAlt);
    MakeButton(*panel, "ResumeButton_OnClick", ButtonSlot(2, 3), "RESUME", [&gamePlay] { gamePlay.ResumeButton_OnClick(); })
        .firstFocus = Selectable::FirstFocus::Preferred;  // the way back to the workout
    gamePlay.pauseDialog_UI = &Hidden(dialog);
}

// The result dialog. Its four ways on sit side by side: the main menu, a
// restart, Next (the next level after the loading pause) and the hand-over
// (the next level at once).
void BuildResultDialog(GameObject& overlay, GamePlayScript& gamePlay, GameOverScript& result) {
    constexpr int kWays = 4;
    constexpr float kWaySpacing = 240.0f;
    constexpr float kWayWidth = 224.0f;
    const auto way = [](int slot) { return ButtonSlot(slot, kWays, kWaySpacing, kWayWidth); };
    GameObject* panel = nullptr;
    GameObject& dialog = MakeDialog(overlay, "gameOver_Dialog", kResultPanel, &panel);
    // Raised clear of the double-reward strip along the foot of the screen.
    panel->transform().localPosition.y = kResultPanelRaise;
    // The controller writes the title in the player's language.
    result.gameOverTitle_text = &MakeTitle(*panel, "", 46, "gameOverTitle_text");
    // Two rows of caption and figure under the title, either side of the middle.
    const auto caption = [](float y) { return Place::Centered({-170, y}, {300, 50}); };
    const auto figure = [](float y) { return Place::Centered({150, y}, {260, 50}); };
    MakeLabel(*panel, "missionRewardCaption", caption(170), "REWARD", 28, ui::kTextLight, TextAnchor::MiddleRight);
    result.missionReward_Text =
        &MakeLabel(*panel, "missionReward_Text", figure(170), "0", 36, ui::kTextLight, TextAnchor::MiddleLeft);
    MakeLabel(*panel, "TotalMissionRewardCaption", caption(120), "TOTAL CASH", 28, ui::kTextLight, TextAnchor::MiddleRight);
    result.TotalMissionReward_Text =
        &MakeLabel(*panel, "TotalMissionReward_Text", figure(120), "0", 36, ui::kTextLight, TextAnchor::MiddleLeft);
    // The set just played, below them.
    BuildSetSummaryRows(*panel, Place::Centered({0, -45}, {820, 250}), result);

    MakeButton(*panel, "MainMenuButton_OnClick", way(0), "MENU", [&result] { result.MainMenuButton_OnClick(); },
               ui::kButtonAlt);
    result.restart_Button = &MakeButton(*panel, "restart_Button", way(1), "RESTART",
                                        [&result] { result.RestartButton_OnClick(); }, ui::kButtonAlt)
                                 .gameObject();
    result.next_Button =
        &MakeButton(*panel, "next_Button", way(2), "NEXT", [&result] { result.NextButton_OnClick(); }).gameObject();
    gamePlay.nextMenu_Button = &MakeButton(*panel, "nextMenu_Button", way(3), "GO ON »",
                                           [&gamePlay] { gamePlay.NextMenu_Button(); })
                                    .gameObject();
    result.handOver_Button = gamePlay.nextMenu_Button;
    result.gameOver_Dialog = &Hidden(dialog);
}

struct Answer {
    std::string name, label;
    std::function<void()> onClick;
};

// A question over the level: a title, a line and two answers, the one that declines first.
GameObject& MakeQuestion(GameObject& overlay, const std::string& name, const std::string& title,
                         const std::string& message, Answer decline, Answer accept) {
    GameObject* panel = nullptr;
    GameObject& dialog = MakeDialog(overlay, name, {680, 340}, &panel);
    MakeTitle(*panel, title, 34);
    MakeLabel(*panel, "message", Place::Centered({0, 30}, {600, 110}), message, 28);
    MakeButton(*panel, decline.name, ButtonSlot(0, 2), decline.label, std::move(decline.onClick), ui::kButtonAlt);
    MakeButton(*panel, accept.name, ButtonSlot(1, 2), accept.label, std::move(accept.onClick));
    return Hidden(dialog);
}

void BuildRateUsDialog(GameObject& overlay, GameOverScript& result) {
    result.rateUs_Dialog = &MakeQuestion(overlay, "rateUs_Dialog", "ENJOYING THE WORKOUT?",
                                         "Rate us on the store and keep the gym going!",
                                         {"RateUs_No", "LATER", [&result] { result.RateUs_No(); }},
                                         {"RateUs_Yes", "RATE", [&result] { result.RateUs_Yes(); }});
}

void BuildReviveDialog(GameObject& overlay, GameOverScript& result) {
    result.revive_Dialog = &MakeQuestion(overlay, "revive_Dialog", "OUT OF TIME", "Keep going with 60 more seconds?",
                                         {"Revive_No", "NO", [&result] { result.Revive_No(); }},
                                         {"Revive_Yes", "YES", [&result] { result.Revive_Yes(); }});
}

// The story dialog and the member intake form: their frames, filled by the story's builder.
void BuildStoryPlaceholders(GameObject& overlay, GamePlayScript& gamePlay) {
    GameObject* panel = nullptr;
    GameObject& story = MakeDialog(overlay, "story_Dailoug", {900, 380}, &panel);
    gamePlay.storyText = &MakeLabel(*panel, "storyText", Place::Fill(30), "", 30, ui::kTextLight, TextAnchor::UpperLeft);
    gamePlay.story_Dailoug = &Hidden(story);

    Button& join = MakeButton(overlay, "Playbt", Place::At({0.5f, 0}, {0, 60}, {320, 80}), "JOIN THE GYM", nullptr);
    join.firstFocus = Selectable::FirstFocus::Preferred;  // what the story led up to
    gamePlay.Playbt = &Hidden(join.gameObject());

    // The form dims the gym behind it, as every dialog does, while it shows.
    GameObject& backdrop = MakeGroup(overlay, "userInputBackdrop", Place::Fill());
    GameObject& form = MakePanel(backdrop, "userInputPannel", Place::Centered({0, 0}, {760, 560}), ui::kDialog).gameObject();
    MakeInputField(form, "nameField", Place::At({0.5f, 1}, {0, -40}, {600, 64}), "Your name", 40);
    MakeInputField(form, "weightField", Place::At({0.5f, 1}, {0, -124}, {600, 64}), "Weight (kg)", 8);
    MakeInputField(form, "heightField", Place::At({0.5f, 1}, {0, -208}, {600, 64}), "Height (cm)", 8);
    MakeInputField(form, "ageField", Place::At({0.5f, 1}, {0, -292}, {600, 64}), "Age", 8);
    Hidden(MakeLabel(form, "errorText", Place::At({0.5f, 1}, {0, -366}, {660, 84}), "Please check your entries.", 22,
                     kGymWarning)
               .gameObject());
    gamePlay.userInputPannel = &Hidden(form);
    DimBehind(backdrop, form, kDim);
}

}  // namespace

// The back key closes the top dialog, the way its own dismissing button does,
// or pauses when none is open. Top-most first, as the overlay draws them.
void BuildGymBackKey(Scene& scene, GamePlayScript& gamePlay, GameOverScript& result) {
    auto& back = scene.CreateObject("backKey").AddComponent<GymBackKey>();
    back.dialogs = {
        {gamePlay.loadingImages, nullptr},
        {result.revive_Dialog, [&result] { result.Revive_No(); }},
        {result.rateUs_Dialog, [&result] { result.RateUs_No(); }},
        {result.gameOver_Dialog, nullptr},
        {gamePlay.pauseDialog_UI, [&gamePlay] { gamePlay.ResumeButton_OnClick(); }, true},
        {gamePlay.objective_UI, [&gamePlay] { gamePlay.OkObjectiveButton_OnClick(); }},
        {gamePlay.selfieImage, [&gamePlay] { gamePlay.SaveSelfieButton(); }},
        {gamePlay.userInputPannel, nullptr},
        {gamePlay.story_Dailoug, nullptr},
    };
    back.pause = [&gamePlay] { gamePlay.PauseButton_OnClick(); };
}

GameObject& BuildGymDialogs(Scene& scene, GamePlayScript& gamePlay, GameOverScript& result) {
    GameObject& overlay = MakeCanvas(scene, "overlay_UI", 10);
    BuildStoryPlaceholders(overlay, gamePlay);
    BuildObjectiveDialog(overlay, gamePlay);
    BuildPauseDialog(overlay, gamePlay);
    BuildResultDialog(overlay, gamePlay, result);
    AddGamePublisherPanels(gamePlay, result);
    BuildRateUsDialog(overlay, result);
    BuildReviveDialog(overlay, result);

    GameObject& loadingCanvas = MakeCanvas(scene, "loading_Canvas", 100);
    GameObject& loading = MakePanel(loadingCanvas, "loadingImages", Place::Fill(), {12, 16, 24, 255}).gameObject();
    MakeLabel(loading, "text", Place::Centered({0, 0}, {600, 80}), "LOADING…", 44);
    gamePlay.loadingImages = &Hidden(loading);
    result.loading_Image = gamePlay.loadingImages;
    return overlay;
}

}  // namespace kw
