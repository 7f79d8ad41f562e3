// The "GamePlay" scene: the gym with every level, the player, the camera, the
// in-play canvas, the dialogs and the result screen. The frame (GymFrame.h) is
// built first; the features that live in the gym (stations, story, media) then
// add their own objects through the builders of GymBuilder.h. Objects they own
// but that other code reaches are made in the frame as plain placeholders with
// their final names, for those builders to fill.
#include "gameplay/GamePlayScript.h"
#include "host/BridgeSettings.h"
#include "localization/LabelBinding.h"
#include "media/SoundManagerScript.h"
#include "outcome/GameOverScript.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "scenes/GymBuilder.h"
#include "scenes/GymFrame.h"
#include "scenes/JournalBuilders.h"
#include "scenes/SoundManagerBuilder.h"
#include "state/GameConstants.h"
#include "state/PlayerSettings.h"

namespace kw {

namespace {

void BuildGamePlayScene(Scene& scene) {
    EnsureBridge(scene.engine());

    // The controller first, so that its set-up runs before the other components'.
    auto& gamePlay = scene.CreateObject("gamePlayScript").AddComponent<GamePlayScript>();
    GameObject& gameovers = scene.CreateObject("gameovers");
    auto& result = gameovers.AddComponent<GameOverScript>();
    gamePlay.gameovers = &gameovers;
    gamePlay.gameOverScript = &result;
    result.gamePlayScript = &gamePlay;

    SoundManagerScript& sound = MakeSoundManager(scene, NamedClip("gamePlayTrack"));
    // The horn and the jingles fall silent with the rest when sound is off.
    sound.hornAudioSource_Component->setMute(!GameConstants::isSound);
    sound.GameoverAudioSource_Component->setMute(!GameConstants::isSound);
    gamePlay.soundManager_Script = &sound;
    result.soundManager_Script = &sound;

    GameObject& world = BuildGymWorld(scene, gamePlay);
    const GymCanvas canvas = BuildGymCanvas(scene, gamePlay, result);
    GameObject& player = BuildGymPlayer(world, canvas.joystick, gamePlay);
    GameObject& overlay = BuildGymDialogs(scene, gamePlay, result);

    BuildWorkoutSetTracker(gamePlay, canvas.targetCount);
    BuildJournalNotice(scene);

    // The features of the gym build into this frame.
    Gym gym{scene, gamePlay, world, canvas.hud, overlay, player, gamePlay.LevelsObject};
    BuildGymStations(gym);
    BuildGymDressing(gym);
    BuildExerciseFeedback(gym);
    BuildGymMoveAlong(gym);
    BuildGymMedia(gym);
    BuildGymStory(gym);
    BuildGymBackKey(scene, gamePlay, result);
}

}  // namespace

void RegisterGamePlayScene(Engine& engine) {
    engine.RegisterScene("GamePlay", WithPlayerSettings(WithFixedLabels(BuildGamePlayScene)));
}

}  // namespace kw
