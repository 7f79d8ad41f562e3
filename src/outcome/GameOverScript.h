#pragma once
#include "gameplay/LevelResult.h"
#include "engine/Component.h"

namespace kw {

class Countdown;
class GameObject;
class GamePlayScript;
class SoundManagerScript;
class SetSummaryRows;
class Text;
enum class Verdict;

// The result screen: declares the level complete or failed, pays the level's
// cash, unlocks the next level, asks now and then for a store rating, offers a
// revival with extra time, and leads on to the next level, a restart or the
// main menu, each after a short loading pause.
class GameOverScript : public Component, public LevelResult {
public:
    GamePlayScript* gamePlayScript = nullptr;
    SoundManagerScript* soundManager_Script = nullptr;
    GameObject* loading_Image = nullptr;
    GameObject* gamePlay_UI = nullptr;
    GameObject* gameOver_Dialog = nullptr;
    GameObject* rateUs_Dialog = nullptr;
    GameObject* revive_Dialog = nullptr;
    GameObject* next_Button = nullptr;
    GameObject* handOver_Button = nullptr;  // the other way to the next level: shown and hidden with Next
    GameObject* restart_Button = nullptr;
    Text* gameOverTitle_text = nullptr;
    Text* missionReward_Text = nullptr;
    Text* TotalMissionReward_Text = nullptr;
    bool IsLoaded = false;  // FailChecker offers the revival instead of failing at once
    int currentCash = 0;    // paid for this level
    Countdown* timer = nullptr;
    // The rows about the set just played, below the cash rows; none to leave them out.
    SetSummaryRows* setSummaryRows = nullptr;

    void CountCheck() override;
    void LevelComplete() override;
    void LevelFailed();

    void RateUs_Yes();
    void RateUs_No();

    void FailChecker();
    void Revive_Yes();
    void Revive_No();
    void GetMoreTime();

    void NextButton_OnClick();
    void RestartButton_OnClick();
    void MainMenuButton_OnClick() override;

    Routine TimeScaleDelay(int timeScale);
    Routine NextDelay(float delayTime);
    Routine RestartDelay(float delayTime);
    Routine MainMenuDelay(float delayTime);

private:
    void ChangeTitle();
    // `titleKey` names the title in the string table.
    void OpenResult(const char* jingle, const char* titleKey);
    void HideWaysToNextLevel();
    void PutRestartInNextsPlace();
    void ShowCash();
    void SummariseSet(Verdict verdict);
    void Click();

    // Bumped by each revive answer, so a deferred time-scale change that was
    // asked for before the answer lands on nothing.
    int timeScaleTicket_ = 0;
};

}  // namespace kw
