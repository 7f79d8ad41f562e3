/*
 * Runs the localized widgets frame by frame over a small table and checks what they show. A press
 * on the language button changes the language held by LocalizationManager; on the next frame
 * LocalizationText and LocalizationImage write the matching text or picture into the Text or Image
 * on their own object. Tests therefore change something, run a frame and only then look.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/BridgeSettings.h"
#include "host/Constant.h"
#include "localization/ButtonMgr.h"
#include "localization/LocalizationImage.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationText.h"
#include "engine/Text.h"
#include "screen_fixture.h"
#include "state/PrefKeys.h"

namespace kw {
namespace {

// Each call makes a separate Picture, so the tests can tell sprites apart by pointer without any
// pixels.
Sprite Drawn() { return Sprite{.picture = std::make_shared<Picture>()}; }

// A screen with bound labels, a bound image and the language button, over a
// string table of our own.
class LocalizationWidgetsTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        BridgeSettings::UseChannel("hw");
        const auto assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "My");
        // The table is on disk before Make starts the engine, so the manager's first use finds it.
        std::ofstream(assets / "My" / "lang.txt", std::ios::binary)
            << "play=开始=Play\nnozh==Only English\nback=返回=Back";
        Make({.assetsDir = assets});
        ScreenTest::SetUp();
        EnsureBridge(e());
        canvas = &AddCanvas("canvas");
    }

    // The key is set after the component is added, and the text is expected only once a frame has
    // run.
    Text& Label(const std::string& key) {
        GameObject& object = AddWidget("label " + key, *canvas, {100, 100}, {200, 40});
        Text& text = object.AddComponent<Text>();
        object.AddComponent<LocalizationText>().key = key;
        return text;
    }
    GameObject& Publisher(const std::string& name, ButtonMgr::Kind kind) {
        int ignored = 0;
        Button& button = AddButton(name, *canvas, {600, 300}, {120, 60}, ignored);
        // The counter handed to AddButton is a local that dies on return, so no listener may keep
        // it. Clearing comes before ButtonMgr is added, so that nothing the component registers is
        // lost.
        button.onClick.RemoveAllListeners();
        button.gameObject().AddComponent<ButtonMgr>().kind = kind;
        return button.gameObject();
    }

    GameObject* canvas = nullptr;
    Sprite zh = Drawn(), en = Drawn(), other = Drawn();
};

TEST_F(LocalizationWidgetsTest, TheLanguageButtonSwitchesEveryLabelAndImageOnTheNextFrameAndBack) {
    e().prefs().SetString(PrefKeys::lang, "zh");
    Text& play = Label("play");
    Text& back = Label("back");
    GameObject& flag = AddWidget("flag", *canvas, {900, 500}, {64, 64});
    Image& image = flag.AddComponent<Image>();
    LocalizationImage& localized = flag.AddComponent<LocalizationImage>();
    localized.zh = zh;
    localized.en = en;
    Publisher("LangButton", ButtonMgr::Kind::LANG);
    Frames(1);
    ASSERT_EQ(play.text, "开始");
    ASSERT_EQ(image.sprite.picture, zh.picture);

    // The language starts as "zh", so the first press must give "en" and the second must bring
    // "zh" back.
    const struct { const char* lang; const char* play; const char* back; const Sprite& picture; } steps[] = {
        {"en", "Play", "Back", en},
        {"zh", "开始", "返回", zh},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.lang);
        ASSERT_TRUE(ClickButton(e(), "LangButton"));
        Frames(1);
        EXPECT_EQ(e().prefs().GetString(PrefKeys::lang), step.lang);
        EXPECT_EQ(LocalizationManager::GetInstance(e()).language, step.lang);
        EXPECT_EQ(play.text, step.play);
        EXPECT_EQ(back.text, step.back);
        EXPECT_EQ(image.sprite.picture, step.picture.picture);
        // The image's key follows the language code it last handled.
        EXPECT_EQ(localized.key, step.lang);
    }
}

TEST_F(LocalizationWidgetsTest, LabelsShowNothingForAMissingTextAndMendAnOverwrittenOne) {
    e().prefs().SetString(PrefKeys::lang, "zh");
    Text& unkeyed = Label(" ");
    Text& nozh = Label("nozh");
    Text& missing = Label("nosuchkey");
    // Stale text shows that a label without a text is cleared, not merely left alone.
    unkeyed.text = missing.text = "left over";
    Frames(1);
    EXPECT_EQ(unkeyed.text, "");
    EXPECT_EQ(nozh.text, "");
    EXPECT_EQ(missing.text, "");

    LocalizationManager::GetInstance(e()).setLang("en");
    // Written after the language change and before the frame, so the label has to replace it with
    // the English text.
    nozh.text = "scribbled";
    Frames(1);
    EXPECT_EQ(nozh.text, "Only English");

    // A key may change while the label is live; the next frame picks it up.
    missing.gameObject().GetComponent<LocalizationText>()->key = "back";
    Frames(1);
    EXPECT_EQ(missing.text, "Back");
}

TEST_F(LocalizationWidgetsTest, AnImageKeepsItsPictureForACodeOtherThanChineseAndEnglish) {
    e().prefs().SetString(PrefKeys::lang, "fr");
    GameObject& flag = AddWidget("flag", *canvas, {900, 500}, {64, 64});
    Image& image = flag.AddComponent<Image>();
    image.sprite = other;
    LocalizationImage& localized = flag.AddComponent<LocalizationImage>();
    localized.zh = zh;
    localized.en = en;
    Frames(1);
    EXPECT_EQ(image.sprite.picture, other.picture);
    // The code is recorded even though no picture belongs to it.
    EXPECT_EQ(localized.key, "fr");

    LocalizationManager::GetInstance(e()).setLang("en");
    Frames(1);
    EXPECT_EQ(image.sprite.picture, en.picture);
    // From "en" to an unknown code the English picture stays; the image does not go back to the
    // one it had at first.
    LocalizationManager::GetInstance(e()).setLang("xx");
    Frames(1);
    EXPECT_EQ(image.sprite.picture, en.picture);
}

TEST_F(LocalizationWidgetsTest, OnlyTheLanguageButtonOnTheHwChannelShows) {
    struct Case { ButtonMgr::Kind kind; const char* channel; bool testSwitch; bool shown; };
    const Case cases[] = {
        {ButtonMgr::Kind::LANG, "hw", false, true},
        {ButtonMgr::Kind::LANG, "oppo", false, false},
        {ButtonMgr::Kind::LANG, "overseas", false, false},
        {ButtonMgr::Kind::LANG, "hw", true, false},  // the test switch reports "none"
        {ButtonMgr::Kind::MOREGAME, "hw", false, false},
        {ButtonMgr::Kind::EXIT, "hw", false, false},
    };
    // The bridge already exists since SetUp, so each case changes its fields directly.
    Constant& bridge = *Constant::instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.kind) << " " << c.channel << " " << c.testSwitch);
        bridge.isTest = c.testSwitch;
        bridge.sChannel = c.channel;
        GameObject& button = Publisher("publisher", c.kind);
        // The button's visibility is looked at only after ButtonMgr has had a frame to settle it.
        Frames(1);
        EXPECT_EQ(button.activeSelf(), c.shown);
        e().Destroy(button);
        // Lets the destroyed button go before the next round adds another of the same name.
        Frames(1);
    }
}

TEST_F(LocalizationWidgetsTest, APublisherButtonOfAnotherKindDoesNothingWhenPressed) {
    e().prefs().SetString(PrefKeys::lang, "zh");
    GameObject& button = Publisher("MoreGames", ButtonMgr::Kind::MOREGAME);
    Frames(1);
    // The frame before has hidden this button, as it does for kinds other than LANG. It is shown
    // again by hand so that the press can land.
    button.SetActive(true);
    ASSERT_TRUE(ClickButton(e(), "MoreGames"));
    Frames(1);
    EXPECT_EQ(e().prefs().GetString(PrefKeys::lang), "zh");
}

}  // namespace
}  // namespace kw
