// The gym's selfie camera and preview, the music panel, and the selfie, music
// and sprint buttons of the walking controls.
#include <string>

#include "gameplay/GamePlayScript.h"
#include "gameplay/PlayerScript.h"
#include "media/MusicPlayer.h"
#include "media/ScreenRecorder.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Transform.h"
#include "scenes/GymBuilder.h"
#include "scenes/WorldBuilder.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

// The selfie camera is held at arm's length in front of the player's face,
// looking back at the player; the phone is in the right hand.
constexpr glm::vec3 kSelfieCameraSpot{0.25f, 1.65f, 0.9f};
// An offset from the player's origin. It is purely vertical, so it holds whichever way the player
// is heading.
constexpr glm::vec3 kSelfieLookAt{0.0f, 1.5f, 0.0f};
constexpr glm::vec3 kPhoneSpot{0.3f, 1.45f, 0.45f};
constexpr glm::vec3 kPhoneSize{0.08f, 0.15f, 0.01f};
constexpr glm::vec3 kFlashSpot{0.3f, 1.55f, 0.47f};
constexpr glm::vec3 kFlashSize{0.03f, 0.03f, 0.01f};
constexpr float kSelfieFieldOfView = 70.0f;

constexpr glm::vec2 kPreviewSize{900, 600};
constexpr glm::vec2 kPreviewPicture{800, 450};  // 16:9, as the capture

// An absent object, or one without a Button, is passed over, so a canvas may leave out any of
// these controls. The handler joins the button's other listeners.
void OnClick(GameObject* buttonObject, std::function<void()> handler) {
    if (!buttonObject) return;
    if (auto* button = buttonObject->GetComponent<Button>()) button->onClick.AddListener(std::move(handler));
}

// Both props are the player's children, so they move with the player, and both start hidden.
// PlayerScript gets them only if it is already on the player when this runs.
void BuildPhone(Gym& gym) {
    GameObject& phone = Hidden(MakeBox(gym.player, "phone", kPhoneSpot, kPhoneSize, {0.1f, 0.1f, 0.12f, 1}));
    GameObject& light = Hidden(MakeBox(gym.player, "pointLight", kFlashSpot, kFlashSize, {1, 1, 0.95f, 1}));
    if (auto* player = gym.player.GetComponent<PlayerScript>()) {
        player->phone = &phone;
        player->pointLight = &light;
    }
}

// Camera and recorder share one object under the player. The recorder is returned because the
// preview has yet to give it the image it shows pictures in.
ScreenRecorder& BuildSelfieCamera(Gym& gym) {
    GameObject& object = gym.scene.CreateObject("selfieCamera", gym.player);
    object.transform().localPosition = kSelfieCameraSpot;
    // LookAt takes a point in the world, so the offset is added to the player's world position,
    // while the camera's own spot is local to the player.
    object.transform().LookAt(gym.player.transform().position() + kSelfieLookAt);
    auto& camera = object.AddComponent<Camera>();
    camera.fieldOfView = kSelfieFieldOfView;
    auto& recorder = object.AddComponent<ScreenRecorder>();
    recorder.format = ScreenRecorder::Format::PNG;  // the preview decodes PNG and JPEG only
    // Taken from the recorder so that the camera's target and the capture have one size; the
    // preview's picture area relies on their 16:9 shape.
    camera.targetSize = {recorder.captureWidth, recorder.captureHeight};
    gym.gamePlay.selfieCamera = &Hidden(object);
    gym.gamePlay.screenRecorder = &recorder;
    return recorder;
}

// Everything hangs from one full-screen, half-transparent layer, which darkens the game behind it.
// Showing or hiding that layer is enough to show or hide the picture and both buttons.
void BuildSelfiePreview(Gym& gym, ScreenRecorder& recorder) {
    GamePlayScript& gamePlay = gym.gamePlay;
    GameObject& layer = MakePanel(gym.overlay, "selfieImage", Place::Fill(), {0, 0, 0, 170}).gameObject();
    GameObject& panel = MakePanel(layer, "panel", Place::Centered({0, 0}, kPreviewSize), ui::kDialog).gameObject();
    // Centred 50 up in a panel 600 high, the picture runs from -175 to 275, which leaves 125
    // beneath it for the buttons.
    recorder.screenshotImage = &MakePanel(panel, "screenshotImage", Place::Centered({0, 50}, kPreviewPicture), {255, 255, 255, 255});
    MakeButton(panel, "DeleteSelfieButton", Place::At({0.5f, 0}, {-140, 20}, {240, 64}), "DELETE",
               [&gamePlay] { gamePlay.DeleteSelfieButton(); }, ui::kButtonAlt);
    MakeButton(panel, "SaveSelfieButton", Place::At({0.5f, 0}, {140, 20}, {240, 64}), "KEEP",
               [&gamePlay] { gamePlay.SaveSelfieButton(); });
    gamePlay.selfieImage = &Hidden(layer);
}

// Where the player picks the music (a browser): files, or a whole folder, under the panel.
void BuildMusicPicks(GameObject& panel, MusicPlayer& player) {
    // Anchored to the panel's bottom edge and hung by the button's own top edge, 8 below it. At
    // -96 and 96, buttons 184 wide leave a gap of 8 between them.
    const auto under = [](float x) { return Place{{0.5f, 0}, {0.5f, 0}, {x, -8}, {184, 56}, {0.5f, 1}}; };
    MakeButton(panel, "PickMusicFiles", under(-96), "PICK MP3", [&player] { player.PickMusic(false); }, ui::kButtonAlt, 24);
    MakeButton(panel, "PickMusicFolder", under(96), "PICK FOLDER", [&player] { player.PickMusic(true); }, ui::kButtonAlt, 24);
}

// The panel is the scene's placeholder "musicPlayer"; its source starts switched
// off and the music button switches it on.
void BuildMusicPanel(Gym& gym) {
    // The placeholder must already be in the gameplay controller, as it is used here at once.
    GameObject& panel = *gym.gamePlay.musicPlayer;
    auto& source = panel.AddComponent<AudioSource>();
    source.bus = AudioBus::Music;
    source.setEnabled(false);
    // The buttons below hold this component by reference; it lives on the panel that is their
    // parent.
    auto& player = panel.AddComponent<MusicPlayer>();
    player.songAudioSource = &source;
    player.text = &MakeLabel(panel, "text", Place::At({0.5f, 1}, {0, -8}, {340, 44}), "", 26);
    // Under "No sound": where the search looked, and what it leaves out.
    player.emptyNote = &MakeLabel(panel, "emptyNote", Place::At({0.5f, 1}, {0, -54}, {340, 64}), "", 20);
    // Hides the note's whole object, not just its text, so showing it again means activating the
    // object.
    Hidden(player.emptyNote->gameObject());
    MakeButton(panel, "PreviousSong", Place::At({0.5f, 0}, {-130, 20}, {100, 76}), "|<", [&player] { player.PreviousSong(); });
    // Play and pause take the same place and size, so only one of them should be shown at a time.
    // Play is the one that starts visible.
    player.PlayButton =
        &MakeButton(panel, "PlayButton", Place::At({0.5f, 0}, {0, 20}, {120, 76}), ">", [&player] { player.PlaySong(); })
             .gameObject();
    player.pauseButton = &Hidden(
        MakeButton(panel, "pauseButton", Place::At({0.5f, 0}, {0, 20}, {120, 76}), "II", [&player] { player.PauseSong(); })
            .gameObject());
    MakeButton(panel, "NextSong", Place::At({0.5f, 0}, {130, 20}, {100, 76}), ">|", [&player] { player.NextSong(); });
    // The pick buttons are made only where the platform's file access offers picking music;
    // elsewhere the panel goes without them.
    if (gym.scene.engine().app().files().picksMusic()) BuildMusicPicks(panel, player);
    gym.gamePlay.musicPlayerScript = &player;
}

void BindWalkingButtons(GamePlayScript& gamePlay) {
    OnClick(gamePlay.selfieButton, [&gamePlay] { gamePlay.SelfieButtonOnClick(); });
    OnClick(gamePlay.musicButton, [&gamePlay] { gamePlay.MusicButtonOnClick(); });
    OnClick(gamePlay.musicOffButton, [&gamePlay] { gamePlay.MusicButtonOffClick(); });
    // Sprinting lasts as long as the button is held, so it listens for press and release instead
    // of a click. Both the object and its Button may be absent.
    if (auto* sprint = gamePlay.sprintButton ? gamePlay.sprintButton->GetComponent<Button>() : nullptr) {
        sprint->onPointerDown.AddListener([&gamePlay] { gamePlay.SprintButtonDown(); });
        sprint->onPointerUp.AddListener([&gamePlay] { gamePlay.SprintButtonUp(); });
    }
}

}  // namespace

// Needs the walking controls' buttons and the music placeholder in the gameplay controller, and
// PlayerScript on the player, before it is called. The selfie camera comes before the preview,
// which writes its image into the recorder.
void BuildGymMedia(Gym& gym) {
    BuildPhone(gym);
    ScreenRecorder& recorder = BuildSelfieCamera(gym);
    BuildSelfiePreview(gym, recorder);
    BuildMusicPanel(gym);
    BindWalkingButtons(gym.gamePlay);
}

}  // namespace kw
