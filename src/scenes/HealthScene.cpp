// The "health" scene: the launch notice, a healthy-play reminder in Chinese and
// English, with its age-rating line ("ov") for the channels that ask for one.
#include "host/BridgeSettings.h"
#include "host/Health.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {
constexpr Color32 kBackdrop{250, 250, 246, 255};
constexpr Color32 kInk{40, 44, 52, 255};
constexpr Color32 kRating{160, 60, 40, 255};

constexpr char kNoticeZh[] =
    "健康游戏忠告\n抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
    "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";
constexpr char kNoticeEn[] =
    "Play in moderation and take a break every hour. Too much play harms your health;\n"
    "plan your time and enjoy a healthy life.";
constexpr char kAgeRating[] = "本游戏适合12岁以上用户 · Suitable for ages 12 and up";
}  // namespace

void BuildHealthScene(Scene& scene) {
    // The bridge is ensured before any object of the scene exists, the Health component included.
    EnsureBridge(scene.engine());

    GameObject& canvas = MakeCanvas(scene, "healthCanvas", 0);
    MakePanel(canvas, "background", Place::Fill(), kBackdrop);
    // A second full-screen panel in the backdrop's colour, parent of every text. Switching this
    // one object off takes both notices and the rating line with it and leaves the plain
    // background.
    Image& notice = MakePanel(canvas, "health", Place::Fill(), kBackdrop);
    GameObject& shown = notice.gameObject();
    MakeLabel(shown, "noticeZh", Place::Centered({0, 90}, {1180, 220}), kNoticeZh, 36, kInk);
    MakeLabel(shown, "noticeEn", Place::Centered({0, -80}, {1180, 120}), kNoticeEn, 26, kInk);
    // The rating line has a group of its own, so it can be switched without touching the notices.
    GameObject& ov = MakeGroup(shown, "ov", Place::At({0.5f, 0}, {0, 60}, {1180, 60}));
    MakeLabel(ov, "ageRating", Place::Fill(), kAgeRating, 28, kRating);

    // Health sits on an object outside the canvas, so hiding the notice does not deactivate the
    // component.
    scene.CreateObject("Health").AddComponent<Health>().health = &shown;
}

}  // namespace kw
