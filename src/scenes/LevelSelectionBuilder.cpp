/*
 * Builds the level-selection screen as a tree of widgets and hands the parts that change to one
 * LevelSelectionScript, which answers most of the presses. BuildLevelSelection makes the root and
 * the script first, then lets the header, paging, footer and dialog builders add to both. Button
 * callbacks hold a reference to that script, which lives on the root, so the widgets and their
 * handler belong to the same tree. The build order is also the stacking order: covers come after
 * the strip they hide, and dialogs after everything they must lie over. The finished screen is
 * left hidden for the main menu to open.
 */
#include "scenes/LevelSelectionBuilder.h"

#include <functional>
#include <string>

#include "menus/LevelSelectionScript.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/MenuDialogs.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

// Ten levels at five a page make two pages. The page's middle button is found as kPerPage / 2,
// which is exact for an odd number per page.
constexpr int kLevels = 10;
constexpr int kPerPage = 5;
// Buttons 150 wide at steps of 170 leave gaps of 20, and a page of five spans 4 * 170 + 150 = 830.
constexpr float kButtonSpacing = 170;
constexpr glm::vec2 kLevelButtonSize{150, 150};
constexpr glm::vec2 kStripCentre{0, 20};
// The strip's visible page spans the middle of the screen; the covers at both
// sides hide (and shield from presses) the buttons of the other page.
constexpr float kCoverWidth = 190;
// Shared by the strip and its covers, so a cover reaches past the 150-high buttons above and
// below.
constexpr float kStripHeight = 220;

constexpr Color32 kScreen{22, 30, 42, 255};
constexpr Color32 kLock{15, 15, 20, 200};
constexpr Color32 kBadge{44, 58, 80, 255};
constexpr Color32 kUnchosen{165, 165, 165, 255};
constexpr Color32 kOffer{60, 170, 90, 255};

std::string Indexed(const char* name, int index) { return std::string(name) + "[" + std::to_string(index) + "]"; }

// Level n's button on its page, with its lock laid over it as a child, so a
// press on a locked level still reaches the button (and opens the lock dialog).
void BuildLevelButtons(GameObject& strip, LevelSelectionScript& screen) {
    for (int i = 0; i < kLevels; ++i) {
        const int level = i + 1;
        // The integer division picks the page and the remainder the place on it, counted from the
        // middle. Index 0 gives -340; index 7 gives page 1, place 2 - 2 = 0, so level 8 sits at
        // exactly one page width.
        const float x = (i / kPerPage) * LevelSelectionScript::kPageWidth + (i % kPerPage - kPerPage / 2) * kButtonSpacing;
        // The callback copies `level`, a local of this pass, and refers to `screen`, which
        // outlives the loop. It passes the level counted from 1, while the vectors below count
        // from 0.
        Button& button = MakeButton(strip, Indexed("levelButton", i), Place::Centered({x, 0}, kLevelButtonSize),
                                    std::to_string(level), [&screen, level] { screen.PressedLeveButton_OnClick(level); },
                                    ui::kButtonAlt, 64);
        // The chosen level (the selected button) stands out from the others.
        button.colors.normalColor = kUnchosen;
        button.colors.selectedColor = Color32::White();
        // "LEVEL" above the number, "LOCKED" below it, on the lock's tint: none hides another.
        button.transform().Find("Text")->gameObject().GetComponent<RectTransform>()->sizeDelta = {-12, -80};
        // Shrunk by 80, the number's box keeps 70 of the button's 150, with 40 free above and
        // below. This caption uses 6 + 30 = 36 of the upper part and "LOCKED" 6 + 34 = 40 of the
        // lower.
        MakeLabel(button.gameObject(), "caption", Place::At({0.5f, 1}, {0, -6}, {140, 30}), "LEVEL", 20);
        Image& lock = MakePanel(button.gameObject(), Indexed("locked_Images", i), Place::Fill(), kLock);
        MakeLabel(lock.gameObject(), "lockText", Place::At({0.5f, 0}, {0, 6}, {140, 34}), "LOCKED", 24, ui::kCash);
        screen.levelButton.push_back(&button);
        // Both vectors grow together, so level n has its button and its lock at index n - 1. The
        // locks are built showing, level 1's included; nothing here hides them.
        screen.locked_Images.push_back(&lock.gameObject());
    }
}

// A page button is white with a dark arrow: the screen tints it gray on the
// page it cannot turn past and back to white.
GameObject& PageButton(GameObject& cover, const std::string& name, const std::string& arrow, std::function<void()> turn) {
    Button& button = MakeButton(cover, name, Place::Centered({0, 0}, {110, 110}), arrow, std::move(turn), Color32::White(), 64);
    button.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>()->color = ui::kTextDark;
    return button.gameObject();
}

void BuildPaging(GameObject& root, LevelSelectionScript& screen) {
    // The strip is as wide as one page, and the second page's buttons lie one such width to the
    // right, beyond its edge. Button places and strip width use the same kPageWidth so that they
    // stay in step.
    GameObject& strip = MakeGroup(root, "levelImage_Child", Place::Centered(kStripCentre, {LevelSelectionScript::kPageWidth, kStripHeight}));
    BuildLevelButtons(strip, screen);
    screen.levelImage_Child = &strip;

    // Made after the strip so that they lie over it, and in the screen's own opaque colour so that
    // they pass for background. The page buttons are children of the covers and so stay on top and
    // open to presses.
    Image& left = MakePanel(root, "stripCoverLeft", Place::At({0, 0.5f}, kStripCentre, {kCoverWidth, kStripHeight}), kScreen);
    Image& right = MakePanel(root, "stripCoverRight", Place::At({1, 0.5f}, kStripCentre, {kCoverWidth, kStripHeight}), kScreen);
    screen.prevLevel_Button = &PageButton(left.gameObject(), "prevLevel_Button", "<", [&screen] { screen.PreviousButton_OnClick(); });
    screen.nextLevel_Button = &PageButton(right.gameObject(), "nextLevel_Button", ">", [&screen] { screen.NextButton_OnClick(); });
}

void BuildHeader(GameObject& root, LevelSelectionScript& screen) {
    MakeButton(root, "BackButton_OnClick", Place::At({0, 1}, {32, -28}, {180, 72}), "Back",
               [&screen] { screen.BackButton_OnClick(); }, ui::kButtonAlt, 32);
    MakeLabel(root, "title", Place::At({0.5f, 1}, {0, -20}, {700, 90}), "Select Level", 60, ui::kButton);
    Image& badge = MakePanel(root, "cashBadge", Place::At({1, 1}, {-32, -28}, {260, 72}), kBadge);
    screen.cashText = &MakeLabel(badge.gameObject(), "cashText", Place::Fill(8), "0$", 38, ui::kCash);
    // The cash badge ends at 28 + 72 = 100 from the top, and this button starts 16 below it.
    MakeButton(root, "ChangerButton_OnClick", Place::At({1, 1}, {-32, -116}, {260, 60}), "How to play",
               [&screen] { screen.ChangerButton_OnClick(); }, ui::kButtonAlt, 26);
}

void BuildFooter(GameObject& root, LevelSelectionScript& screen) {
    MakeButton(root, "StartButton_OnClick", Place::At({0.5f, 0}, {0, 60}, {340, 100}), "START",
               [&screen] { screen.StartButton_OnClick(); }, ui::kButton, 52);
    screen.unlockLevel = &PassedOverByFocus(MakeButton(root, "unlockLevel", Place::At({0, 0}, {40, 60}, {300, 80}),
                                                       "Unlock all (video)", [&screen] { screen.UnLockLevels(); }, kOffer, 26))
                              .gameObject();
    screen.CheatDayButton = &PassedOverByFocus(MakeButton(root, "CheatDayButton", Place::At({1, 0}, {-40, 60}, {300, 80}),
                                                          "Cheat day", [&screen] { screen.CheatDay(); }, kOffer, 30))
                                 .gameObject();
    // The strip ends at 20 - 110 = -90 and this line's top is at -110, so it clears the level
    // buttons. It is built hidden.
    screen.cheatButtonText = &MakeLabel(root, "cheatButtonText", Place::Centered({0, -140}, {900, 60}),
                                        "Cheat day! One more level unlocked.", 36, ui::kCash).gameObject();
    screen.cheatButtonText->SetActive(false);
}

// A closable panel of the publisher's: built hidden; its close button hides it.
GameObject& BuildPublisherPanel(GameObject& root, const std::string& name, const std::string& title,
                                const std::string& message) {
    const Dialog panel = MakeDialog(root, name, {640, 360}, title);
    // The close button's callback outlives the local `panel`, so it copies a pointer to the root
    // object instead of referring to `panel`.
    GameObject* shown = &panel.root;
    MakeLabel(panel.window, "message", Place::Centered({0, 20}, {580, 140}), message, 28);
    MakeButton(panel.window, "closeBtn", Place::Centered({0, -110}, {200, 70}), "Close",
               [shown] { shown->SetActive(false); });
    shown->SetActive(false);
    return *shown;
}

void BuildDialogs(GameObject& root, LevelSelectionScript& screen) {
    const Dialog lock = MakeDialog(root, "lockDialog", {600, 340}, "Level locked");
    MakeLabel(lock.window, "message", Place::Centered({0, 20}, {540, 130}),
              "Finish the levels before it to open this one.", 30);
    // Unlike the publisher's panels, which close themselves, this dialog leaves its OK to the
    // screen's own handler.
    MakeButton(lock.window, "Locked_OKBUtton_OnClick", Place::Centered({0, -105}, {200, 70}), "OK",
               [&screen] { screen.Locked_OKBUtton_OnClick(); });
    screen.lockDialog = &lock.root;
    screen.lockDialog->SetActive(false);

    screen.gameExplain = &BuildPublisherPanel(root, "gameExplain", "How to play",
                                              "Walk to the station, then tap the two buttons in turn to exercise.");
    // The level named here is plain text, so it has to be kept in step with what UnLockLevels
    // opens.
    screen.levelPanel = &BuildPublisherPanel(root, "levelPanel", "Unlock levels",
                                             "Watch a video to open every level up to level 7.");

    // Made last, so that it covers the dialogs too; an alpha of 245 lets almost nothing through.
    Image& loading = MakePanel(root, "loadingImage", Place::Fill(), {10, 14, 20, 245});
    MakeLabel(loading.gameObject(), "Text", Place::Centered({0, 0}, {800, 100}), "Loading...", 56);
    screen.loadingImage = &loading.gameObject();
    screen.loadingImage->SetActive(false);
}

}  // namespace

LevelSelectionScript& BuildLevelSelection(GameObject& canvas, SoundManagerScript& sound, GameObject& mainMenuObjects,
                                          GameObject& mainMenuUi) {
    Image& root = MakePanel(canvas, "levelSelection_UI", Place::Fill(), kScreen);
    auto& screen = root.gameObject().AddComponent<LevelSelectionScript>();
    screen.soundManager_Script = &sound;
    screen.mainMenu_Objects = &mainMenuObjects;
    screen.mainMenu_UI = &mainMenuUi;
    screen.levelSelection_UI = &root.gameObject();

    BuildHeader(root.gameObject(), screen);
    BuildPaging(root.gameObject(), screen);
    BuildFooter(root.gameObject(), screen);
    BuildDialogs(root.gameObject(), screen);
    // Hidden once the whole tree is built and linked. The returned reference is to the component
    // on this root, so it holds as long as the root does.
    root.gameObject().SetActive(false);
    return screen;
}

}  // namespace kw
