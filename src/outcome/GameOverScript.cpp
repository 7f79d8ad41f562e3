/*
 * Carries a level from its verdict to the next scene load. CountCheck, FailChecker or a refused
 * revival lead to a verdict, and both verdicts open the result dialog, close the set, pay the cash
 * and settle the title, in that order. They leave their result in the GameConstants statics, where
 * the restart button later reads levelComplete to decide which level to replay. A revival is the
 * way back into play: it restarts the timer and gives no verdict.
 */
#include "outcome/GameOverScript.h"

#include <string>

#include "gameplay/Countdown.h"
#include "gameplay/GamePlayScript.h"
#include "gameplay/LeavingTheLevel.h"
#include "host/CashMath.h"
#include "localization/Phrase.h"
#include "media/SoundManagerScript.h"
#include "menus/GameUtilities.h"
#include "outcome/SetSummaryRows.h"
#include "engine/Canvas.h"
#include "engine/DelayedSceneLoad.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"
#include "state/PrefKeys.h"
#include "state/UnlockLevel.h"

namespace kw {

namespace {

constexpr float kExtraTime = 60.0f;      // seconds a revival gives
constexpr int kLastLevelWithNext = 6;    // from the seventh level on there is no next level
constexpr int kRateUsAsk = 2;            // "rateus": ask at this completion
constexpr int kRateUsDeclined = 1;
constexpr int kRateUsAccepted = 3;

void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void GameOverScript::Click() {
    if (soundManager_Script) soundManager_Script->PlayAudioClip("buttonClick");
}

void GameOverScript::CountCheck() {
    // Without a gamePlayScript the count is 0. Reaching the target exactly is enough: with a
    // target of 10, a count of 10 completes the level and 9 fails it.
    const int counted = gamePlayScript ? gamePlayScript->exerciseCounterValue : 0;
    if (counted < LevelConstants::At(LevelConstants::totalCount, GameConstants::PlayingLevel()))
        LevelFailed();
    else
        LevelComplete();
}

// Both verdicts call this first, because it writes the plain title that ChangeTitle may replace at
// the end.
void GameOverScript::OpenResult(const char* jingle, const char* titleKey) {
    if (soundManager_Script) soundManager_Script->PlayAudioClip(jingle);
    GameConstants::isGameOver = true;
    SetShown(gamePlay_UI, false);
    if (gamePlayScript && gamePlayScript->canvas_UI) gamePlayScript->canvas_UI->gameObject().SetActive(false);
    SetShown(gameOver_Dialog, true);
    SetText(gameOverTitle_text, Phrase(engine(), titleKey));
}

// Each call adds currentCash to the saved balance, so a verdict sets currentCash first and calls
// this once. The total is read back after the write: 500 saved and 200 earned show as 200 and 700.
void GameOverScript::ShowCash() {
    Preferences& prefs = engine().prefs();
    SetText(missionReward_Text, std::to_string(currentCash));
    prefs.SetInt(PrefKeys::cash, SaturatingAdd(prefs.GetInt(PrefKeys::cash), currentCash));
    SetText(TotalMissionReward_Text, std::to_string(prefs.GetInt(PrefKeys::cash)));
}

void GameOverScript::HideWaysToNextLevel() {
    SetShown(next_Button, false);
    SetShown(handOver_Button, false);
}

void GameOverScript::PutRestartInNextsPlace() {
    // Both buttons and both RectTransforms are needed; if one is missing, the restart button stays
    // where it is. The next button may already be hidden, as only its layout is read.
    if (!next_Button || !restart_Button) return;
    auto* next = next_Button->GetComponent<RectTransform>();
    auto* restart = restart_Button->GetComponent<RectTransform>();
    if (!next || !restart) return;
    restart->anchorMax = next->anchorMax;
    restart->anchorMin = next->anchorMin;
    restart->transform().localPosition = next->transform().localPosition;
}

// The set ends with the verdict: the journal gets it, the dialog shows it.
void GameOverScript::SummariseSet(Verdict verdict) {
    WorkoutSetTracker* tracker = gamePlayScript ? gamePlayScript->setTracker : nullptr;
    // The set is finished before the rows are checked, so it is closed with this verdict even when
    // the dialog has no rows to show it in.
    const std::optional<SetSummary> summary = tracker ? tracker->FinishSet(verdict) : std::nullopt;
    // The rows start hidden: a verdict with no set under way leaves them so.
    if (!setSummaryRows || !summary) return;
    setSummaryRows->gameObject().SetActive(true);
    setSummaryRows->Show(*summary);
}

void GameOverScript::LevelComplete() {
    OpenResult("levelComplete", "level_complete");
    SummariseSet(Verdict::Complete);
    GameConstants::isGameStarted = false;
    GameConstants::levelComplete = true;

    // The reward is looked up before levelNo goes up below; afterwards PlayingLevel() would no
    // longer be asked about the level just played.
    currentCash = LevelConstants::At(LevelConstants::levelReward, GameConstants::PlayingLevel());
    ShowCash();

    Preferences& prefs = engine().prefs();
    const int rateus = prefs.GetInt(PrefKeys::rateus, kRateUsAsk);
    // The value changes here only when nothing is asked. After a refusal it is 1, so the next
    // completion raises it to 2 and the one after that asks again. After an acceptance it climbs
    // from 3 and never meets 2. A dialog left unanswered keeps the 2 and returns at the next
    // completion.
    if (rateus == kRateUsAsk)
        SetShown(rateUs_Dialog, true);
    else
        prefs.SetInt(PrefKeys::rateus, SaturatingAdd(rateus, 1));

    // levelNo may pass the last level here: readers take the level through PlayingLevel().
    GameConstants::levelNo += 1;
    RaiseUnlockLevel(prefs, GameConstants::levelNo);

    // levelNo is already raised here: finishing 5 gives 6 and keeps the next button, finishing 6
    // gives 7 and hides it.
    if (GameConstants::levelNo > kLastLevelWithNext) {
        HideWaysToNextLevel();
        PutRestartInNextsPlace();
    }
    ChangeTitle();
}

// Leaves levelNo alone, unlike LevelComplete, so a restart plays the same level again. The cash is
// set to 0 before ShowCash, which then shows the balance unchanged.
void GameOverScript::LevelFailed() {
    HideWaysToNextLevel();
    OpenResult("levelFailed", "level_failed");
    SummariseSet(Verdict::Failed);
    PutRestartInNextsPlace();
    currentCash = 0;
    ShowCash();
    ChangeTitle();
}

void GameOverScript::ChangeTitle() {
    // Needs both flags, so running out of time alone does not bring up this title. It has to run
    // after OpenResult, which would overwrite it.
    if (GameConstants::levelComplete && GameConstants::timeup) SetText(gameOverTitle_text, Phrase(engine(), "time_up"));
}

void GameOverScript::RateUs_Yes() {
    Click();
    GameUtilities::rateUsLink(engine());
    SetShown(rateUs_Dialog, false);
    engine().prefs().SetInt(PrefKeys::rateus, kRateUsAccepted);
}

void GameOverScript::RateUs_No() {
    Click();
    SetShown(rateUs_Dialog, false);
    engine().prefs().SetInt(PrefKeys::rateus, kRateUsDeclined);
}

void GameOverScript::FailChecker() {
    if (IsLoaded) {
        GameConstants::isGameStarted = false;
        SetShown(revive_Dialog, true);
        // The freeze comes two seconds after the dialog opens, and isGameStarted is already false
        // during that wait.
        StartCoroutine(TimeScaleDelay(0));
    } else {
        GameConstants::timeup = true;
        LevelFailed();
    }
}

Routine GameOverScript::TimeScaleDelay(int timeScale) {
    // The ticket is copied before the wait and compared after it. If it was 0 and an answer made
    // it 1, the routine ends without touching the time scale.
    const int ticket = timeScaleTicket_;
    co_await WaitForSeconds{2};
    // An answer to the revive dialog came first: the freeze is no longer wanted.
    if (ticket == timeScaleTicket_) engine().time().timeScale = static_cast<float>(timeScale);
}

void GameOverScript::Revive_Yes() {
    Click();
    // An answer can come before or after the freeze. The new ticket cancels one still waiting, and
    // setting the time scale to 1 below undoes one that has already happened.
    ++timeScaleTicket_;
    engine().log().Write("Revive_Yes");
    SetShown(revive_Dialog, false);
    engine().time().timeScale = 1;
    GetMoreTime();
}

void GameOverScript::Revive_No() {
    Click();
    ++timeScaleTicket_;
    engine().time().timeScale = 1;
    // Marks the loss as one of time, as FailChecker does when it offers no revival.
    GameConstants::timeup = true;
    SetShown(revive_Dialog, false);
    LevelFailed();
}

void GameOverScript::GetMoreTime() {
    // Takes back the false that FailChecker set when it opened the revive dialog.
    GameConstants::isGameStarted = true;
    if (timer) timer->startTimer(kExtraTime);
}

void GameOverScript::NextButton_OnClick() {
    engine().time().timeScale = 1;
    Click();
    GameConstants::ResetAllStatic2();
    GameConstants::goingToLevelSelection = true;
    LoadBehindCover(*this, loading_Image, NextDelay(kLoadDelay));
}

// A level completed as 3 has left levelNo at 4, so it goes back to 3; after a failure it is still
// 3 and stays so.
void GameOverScript::RestartButton_OnClick() {
    Click();
    // Completion already moved on to the next level: step back to replay this one.
    if (GameConstants::levelComplete) GameConstants::levelNo -= 1;
    GameConstants::ResetAllStatic2();
    LoadBehindCover(*this, loading_Image, RestartDelay(kLoadDelay));
}

void GameOverScript::MainMenuButton_OnClick() {
    engine().time().timeScale = 1;
    Click();
    EndRunForMainMenu();
    LoadBehindCover(*this, loading_Image, MainMenuDelay(kLoadDelay));
}

Routine GameOverScript::NextDelay(float delayTime) { return LoadSceneAfter(engine(), delayTime, "GamePlay"); }

Routine GameOverScript::RestartDelay(float delayTime) {
    // RestartButton_OnClick leaves the time scale as it is, unlike the other two scene buttons, so
    // the load is told to set it to 1.
    return LoadSceneAfter(engine(), delayTime, "GamePlay", /*timeScaleAtLoad=*/1);
}

Routine GameOverScript::MainMenuDelay(float delayTime) { return LoadSceneAfter(engine(), delayTime, "MainMenu"); }

}  // namespace kw
