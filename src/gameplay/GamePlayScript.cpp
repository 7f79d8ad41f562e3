#include "gameplay/GamePlayScript.h"

#include <algorithm>
#include <string>

#include "gameplay/Countdown.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "gameplay/LeavingTheLevel.h"
#include "gameplay/LevelResult.h"
#include "gameplay/PlayerScript.h"
#include "gameplay/WorkoutSetTracker.h"
#include "host/CashMath.h"
#include "host/Constant.h"
#include "media/SoundManagerScript.h"
#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/DelayedSceneLoad.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Preferences.h"
#include "engine/Text.h"
#include "engine/ThirdPersonController.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"
#include "state/LevelsChangeManager.h"
#include "state/PrefKeys.h"

namespace kw {

namespace {

constexpr int kGameplayStateCode = 6;
constexpr std::size_t kLastLevelPosition = 5;  // the sixth level object: no next level after it
constexpr float kBarStep = 0.0007f;            // progress per physics step

// The entry at `position`, kept within the list: a hand-over's position past
// the scene's levels reads the last level's object. Null for an empty list.
GameObject* Clamped(const std::vector<GameObject*>& list, int position) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(list.size()) - 1))];
}

// The entry at `position`, or null outside the list.
GameObject* Exactly(const std::vector<GameObject*>& list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(position)];
}

// The text of "lang"'s language: Chinese for "zh", English for "en"; none otherwise.
const std::string* InLanguage(const std::string& lang, const LevelConstants::Table<std::string>& english,
                              const LevelConstants::Table<std::string>& chinese) {
    if (lang == "zh") return &LevelConstants::At(chinese, GameConstants::PlayingLevel());
    if (lang == "en") return &LevelConstants::At(english, GameConstants::PlayingLevel());
    return nullptr;
}

void SetText(Text* label, const std::string* text) {
    if (label && text) label->text = *text;
}

// The horizontal movement input, 0 while the joystick rests.
float HorizontalInput(const GamePlayScript& gamePlay) {
    const auto* input = gamePlay.currentPlayer ? gamePlay.currentPlayer->GetComponent<ThirdPersonInput>() : nullptr;
    return input ? input->horizontal() : 0.0f;
}

// The water splashes that show while the player swims.
GameObject* MovePoolParticle(const GamePlayScript& gamePlay) {
    const auto* player = gamePlay.currentPlayer ? gamePlay.currentPlayer->GetComponent<PlayerScript>() : nullptr;
    return player ? player->MovePoolParticle : nullptr;
}

// The background track's source: on the sound manager's first child.
AudioSource* BackgroundTrack(const GamePlayScript& gamePlay) {
    if (!gamePlay.soundManager_Script) return nullptr;
    Transform* first = gamePlay.soundManager_Script->transform().GetChild(0);
    return first ? first->gameObject().GetComponent<AudioSource>() : nullptr;
}

void Click(const GamePlayScript& gamePlay) {
    if (gamePlay.soundManager_Script) gamePlay.soundManager_Script->PlayAudioClip("buttonClick");
}

// Adds one step to the progress bar; a full bar completes the level, once.
void AdvanceBar(GamePlayScript& gamePlay) {
    Image* fill = ProgressBarFill(gamePlay);
    if (!fill) return;
    fill->setFillAmount(fill->fillAmount() + kBarStep);
    // The image keeps its fill within 0..1, so a full bar reads exactly 1.
    if (fill->fillAmount() == 1.0f) {
        gamePlay.levelComplateCheck = true;
        if (gamePlay.gameOverScript) gamePlay.gameOverScript->LevelComplete();
    }
}

}  // namespace

Image* ProgressBarFill(const GamePlayScript& gamePlay) {
    if (!gamePlay.exericesFilBar) return nullptr;
    Transform* first = gamePlay.exericesFilBar->transform().GetChild(0);
    return first ? first->gameObject().GetComponent<Image>() : nullptr;
}

void GamePlayScript::Awake() {
    // A level number below 1 (0 after a return to the main menu) plays level 1.
    if (GameConstants::levelNo < 1) GameConstants::levelNo = 1;
}

void GamePlayScript::Start() {
    if (engine().activeSceneName() == "GamePlay")
        if (Constant* bridge = Constant::instance.get()) bridge->changeState(kGameplayStateCode);

    if (soundManager_Script) {
        const bool mute = !GameConstants::isSound;
        if (AudioSource* main = soundManager_Script->audioSource_Component) main->setMute(mute);
        if (AudioSource* track = BackgroundTrack(*this)) track->setMute(mute);
    }

    LevelsChangeManager& handOver = LevelsChangeManager::Instance;
    const bool handingOver = handOver.isLevel;
    InitialValues();
    if (handingOver) handOver.isLevel = false;

    if (GameObject* last = Exactly(LevelsObject, kLastLevelPosition); last && last->activeSelf())
        SetShown(nextMenu_Button, false);
}

void GamePlayScript::InitialValues() {
    Preferences& prefs = engine().prefs();
    const std::string lang = prefs.GetString(PrefKeys::lang);
    const LevelsChangeManager& handOver = LevelsChangeManager::Instance;
    const int levelNo = GameConstants::PlayingLevel();

    // The level's position in the scene's lists: after a hand-over the one after
    // the level just completed, otherwise the level number's.
    const int position = handOver.isLevel ? handOver.index + 1 : levelNo - 1;
    if (handOver.isLevel) SetShown(Exactly(LevelsObject, handOver.index), false);
    SetShown(Clamped(LevelsObject, position), true);

    SetText(ShortText, InLanguage(lang, LevelConstants::ShortObjective, LevelConstants::ShortObjective_ZH));

    const bool knownMember = prefs.GetInt(PrefKeys::PlayerInfo) != 0;
    SetShown(tableCollider.get(), !knownMember);
    // A new member's way on is the gym owner's table: the aid shows it.
    if (!knownMember && tableCollider && playerIntelligentDistanceCalculator)
        playerIntelligentDistanceCalculator->targetDestination = &tableCollider->transform();
    SetShown(exercises.empty() ? nullptr : exercises.front(), knownMember);
    if (knownMember) SetShown(objective_UI, true);

    if (currentPlayer)
        if (GameObject* spawn = Clamped(LevelSpawnPoint, position)) {
            currentPlayer->transform().setPosition(spawn->transform().position());
            currentPlayer->transform().setRotation(spawn->transform().rotation());
        }
    GameConstants::isGameStarted = true;
    SetShown(pauseDialog_UI, false);

    const std::string* objective = InLanguage(lang, LevelConstants::levelObjective, LevelConstants::levelObjective_ZH);
    SetText(objective_Text, objective);
    SetText(pause_Text, objective);
    if (level_Text) level_Text->text = std::to_string(levelNo);

    if (levelNo != 1) {
        if (canvas_UI) canvas_UI->gameObject().SetActive(false);
        SetShown(objective_UI, true);
    }
    if (levelNo == kJoggingLevel || levelNo == kSwimmingLevel) {
        SetShown(DestinationImage, false);
        SetShown(arrowImage, false);
        // These levels have no station to point at: switched off, the aid
        // leaves the two hidden instead of showing them again every frame.
        if (playerIntelligentDistanceCalculator) playerIntelligentDistanceCalculator->setEnabled(false);
    }
    if (levelNo == kSwimmingLevel) SetShown(swimmingCone, false);
}

void GamePlayScript::FixedUpdate() {
    const int levelNo = GameConstants::PlayingLevel();
    if (levelNo == kJoggingLevel || levelNo == kSwimmingLevel) {
        SetShown(DestinationImage, false);
        SetShown(arrowImage, false);
    }
    // Only a level in play fills its bar: once it is over or left (a restart or
    // the main menu chosen, the load still 2 s away) a full bar would complete
    // a level nobody plays, and the next load would start from its verdict.
    const bool strode = StrideGoesOn();
    if (barFromSensor && !strode && levelNo == kJoggingLevel) exericesBarCheck = false;  // the steps stopped: sprint let go
    const bool filling = exericesBarCheck && !levelComplateCheck && GameConstants::isGameStarted && !GameConstants::isGameOver;
    if (filling && levelNo == kJoggingLevel) AdvanceBar(*this);

    const bool swimming = barFromSensor ? strode : HorizontalInput(*this) != 0;
    GameObject* splashes = MovePoolParticle(*this);
    if (!swimming && levelNo == kSwimmingLevel) SetShown(splashes, false);
    if (filling && swimming && levelNo == kSwimmingLevel) {
        SetShown(splashes, true);
        AdvanceBar(*this);
    }
    PacingStep();
}

bool GamePlayScript::StrideGoesOn() {
    if (!barFromSensor) return false;
    const bool on = strideLeft_ > 0;
    strideLeft_ = std::max(0.0f, strideLeft_ - engine().time().fixedDeltaTime);
    return on;
}

void GamePlayScript::SensorFillsTheBar(bool sensor) {
    if (sensor == barFromSensor) return;
    barFromSensor = sensor;
    strideLeft_ = 0;
    if (GameConstants::PlayingLevel() != kJoggingLevel) return;
    // A sprint held across the switch counts for neither side: each starts from rest.
    exericesBarCheck = false;
    if (exericesFilBar && exericesFilBar->activeSelf()) SetShown(sprintButton, !sensor);
}

void GamePlayScript::SensedStride(float seconds) {
    if (!barFromSensor) return;
    strideLeft_ = seconds;
    // Jogging: a step holds the sprint down once the run has begun (the music button showed the bar).
    if (GameConstants::PlayingLevel() == kJoggingLevel && exericesFilBar && exericesFilBar->activeSelf())
        exericesBarCheck = true;
}

void GamePlayScript::OkObjectiveButton_OnClick() {
    Click(*this);
    engine().time().timeScale = 1;
    if (canvas_UI) canvas_UI->gameObject().SetActive(true);
    SetShown(selfieButton, true);
    if (playerIntelligentDistanceCalculator)
        if (GameObject* level = Exactly(LevelsObject, GameConstants::PlayingLevel() - 1))
            if (Transform* destination = level->transform().GetChild(0))
                playerIntelligentDistanceCalculator->targetDestination = destination;
    SetShown(objective_UI, false);
    SetShown(musicButton, true);
}

void GamePlayScript::PauseButton_OnClick() {
    Click(*this);
    SetShown(pauseDialog_UI, true);
    GameConstants::isGamePause = true;
    engine().time().timeScale = 0;
}

void GamePlayScript::ResumeButton_OnClick() {
    engine().time().timeScale = 1;
    Click(*this);
    GameConstants::isGamePause = false;
    SetShown(pauseDialog_UI, false);
}

void GamePlayScript::RestartButton_OnClick() {
    Click(*this);
    if (setTracker) setTracker->AbandonSet();
    GameConstants::ResetAllStatic2();
    engine().time().timeScale = 1;
    LoadBehindCover(*this, loadingImages, RestartDelay(kLoadDelay));
}

void GamePlayScript::MainMenuButton_OnClick() {
    engine().time().timeScale = 1;
    Click(*this);
    if (setTracker) setTracker->AbandonSet();
    // The level is left, though still "started" (the main menu's reset leaves
    // that flag): its countdown must not end it during the 2 s before the load,
    // whose verdict would follow the player to the next level.
    if (countDown) countDown->stop = true;
    EndRunForMainMenu();
    LoadBehindCover(*this, loadingImages, MainMenuDelay(kLoadDelay));
}

Routine GamePlayScript::RestartDelay(float delayTime) { return LoadSceneAfter(engine(), delayTime, "GamePlay"); }

Routine GamePlayScript::MainMenuDelay(float delayTime) { return LoadSceneAfter(engine(), delayTime, "MainMenu"); }

void GamePlayScript::NextMenu_Button() {
    if (GameObject* last = Exactly(LevelsObject, kLastLevelPosition); last && last->activeSelf()) {
        if (auto* result = gameovers ? gameovers->GetComponent<LevelResult>() : nullptr)
            result->MainMenuButton_OnClick();
        return;
    }
    Click(*this);
    // The finished level's verdict must not follow the player into the next one.
    GameConstants::ResetAllStatic2();
    engine().time().timeScale = 1;
    // Going on at once opens one level more than the completion did (a missing key reads 0).
    Preferences& prefs = engine().prefs();
    prefs.SetInt(PrefKeys::unlocklevel, SaturatingAdd(prefs.GetInt(PrefKeys::unlocklevel, 0), 1));
    LevelsChangeManager::Instance.index = GameConstants::levelNo - 2;
    LevelsChangeManager::Instance.isLevel = true;
    engine().LoadScene(engine().activeSceneName());
}

Routine GamePlayScript::CallLevelComplete(float delayTime) {
    co_await WaitForSeconds{delayTime};
    GameConstants::levelComplete = true;
    if (gameOverScript) gameOverScript->LevelComplete();
}

void GamePlayScript::ShowSmallObjective() {
    Animation* bar = _ShortObjectiveAnimation;
    if (!bar) return;
    if (showShort_Animation) {
        bar->time = bar->length();
        bar->speed = -1;
        bar->Play("ShowObjectiveBar");
        showShort_Animation = false;
    } else {
        bar->speed = 1;
        bar->Play("ShowObjectiveBar");
        showShort_Animation = true;
    }
}

}  // namespace kw
