#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"

namespace kw {

class Animation;
class Button;
class Canvas;
class Countdown;
class IntelligentDistanceCalculator;
class Joystick;
class Image;
class Journal;
class LevelResult;
class MusicPlayer;
class ScreenRecorder;
class SoundManagerScript;
class Text;
class WorkoutSetTracker;

// The gameplay scene's controller: sets up the level named by the game state,
// advances the jogging and swimming bars, and carries the handlers of the
// exercise panel, the gym owner's story and intake form, and the selfie, music
// and sprint buttons. Handlers live in one file per concern:
//   GamePlayScript.cpp          start, per-step routine, objective, pause, restart, next
//   GamePlayScript_Exercise.cpp taps, pacing, the repetition counter
//   GamePlayScript_Story.cpp    story typing and the intake form
//   GamePlayScript_Media.cpp    selfie, music and sprint buttons
class GamePlayScript : public Component {
public:
    // Scene references and settings, in the order the scene sets them.
    GameObject* nextMenu_Button = nullptr;
    GameObject* gameovers = nullptr;
    Countdown* countDown = nullptr;
    GameObject* loadingImages = nullptr;
    SoundManagerScript* soundManager_Script = nullptr;
    LevelResult* gameOverScript = nullptr;
    Joystick* joyStick = nullptr;
    IntelligentDistanceCalculator* playerIntelligentDistanceCalculator = nullptr;
    MusicPlayer* musicPlayerScript = nullptr;
    ScreenRecorder* screenRecorder = nullptr;
    GameObject* objective_UI = nullptr;
    Text* objective_Text = nullptr;
    Text* pause_Text = nullptr;
    Text* level_Text = nullptr;
    GameObject* currentPlayer = nullptr;
    std::vector<GameObject*> LevelsObject;
    std::vector<GameObject*> LevelSpawnPoint;
    Canvas* canvas_UI = nullptr;
    GameObject* pauseDialog_UI = nullptr;
    Ref<GameObject> exerciseObjective;  // destroyed 10 s after it shows
    int exerciseCounterValue = 0;
    float exerciseSpeedCheckTime = 0;
    Text* CounterIncrementText = nullptr;
    Button* IncrementTextButtonRight = nullptr;
    Button* IncrementTextButtonLeft = nullptr;
    GameObject* StartExerciseDailoug = nullptr;
    GameObject* Player_UI = nullptr;
    GameObject* startSquatRod = nullptr;
    GameObject* OverHeadSquatRod = nullptr;
    GameObject* bicepRight = nullptr;
    GameObject* bicepLeft = nullptr;
    GameObject* userInputPannel = nullptr;
    GameObject* Playbt = nullptr;
    GameObject* gymOwner = nullptr;
    Ref<GameObject> tableCollider;  // destroyed when the story starts
    std::vector<GameObject*> exercises;
    GameObject* selfieImage = nullptr;
    bool selfieCheck = false;
    GameObject* selfieCamera = nullptr;
    GameObject* selfieButton = nullptr;
    GameObject* story_Dailoug = nullptr;
    float letterPause = 0.2f;
    Text* storyText = nullptr;
    std::string message;
    int Story_CheckCount = 0;
    std::string story_Img2Text, story_Img3Text, story_Img4Text;
    std::string story_Img2Text_ZH, story_Img3Text_ZH, story_Img4Text_ZH;
    GameObject* DestinationImage = nullptr;
    GameObject* arrowImage = nullptr;
    GameObject* sprintButton = nullptr;
    GameObject* musicButton = nullptr;
    GameObject* musicOffButton = nullptr;
    GameObject* musicPlayer = nullptr;
    GameObject* exericesFilBar = nullptr;
    bool exericesBarCheck = false;
    bool levelComplateCheck = false;
    GameObject* swimmingCone = nullptr;
    Text* ShortText = nullptr;
    Animation* _ShortObjectiveAnimation = nullptr;
    bool showShort_Animation = false;
    // The player's history, kept beside the game: the intake form's figures go
    // to `journal`, each finished set through `setTracker`. None without a journal.
    Journal* journal = nullptr;
    WorkoutSetTracker* setTracker = nullptr;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    // The sprint key (Shift) works the sprint button while it shows.
    void Update() override;

    void InitialValues();
    void OkObjectiveButton_OnClick();
    void PauseButton_OnClick();
    void ResumeButton_OnClick();
    void RestartButton_OnClick();
    void MainMenuButton_OnClick();
    void NextMenu_Button();
    void ShowSmallObjective();
    Routine RestartDelay(float delayTime);
    Routine MainMenuDelay(float delayTime);
    Routine CallLevelComplete(float delayTime);

    // The exercise panel.
    void counterIncrementRight(int value);
    void counterIncrementLeft(int value);
    void ExerciseCounterValueMethod();
    // Move-along mode: while on, the sensor's repetitions are the counter's
    // only source; the tap buttons (switched off) and the animation's events
    // add none. Set through SensorPlaysTheSet.
    bool repetitionsFromSensor = false;
    void SensorPlaysTheSet(bool sensor);
    // One repetition the sensor saw: counts one and paces the animation, on
    // the given side, as a tap there would.
    void SensedRepetition(int pacing, bool right);
    void PacingStep();
    // Move-along mode on the jogging or swimming level: the bar advances while
    // the sensor's steps or strokes keep coming, in place of the sprint button
    // held (jogging) or the steering (swimming), on the same physics steps and
    // with the same completion. Set through SensorFillsTheBar.
    bool barFromSensor = false;
    void SensorFillsTheBar(bool sensor);
    // A step or stroke the sensor saw: the bar goes on for `seconds` from now.
    void SensedStride(float seconds);

    // The gym owner's story and the member intake form.
    Routine TypeText();
    void Story_Img_NextButton();
    void UserInputPannelOkButton();
    void UserInputPannelSkipButton();

    // Selfie, music and sprint.
    void SelfieButtonOnClick();
    Routine SelfieButtonOnClickDelay();
    // Makes the selfie camera's capture target during the pose, ahead of the capture.
    Routine PrepareSelfieCapture();
    void SaveSelfieButton();
    void DeleteSelfieButton();
    void MusicButtonOnClick();
    Routine MusicButtonOnClickDelay();
    void MusicButtonOffClick();
    void SprintButtonDown();
    void SprintButtonUp();

private:
    void CountRepetition();
    // Whether a sensed stride still moves the bar on this physics step; uses the step up.
    bool StrideGoesOn();

    float strideLeft_ = 0;
};

// The image whose fill is the jogging and swimming bar's progress: on the bar's first child.
Image* ProgressBarFill(const GamePlayScript& gamePlay);

}  // namespace kw
