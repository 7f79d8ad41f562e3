/*
 * Runs the level-selection screen around one saved number, the highest unlocked level.
 * UnLockedLevelNumber is a copy of it, against which locks and level presses are checked, so both
 * reward paths save first, then refresh the copy and redraw the locks. Pressing an open level just
 * records it; StartButton_OnClick passes it on through GameConstants and loads the gameplay scene
 * after a delay. For paging, ii holds the page shown and readyToClick refuses a turn while the
 * strip is sliding.
 */
#include "menus/LevelSelectionScript.h"

#include <algorithm>

#include "host/CashMath.h"
#include "host/Constant.h"
#include "media/SoundManagerScript.h"
#include "engine/Button.h"
#include "engine/DelayedSceneLoad.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "state/GameConstants.h"
#include "localization/Phrase.h"
#include "state/PrefKeys.h"
#include "state/UnlockLevel.h"

namespace kw {

namespace {

constexpr std::int32_t kShownState = 2;
constexpr std::int32_t kExplainState = 3;
constexpr std::int32_t kPageTurnState = 7;

void Tint(GameObject* object, Color32 color) {
    if (!object) return;
    if (auto* image = object->GetComponent<Image>()) image->color = color;
}

}  // namespace

void LevelSelectionScript::Awake() {
    Preferences& prefs = engine().prefs();
    // Only a missing key is filled in, so saved progress survives.
    if (!prefs.HasKey(PrefKeys::unlocklevel)) prefs.SetInt(PrefKeys::unlocklevel, 1);
}

void LevelSelectionScript::OnEnable() {
    ReportState(kShownState);
    // The offer shows at a saved 6 and is gone at 7.
    SetShown(levelPanel, engine().prefs().GetInt(PrefKeys::unlocklevel, 0) < kAllLevelsOpen);
}

void LevelSelectionScript::OnDisable() {
    // Hiding the screen ends the flash's routine: do not leave the text up for the next visit.
    SetShown(cheatButtonText, false);
}

void LevelSelectionScript::Start() {
    SetShown(lockDialog, false);
    InitialValue();
    if (engine().prefs().GetInt(PrefKeys::unlocklevel, 1) >= kAllLevelsOpen) SetShown(unlockLevel, false);
}

// Checked every frame, because a reward can reach level 7 while the screen is open.
void LevelSelectionScript::Update() {
    if (engine().prefs().GetInt(PrefKeys::unlocklevel, 1) >= kAllLevelsOpen) SetShown(unlockLevel, false);
}

void LevelSelectionScript::InitialValue() {
    currentLevelNumber = std::max(GameConstants::levelNo, 1);
    UnLockedLevelNumber = engine().prefs().GetInt(PrefKeys::unlocklevel, 1);
    if (cashText) cashText->text = Phrase(engine(), "cash_amount", engine().prefs().GetInt(PrefKeys::cash, 0));
    RemoveLockImages();
    // "unlocklevel" may lie past the last button (or, edited, below the first):
    // the nearest button takes the selection then.
    if (!levelButton.empty()) {
        // The emptiness check above also keeps clamp valid, whose upper bound must not be below 1.
        // With 5 buttons, a saved 9 selects index 4 and a saved 0 selects index 0.
        const auto last = static_cast<std::int32_t>(levelButton.size());
        if (Button* highest = levelButton[std::clamp(UnLockedLevelNumber, 1, last) - 1]) highest->Select();
    }
    Tint(prevLevel_Button, Color32::Gray());
}

void LevelSelectionScript::RemoveLockImages() {
    // Each lock shows whether its level lies above the unlocked number, so the
    // locks say what is saved whatever they showed before.
    const auto locks = static_cast<std::int32_t>(locked_Images.size());
    // With 3 unlocked, the locks of levels 1 to 3 are hidden and those from 4 on are shown.
    for (std::int32_t n = 1; n <= locks; ++n) SetShown(locked_Images[n - 1], n > UnLockedLevelNumber);
}

void LevelSelectionScript::NextButton_OnClick() {
    ReportState(kPageTurnState);
    Click();
    Tint(prevLevel_Button, Color32::White());
    // ii is 0 on the first page and 1 on the second, so there is no turn past the second, nor
    // during a slide.
    if (ii > 0 || !readyToClick) return;
    if (ii++ == 0) Tint(nextLevel_Button, Color32::Gray());
    engine().log().Write("1");
    Slide(-kPageWidth);
    readyToClick = false;
}

void LevelSelectionScript::PreviousButton_OnClick() {
    ReportState(kPageTurnState);
    Click();
    Tint(nextLevel_Button, Color32::White());
    if (ii < 1 || !readyToClick) return;
    if (--ii == 0) Tint(prevLevel_Button, Color32::Gray());
    Slide(kPageWidth);
    readyToClick = false;
}

// Moves the strip relative to where it stands: from x = 0, next ends at -1000 and previous returns
// it to 0. A turn begun in mid-slide would start from an in-between x and leave the pages
// misaligned, hence readyToClick.
void LevelSelectionScript::Slide(float by) {
    if (!levelImage_Child) return;
    Transform& strip = levelImage_Child->transform();
    // The callback runs when the slide ends, so it checks that this screen still exists.
    Ref<LevelSelectionScript> self(this);
    Tween::MoveLocalX(strip, strip.localPosition.x + by, kSlideSeconds, Ease::Linear, [self] {
        if (self) self->makeReadyToClick();
    });
}

void LevelSelectionScript::makeReadyToClick() {
    engine().log().Write("making it click");
    readyToClick = true;
}

// With 3 unlocked, pressing 3 selects it, while pressing 4 opens the lock dialog and keeps the
// earlier choice.
void LevelSelectionScript::PressedLeveButton_OnClick(int pressedLeveNumber) {
    Click();
    if (UnLockedLevelNumber < pressedLeveNumber) {
        SetShown(lockDialog, true);
        return;
    }
    currentLevelNumber = pressedLeveNumber;
}

void LevelSelectionScript::Locked_OKBUtton_OnClick() {
    Click();
    SetShown(lockDialog, false);
}

void LevelSelectionScript::ChangerButton_OnClick() {
    ReportState(kExplainState);
    SetShown(gameExplain, true);
}

void LevelSelectionScript::StartButton_OnClick() {
    Click();
    SetShown(loadingImage, true);
    GameConstants::levelNo = currentLevelNumber;
    // Read by MainMenuScript::Start, which then opens level selection instead of the menu when its
    // scene loads again.
    GameConstants::goingToLevelSelection = true;
    engine().prefs().Save();
    StartCoroutine(StartDelay(static_cast<float>(kStartDelaySeconds)));
}

Routine LevelSelectionScript::StartDelay(float delayTime) { return LoadSceneAfter(engine(), delayTime, "GamePlay"); }

void LevelSelectionScript::BackButton_OnClick() {
    Click();
    if (soundManager_Script) soundManager_Script->PlayAudioClip("mainmenu");
    SetShown(mainMenu_Objects, true);
    SetShown(mainMenu_UI, true);
    SetShown(levelSelection_UI, false);
}

void LevelSelectionScript::UnLockLevels() {
    Constant* bridge = Constant::instance.get();
    if (!bridge) return;
    Ref<LevelSelectionScript> self(this);
    bridge->openVideo([self] {
        if (self) self->GrantUnlockReward();
    });
}

void LevelSelectionScript::GrantUnlockReward() {
    Preferences& prefs = engine().prefs();
    // The host may repeat its answer long after: a reward never takes back
    // levels opened since (by play or by cheat days).
    RaiseUnlockLevel(prefs, kAllLevelsOpen);
    // Read back, so the copy matches whatever RaiseUnlockLevel left stored.
    UnLockedLevelNumber = prefs.GetInt(PrefKeys::unlocklevel, 0);
    RemoveLockImages();
}

void LevelSelectionScript::CheatDay() {
    Click();
    SetShown(CheatDayButton, false);
    engine().log().Write("CheatDay");
    VideoReward();
}

void LevelSelectionScript::VideoReward() {
    engine().log().Write("This is my  reward function");
    SetShown(CheatDayButton, false);
    // Not capped at kAllLevelsOpen: a saved 7 becomes 8. The saturating sum keeps a huge saved
    // number from overflowing.
    const std::int32_t next = SaturatingAdd(engine().prefs().GetInt(PrefKeys::unlocklevel, 0), 1);
    StartCoroutine(cheatButtonTextDelay());
    engine().prefs().SetInt(PrefKeys::unlocklevel, next);
    UnLockedLevelNumber = engine().prefs().GetInt(PrefKeys::unlocklevel, 0);
    RemoveLockImages();
}

// The text is up from one second after the reward until three seconds after it.
Routine LevelSelectionScript::cheatButtonTextDelay() {
    co_await WaitForSeconds{1};
    SetShown(cheatButtonText, true);
    co_await WaitForSeconds{2};
    SetShown(cheatButtonText, false);
}

void LevelSelectionScript::Click() {
    if (soundManager_Script) soundManager_Script->PlayAudioClip("buttonClick");
}

// Without a host bridge the report is dropped and the screen works on.
void LevelSelectionScript::ReportState(std::int32_t code) {
    if (Constant* bridge = Constant::instance.get()) bridge->changeState(code);
}

}  // namespace kw
