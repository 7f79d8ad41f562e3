// The gym owner's story dialog and the member intake form, the navigation aid's
// marker and arrow, and the follow camera behind the player.
#include <memory>
#include <string>

#include "gameplay/AidClearance.h"
#include "gameplay/CameraSmoothFollow.h"
#include "gameplay/CameraWallGuard.h"
#include "gameplay/FollowCameraSnap.h"
#include "gameplay/StationCameraAnchor.h"
#include "gameplay/GamePlayScript.h"
#include "gameplay/IntelligentDistanceCalculator.h"
#include "gameplay/WalkMeThere.h"
#include "localization/LocalizationText.h"
#include "localization/Phrase.h"
#include "media/SoundManagerScript.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Picture.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/ThirdPersonController.h"
#include "scenes/GymBuilder.h"
#include "scenes/HudIcons.h"
#include "state/PlayerSettings.h"
#include "state/PrefKeys.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {

// The follow camera: a few steps behind and above the player's shoulders,
// turning in after the player within a tenth of a second or so: steering at
// full turn, the camera trails the runner's heading by about 15 degrees.
constexpr glm::vec3 kFollowPoint{0, 1.2f, 0};  // on the player, what the camera looks at
constexpr float kFollowDistance = 4.0f;
constexpr float kFollowHeight = 1.3f;  // above the follow point: 2.5 m above the floor
constexpr float kFollowRotationDamping = 10.0f;
constexpr float kFollowHeightDamping = 2.0f;

// Seconds between two letters of the story, after the frame each letter
// waits: at 60 frames a second a letter every 0.05 s, quick enough that a
// reader never waits for the text, slow enough to be seen typing.
constexpr float kLetterPause = 0.03f;

constexpr Color32 kMarkerColor{255, 196, 0, 255};
constexpr Color32 kArrowBack{0, 0, 0, 110};

struct Page {
    const char* english;
    const char* chinese;
};

// The gym owner welcomes the new member. The first page is the one the dialog
// opens on; the other three follow on the next button.
constexpr Page kPages[] = {
    {"Hey there, welcome to Kettlewick Gym! I'm Marta, I run this place. Come on in, don't be shy.",
     "嘿，欢迎来到壶铃健身房！我是玛尔塔，这里由我经营。快进来，别害羞。"},
    {"Twenty years ago I lifted my first kettlebell in a garage. Now look at all this iron, and every piece has a story.",
     "二十年前，我在车库里举起了人生第一个壶铃。看看现在这些器械，每一件都有它的故事。"},
    {"Here we train hard and we train smart. Tap steady, keep your form, and the reps will come.",
     "在这里，我们努力训练，也聪明训练。稳定地点击，保持动作标准，次数自然就上来了。"},
    {"Before your first workout, fill in the member form so I can plan your training. Let's get you started!",
     "第一次训练前，请先填写会员表格，方便我为你安排训练。我们开始吧！"},
};

const char* InLanguage(const Page& page, const std::string& lang) { return lang == "zh" ? page.chinese : page.english; }

GameObject& Child(GameObject& parent, const char* name) { return parent.transform().Find(name)->gameObject(); }

void PlayClick(const GamePlayScript& gamePlay) {
    if (gamePlay.soundManager_Script) gamePlay.soundManager_Script->PlayAudioClip("buttonClick");
}

void BuildStory(Gym& gym) {
    GamePlayScript& gamePlay = gym.gamePlay;
    const std::string lang = gym.scene.engine().prefs().GetString(PrefKeys::lang);
    gamePlay.storyText->text = InLanguage(kPages[0], lang);
    gamePlay.letterPause = kLetterPause;
    gamePlay.story_Img2Text = kPages[1].english;
    gamePlay.story_Img3Text = kPages[2].english;
    gamePlay.story_Img4Text = kPages[3].english;
    gamePlay.story_Img2Text_ZH = kPages[1].chinese;
    gamePlay.story_Img3Text_ZH = kPages[2].chinese;
    gamePlay.story_Img4Text_ZH = kPages[3].chinese;

    // The text keeps clear of the next button along the panel's bottom.
    if (auto* text = gamePlay.storyText->gameObject().GetComponent<RectTransform>()) {
        text->sizeDelta = {-60, -130};
        text->setAnchoredPosition({0, 35});
    }
    GameObject& panel = Child(*gamePlay.story_Dailoug, "panel");
    MakeButton(panel, "Story_Img_NextButton", Place::At({1, 0}, {-24, 20}, {200, 64}), "NEXT",
               [&gamePlay] { gamePlay.Story_Img_NextButton(); });

    // No handler shows the form: this button does, and gives way to it.
    gamePlay.Playbt->GetComponent<Button>()->onClick.AddListener([&gamePlay] {
        PlayClick(gamePlay);
        gamePlay.userInputPannel->SetActive(true);
        gamePlay.Playbt->SetActive(false);
    });
}

void BuildIntakeForm(GamePlayScript& gamePlay) {
    GameObject& form = *gamePlay.userInputPannel;
    // After the five children the handler reaches by position.
    GameObject& errorLine = form.transform().GetChild(4)->gameObject();
    errorLine.GetComponent<Text>()->text = "Name: letters, ' and . only. Weight, height, age: numbers.";
    MakeButton(form, "UserInputPannelSkipButton", Place::At({0.5f, 0}, {-130, 30}, {220, 72}), "SKIP",
               [&gamePlay] { gamePlay.UserInputPannelSkipButton(); }, ui::kButtonAlt);
    MakeButton(form, "UserInputPannelOkButton", Place::At({0.5f, 0}, {130, 30}, {220, 72}), "OK",
               [&gamePlay] { gamePlay.UserInputPannelOkButton(); });
}

// An arrow pointing up, white on clear, for the arrow widget to turn.
std::shared_ptr<const Picture> ArrowPicture() {
    constexpr int kSize = 48;
    auto picture = std::make_shared<Picture>();
    picture->width = kSize;
    picture->height = kSize;
    picture->channels = 4;
    picture->pixels.assign(static_cast<std::size_t>(kSize * kSize * 4), 0);
    const int half = kSize / 2;
    for (int y = 0; y < kSize; ++y) {  // rows from the bottom up
        // The head over the top half narrows to the tip; the shaft below is a third as wide.
        const int reach = y >= half ? (kSize - 1 - y) : kSize / 6;
        for (int x = half - reach; x < half + reach; ++x) {
            std::uint8_t* p = picture->pixels.data() + static_cast<std::size_t>((y * kSize + x) * 4);
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    return picture;
}

// Under the aid, until the player has walked with it once: how to.
// On a dimmed strip, so it reads over the floor's lines and the bright walls.
void WalkHint(GameObject& aidWidget, float below) {
    GameObject& strip = MakePanel(aidWidget, "walkHint", {{0.5f, 0}, {0.5f, 0}, {0, below}, {390, 32}, {0.5f, 1}},
                                  kArrowBack).gameObject();
    Text& hint = MakeLabel(strip, "text", Place::Fill(), Phrase(aidWidget.scene().engine(), "walk_hint"), 20);
    hint.gameObject().AddComponent<LocalizationText>().key = "walk_hint";
}

IntelligentDistanceCalculator& BuildNavigationAid(Gym& gym) {
    GamePlayScript& gamePlay = gym.gamePlay;
    auto& aid = gym.scene.CreateObject("playerIntelligentDistanceCalculator").AddComponent<IntelligentDistanceCalculator>();
    gamePlay.playerIntelligentDistanceCalculator = &aid;

    // The marker floats over the destination: anchored to the overlay's
    // bottom-left corner, which screen points are measured from.
    GameObject& marker = *gamePlay.DestinationImage;
    auto* markerRect = marker.GetComponent<RectTransform>();
    markerRect->anchorMin = markerRect->anchorMax = {0, 0};
    markerRect->pivot = {0.5f, 0.5f};
    aid.destinatonImage = marker.GetComponent<Image>();
    aid.destinatonImage->color = kMarkerColor;
    aid.destinatonImage->sprite.picture = MapPinPicture();
    aid.distanceOnDestination_Text = &MakeLabel(marker, "distanceOnDestination_Text",
                                                {{0.5f, 1}, {0.5f, 1}, {0, 4}, {160, 36}, {0.5f, 0}}, " ", 26);
    WalkHint(marker, -4);

    GameObject& arrow = *gamePlay.arrowImage;
    aid.arrowImage = arrow.GetComponent<Image>();
    aid.arrowImage->color = kArrowBack;
    Image& graphic = MakePanel(arrow, "arrow2D_Object", Place::Fill(8), ui::kTextLight);
    graphic.sprite.picture = ArrowPicture();
    aid.arrow2D_Object = &graphic.gameObject();
    aid.distanceWithArrow_Text = &MakeLabel(arrow, "distanceWithArrow_Text",
                                            {{0.5f, 0}, {0.5f, 0}, {0, -4}, {160, 36}, {0.5f, 1}}, "", 26);
    WalkHint(arrow, -44);
    return aid;
}

void BuildFollowCamera(Gym& gym, IntelligentDistanceCalculator& aid) {
    Transform* camera = gym.player.GetComponent<ThirdPersonController>()->cameraTransform;
    aid.playerCamera = camera;
    GameObject& followPoint = gym.scene.CreateObject("target", gym.player);  // the follow camera's field
    followPoint.transform().localPosition = kFollowPoint;
    auto& snap = camera->gameObject().AddComponent<FollowCameraSnap>();
    auto& follow = camera->gameObject().AddComponent<CameraSmoothFollow>();
    snap.follow = &follow;
    follow.target = &followPoint.transform();
    follow.distance = kFollowDistance;
    follow.height = kFollowHeight;
    follow.rotationDamping = kFollowRotationDamping;
    follow.heightDamping = kFollowHeightDamping;
    follow.keepHeading = PlayerSettings::Load(gym.scene.engine().prefs()).reducedMotion;
    auto& guard = camera->gameObject().AddComponent<CameraWallGuard>();
    guard.target = follow.target;
    guard.roomMin = {-kGymHalfWidth, 0, -kGymHalfDepth};
    guard.roomMax = {kGymHalfWidth, kGymWallHeight, kGymHalfDepth};
    auto& anchor = gym.player.AddComponent<StationCameraAnchor>();
    anchor.anchor = &followPoint.transform();
    anchor.walkingPoint = kFollowPoint;
}

// "Walk me there", led by the aid: its pin and the pin's distance start it too.
void BuildWalkMeThere(Gym& gym, IntelligentDistanceCalculator& aid) {
    auto& walk = gym.player.AddComponent<WalkMeThere>();
    walk.aid = &aid;
    walk.walker = gym.player.GetComponent<ThirdPersonInput>();
    walk.floorMin = {-kGymHalfWidth, -kGymHalfDepth};
    walk.floorMax = {kGymHalfWidth, kGymHalfDepth};
    walk.pressAreas = {gym.gamePlay.DestinationImage, gym.gamePlay.arrowImage};
    for (GameObject* widget : walk.pressAreas)
        if (Transform* hint = widget->transform().Find("walkHint")) walk.hints.push_back(&hint->gameObject());
}

// After the aid and the camera, so it moves what they placed this frame.
void BuildAidClearance(Gym& gym, IntelligentDistanceCalculator& aid) {
    auto& clearance = aid.gameObject().AddComponent<AidClearance>();
    clearance.aid = &aid;
    clearance.runner = &gym.player.transform();
    if (GameObject* bar = gym.scene.Find("topBar")) clearance.keepClearOf.push_back(bar);
    // The music panel while it is open: it is drawn over the aid.
    if (gym.gamePlay.musicPlayer) clearance.keepClearOf.push_back(gym.gamePlay.musicPlayer);
}

}  // namespace

void BuildGymStory(Gym& gym) {
    BuildStory(gym);
    BuildIntakeForm(gym.gamePlay);
    IntelligentDistanceCalculator& aid = BuildNavigationAid(gym);
    BuildFollowCamera(gym, aid);
    BuildWalkMeThere(gym, aid);
    BuildAidClearance(gym, aid);
}

}  // namespace kw
