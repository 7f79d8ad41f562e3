// The selfie, music and sprint buttons of the gym.
#include "gameplay/GamePlayScript.h"
#include "gameplay/WorkoutSetTracker.h"

#include "gameplay/PlayerScript.h"
#include "media/MusicPlayer.h"
#include "media/ScreenRecorder.h"
#include "media/SoundManagerScript.h"
#include "engine/GameKeys.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/ThirdPersonController.h"
#include "state/GameConstants.h"
#include "state/LevelConstants.h"

namespace kw {

namespace {

constexpr double kSelfiePoseSeconds = 2.3;
// Counted from the button press, the waits add up: the flash comes on at 2.3 s, goes off at 2.4 s,
// and the preview opens at 3.4 s.
constexpr double kFlashSeconds = 0.1;
constexpr double kPreviewAfterFlashSeconds = 1.0;
constexpr double kHeadphoneSeconds = 1.0;

void SetPlayerBool(GameObject* player, const char* name, bool value) {
    if (!player) return;
    if (auto* animator = player->GetComponent<Animator>()) animator->SetBool(name, value);
}

PlayerScript* PlayerOf(GameObject* player) { return player ? player->GetComponent<PlayerScript>() : nullptr; }

// Gives null when any link to the track is absent, so callers have one pointer to test.
AudioSource* BackgroundTrack(SoundManagerScript* sound) {
    if (!sound || !sound->gamePlayTrack) return nullptr;
    return sound->gamePlayTrack->GetComponent<AudioSource>();
}

void EnableMusicSource(MusicPlayer* player, bool enabled) {
    if (!player) return;
    if (auto* source = player->gameObject().GetComponent<AudioSource>()) source->setEnabled(enabled);
}

}  // namespace

Routine GamePlayScript::PrepareSelfieCapture() {
    do co_await NextFrame{};
    while (screenRecorder && !screenRecorder->PrepareCapture());
}

void GamePlayScript::SelfieButtonOnClick() {
    if (selfieCheck) return;
    selfieCheck = true;
    SetPlayerBool(currentPlayer, "selfie", true);
    if (PlayerScript* player = PlayerOf(currentPlayer)) SetShown(player->phone, true);
    StartCoroutine(SelfieButtonOnClickDelay());
    // The capture is 2.3 s away: its target is made meanwhile, a piece a frame after this one
    // (made with the scene instead, it would take 22 MB in every visit without a selfie).
    StartCoroutine(PrepareSelfieCapture());
}

Routine GamePlayScript::SelfieButtonOnClickDelay() {
    co_await WaitForSeconds{kSelfiePoseSeconds};
    // The player is looked up afresh after each wait and not carried across it, because
    // currentPlayer may have changed while the routine was suspended.
    PlayerScript* player = PlayerOf(currentPlayer);
    SetPlayerBool(currentPlayer, "selfie", false);
    if (player) SetShown(player->pointLight, true);
    if (soundManager_Script) soundManager_Script->PlayAudioClip("cameraClick");
    // The selfie camera has to be active before the capture is asked for on the next line. It
    // stays on until the preview opens.
    SetShown(selfieCamera, true);
    if (screenRecorder) screenRecorder->CaptureScreenshot();

    co_await WaitForSeconds{kFlashSeconds};
    player = PlayerOf(currentPlayer);
    if (player) SetShown(player->pointLight, false);

    co_await WaitForSeconds{kPreviewAfterFlashSeconds};
    player = PlayerOf(currentPlayer);
    SetShown(selfieImage, true);
    SetShown(selfieCamera, false);
    if (player) SetShown(player->phone, false);
}

// The capture has already been requested by the time the preview shows, so saving only closes the
// preview and lets the next selfie start.
void GamePlayScript::SaveSelfieButton() {
    SetShown(selfieImage, false);
    selfieCheck = false;
}

void GamePlayScript::DeleteSelfieButton() {
    SetShown(selfieImage, false);
    selfieCheck = false;
    if (screenRecorder) screenRecorder->DeleteCurrentImage();
}

void GamePlayScript::MusicButtonOnClick() {
    SetShown(musicPlayer, true);
    SetShown(musicButton, false);
    SetShown(musicOffButton, true);
    if (GameConstants::PlayingLevel() == kJoggingLevel) SetShown(exericesFilBar, true);
    if (AudioSource* track = BackgroundTrack(soundManager_Script)) track->setMute(true);
    SetPlayerBool(currentPlayer, "headPhone", true);
    EnableMusicSource(musicPlayerScript, true);
    StartCoroutine(MusicButtonOnClickDelay());
}

Routine GamePlayScript::MusicButtonOnClickDelay() {
    co_await WaitForSeconds{kHeadphoneSeconds};
    // In move-along mode the steps the sensor sees hold the sprint: no button for it.
    if (GameConstants::PlayingLevel() == kJoggingLevel) SetShown(sprintButton, !barFromSensor);
    SetPlayerBool(currentPlayer, "headPhone", false);
}

void GamePlayScript::MusicButtonOffClick() {
    SetShown(musicPlayer, false);
    SetShown(musicButton, true);
    SetShown(musicOffButton, false);
    EnableMusicSource(musicPlayerScript, false);
    // The track was muted when the music came on. It is unmuted only if the sound setting is on,
    // so turning the music off does not override that setting.
    if (GameConstants::isSound)
        if (AudioSource* track = BackgroundTrack(soundManager_Script)) track->setMute(false);
}

void GamePlayScript::Update() {
    // The keys act only while the button is visible, which ties them to the same conditions as the
    // on-screen button.
    if (!sprintButton || !sprintButton->activeInHierarchy()) return;
    const Input& input = engine().input();
    // Held, the key presses again each frame until the press takes, so that
    // it may go down before the player steers.
    if (SprintHeld(input) && !exericesBarCheck) SprintButtonDown();
    if (SprintReleased(input)) SprintButtonUp();
}

void GamePlayScript::SprintButtonDown() {
    if (barFromSensor) return;  // the sensor runs the bar: a press would count what nobody did
    const auto* input = currentPlayer ? currentPlayer->GetComponent<ThirdPersonInput>() : nullptr;
    if (input && input->horizontal() != 0.0f) exericesBarCheck = true;
    if (setTracker) setTracker->CountTap();
}

void GamePlayScript::SprintButtonUp() { exericesBarCheck = false; }

}  // namespace kw
