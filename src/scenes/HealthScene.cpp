// The "health" scene: the launch notice, a healthy-play reminder in the
// player's language, with its age-rating line ("ov") for the channels that ask
// for one.
#include <string>
#include <utility>
#include <vector>

#include "host/BridgeSettings.h"
#include "overlay/Health.h"
#include "localization/Phrase.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/UiBuilder.h"

namespace kw {

namespace {
constexpr Color32 kBackdrop{250, 250, 246, 255};
constexpr Color32 kInk{40, 44, 52, 255};
constexpr Color32 kRating{160, 60, 40, 255};

// Writes the notice's texts in the language of the run, once the launch notice
// has set it from the channel (its Start comes before this one's).
class NoticeTexts : public Component {
public:
    std::vector<std::pair<Text*, std::string>> keys;

    void Start() override {
        for (auto& [label, key] : keys) label->text = Phrase(engine(), key);
    }
};
}  // namespace

void BuildHealthScene(Scene& scene) {
    EnsureBridge(scene.engine());

    GameObject& canvas = MakeCanvas(scene, "healthCanvas", 0);
    MakePanel(canvas, "background", Place::Fill(), kBackdrop);
    Image& notice = MakePanel(canvas, "health", Place::Fill(), kBackdrop);
    GameObject& shown = notice.gameObject();
    GameObject& ov = MakeGroup(shown, "ov", Place::At({0.5f, 0}, {0, 60}, {1180, 60}));
    std::vector<std::pair<Text*, std::string>> keys = {
        {&MakeLabel(shown, "noticeTitle", Place::Centered({0, 130}, {1180, 70}), "", 44, kInk), "health_title"},
        {&MakeLabel(shown, "noticeFirstLine", Place::Centered({0, 20}, {1180, 100}), "", 32, kInk), "health_first_line"},
        {&MakeLabel(shown, "noticeSecondLine", Place::Centered({0, -80}, {1180, 100}), "", 32, kInk), "health_second_line"},
        {&MakeLabel(ov, "ageRating", Place::Fill(), "", 28, kRating), "age_rating"},
    };

    scene.CreateObject("Health").AddComponent<Health>().health = &shown;
    scene.CreateObject("noticeTexts").AddComponent<NoticeTexts>().keys = std::move(keys);
}

}  // namespace kw
