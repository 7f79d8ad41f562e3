// The language button in the main menu's settings switches every bound label at once and
// back, and leaves the labels the game writes itself alone.
#include <string>

#include "GameFixture.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

class LanguageButtonTest : public GameTest {};

struct Label {
    const char* path;
    const char* chinese;
    const char* english;
};

constexpr Label kMenuLabels[] = {
    {"PlayButton_OnClick/Text", "开始", "PLAY"},
    {"Setting_Button_Onclick/Text", "设置", "Settings"},
    {"menuColumn/subtitle", "健身馆", "Workout gym"},
    {"ShopButton/Text", "角色", "Characters"},
    {"GalleryButton/Text", "相册", "Gallery"},
    {"SettingPannel/window/title", "设置", "Settings"},
};

TEST_F(LanguageButtonTest, PressingItSwitchesEveryBoundLabelAndPressingAgainGoesBack) {
    // Channel and preferences are set before the scene loads: "hw" is the channel that shows the
    // button, and the saved "zh" fixes which side the first press starts from.
    Host("hw");
    SetPref(PrefKeys::lang, "zh");
    SetPref(PrefKeys::cash, 1000);
    LoadScene("MainMenu");
    ASSERT_TRUE(Click("Setting_Button_Onclick"));
    for (const Label& label : kMenuLabels) EXPECT_EQ(Text(label.path), label.chinese) << label.path;
    // The amount is part of this label, so it is checked apart from kMenuLabels: 1000 reads
    // "1000金币" here and "1000$" after the first press.
    EXPECT_EQ(Text("mainMenu_UI/cashBadge/cashText"), "1000金币");

    ASSERT_TRUE(Click("LangButton"));
    // Checks the stored choice as well as the labels, so that a switch which changed the screen
    // without saving would fail.
    EXPECT_EQ(engine().prefs().GetString(PrefKeys::lang), "en");
    for (const Label& label : kMenuLabels) EXPECT_EQ(Text(label.path), label.english) << label.path;
    EXPECT_EQ(Text("mainMenu_UI/cashBadge/cashText"), "1000$") << "the cash follows the language too";

    ASSERT_TRUE(Click("LangButton"));
    EXPECT_EQ(engine().prefs().GetString(PrefKeys::lang), "zh");
    for (const Label& label : kMenuLabels) EXPECT_EQ(Text(label.path), label.chinese) << label.path;
}

TEST_F(LanguageButtonTest, ShowsOnlyOnTheChannelThatOffersTheChoice) {
    for (const std::string channel : {"hw", "overseas", "none"}) {
        Host(channel);
        LoadScene("MainMenu");
        // Opened on every channel alike, so a closed settings panel cannot be what hides the
        // button on "overseas" and "none".
        ASSERT_TRUE(Click("Setting_Button_Onclick"));
        EXPECT_EQ(Active("LangButton"), channel == "hw") << channel;
    }
}

}  // namespace
}  // namespace kw::testing
