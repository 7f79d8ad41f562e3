/*
 * Checks the main menu from its first launch to quitting: the default values it saves, which of
 * its screens show, the sound switches, the figure slider and the buttons that open web pages.
 * Each test loads the scene, most after setting preferences or static flags, since the menu picks
 * its opening view while loading. Showing sums up the visible screens in one View, so a single
 * comparison also catches a screen left open by mistake. The sound setting and the request to open
 * on level selection live in GameConstants, outside the scene, and so carry over from one load to
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "MenusTestSupport.h"
#include "menus/GameUtilities.h"
#include "menus/MainMenuScript.h"
#include "engine/AudioSource.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

class MainMenu : public GameTest {
protected:
    // A press and release at the middle of the widget, as a finger does, read in the next frame.
    void Tap(std::string_view nameOrPath) {
        GameObject* object = Find(nameOrPath);
        ASSERT_NE(object, nullptr) << nameOrPath;
        const auto rect = ScreenRectOf(*object, engine().screenSize());
        ASSERT_TRUE(rect) << nameOrPath;
        // Press and release are queued together, so the one frame that follows has to handle both,
        // in this order.
        engine().input().QueuePointer({PointerEvent::Kind::Down, 0, rect->center()});
        engine().input().QueuePointer({PointerEvent::Kind::Up, 0, rect->center()});
        Frames(1);
    }
    // Gives null when the object or its source is missing.
    AudioSource* Source(std::string_view objectName) {
        GameObject* object = Find(objectName);
        return object ? object->GetComponent<AudioSource>() : nullptr;
    }
    // Which of the two switched sources a listener hears now.
    bool MenuSourcesAudible() {
        // True when either source is heard, so a false result means that both are silent. Both
        // objects must be in the loaded scene.
        return Source(MainMenuScript::kMenuSourceName)->audible() || Source("soundManager_Script")->audible();
    }
    static size_t CountOf(const std::vector<std::string>& clips, const std::string& clip) {
        return static_cast<size_t>(std::count(clips.begin(), clips.end(), clip));
    }
    // The views: which of the scene's screens show.
    struct View {
        // Views are filled by position, so a change of this order must be made in Showing,
        // kMainView and the tests' own lists too.
        bool objects, buttons, exitDialog, settings, levelSelection;
        friend bool operator==(const View&, const View&) = default;
    };
    View Showing() {
        return {Active("MainMenu_Objects"), Active("mainMenu_UI"), Active("exit_Dialog"), Active("SettingPannel"),
                Active("levelSelection_UI")};
    }
    static constexpr View kMainView{true, true, false, false, false};
};

TEST_F(MainMenu, FirstLaunchWritesTheDefaultsInOrderAndShowsTheCash) {
    using Value = Preferences::Value;
    const std::vector<std::pair<std::string, Value>> expected = {
        {"xplevel", 500}, {"cash", 1000}, {"unlocklevel", 1}, {"steeringmode", std::string("wheel")}, {"initialvalue", 1}};
    // The store keeps no record of write order: the order is the one the step writes from.
    const auto written = MainMenuScript::FirstRunValues();
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(written[i].first, expected[i].first) << "write " << i;
        EXPECT_EQ(written[i].second, expected[i].second) << "write " << i;
    }

    SetPref(PrefKeys::lang, std::string("en"));
    LoadScene("MainMenu");
    const auto& stored = engine().prefs().values();
    // The loop looks at the stored values themselves, so a default that was listed but never saved
    // fails here.
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(stored.count(key)) << key;
        EXPECT_EQ(stored.at(key), value) << key;
    }
    EXPECT_EQ(Text("mainMenu_UI/cashText"), "1000$");
}

TEST_F(MainMenu, ALaterLaunchWritesNothingEvenWhenValuesWereRemoved) {
    SetPref(PrefKeys::lang, std::string("en"));
    LoadScene("MainMenu");
    // The mark "initialvalue" stays in place, so the next load counts as a later launch even
    // though two defaults are gone.
    engine().prefs().DeleteKey(PrefKeys::cash);
    engine().prefs().DeleteKey(PrefKeys::unlocklevel);
    SetPref(PrefKeys::xplevel, 1234);
    const auto before = engine().prefs().values();

    LoadScene("MainMenu");
    // Comparing the whole store shows both that the removed keys did not return and that 1234 was
    // not reset to 500.
    EXPECT_EQ(engine().prefs().values(), before);
    // With no saved cash the label reads the amount as 0.
    EXPECT_EQ(Text("mainMenu_UI/cashText"), "0$");
}

TEST_F(MainMenu, TheCashLabelFollowsTheSavedCashEveryFrame) {
    SetPref(PrefKeys::lang, std::string("en"));
    LoadScene("MainMenu");
    SetPref(PrefKeys::cash, 4321);
    // Nothing tells the menu of the change, so the label must read the saved cash again within
    // this one frame.
    Frames(1);
    EXPECT_EQ(Text("mainMenu_UI/cashText"), "4321$");
}

TEST_F(MainMenu, OpensOnTheMainViewAndReportsStateOne) {
    FakeHost& host = Host();
    LoadScene("MainMenu");
    EXPECT_EQ(Showing(), kMainView);
    EXPECT_EQ(StateReports(host.calls()), States({"1"}));
}

TEST_F(MainMenu, OpensStraightOnLevelSelectionWhenAskedAndReportsOnlyItsState) {
    FakeHost& host = Host();
    // Must be set before the load, which is when the menu reads it.
    GameConstants::goingToLevelSelection = true;
    LoadScene("MainMenu");
    EXPECT_EQ(Showing(), (View{false, false, false, false, true}));
    // The request is used up by the load that honours it, so the next load opens on the main view
    // again.
    EXPECT_FALSE(GameConstants::goingToLevelSelection);
    EXPECT_EQ(StateReports(host.calls()), States({"2"}));
}

TEST_F(MainMenu, SoundSwitchedOffStaysSilentOnReturnAndSwitchingOnStartsBothSources) {
    LoadScene("MainMenu");
    // Taking the sounds here also empties the record, so later readings start from this point.
    const auto opening = Heard(NewSounds());
    EXPECT_EQ(CountOf(opening, "menuWelcome"), 1u);
    EXPECT_EQ(CountOf(opening, "mainmenu"), 1u);

    ASSERT_TRUE(Click("Setting_Button_Onclick"));
    // Tapped through the input queue rather than clicked by name, so the switch goes through the
    // same path as a finger.
    Tap("SoundDisableToggle");
    EXPECT_FALSE(GameConstants::isSound);
    EXPECT_FALSE(MenuSourcesAudible());

    NewSounds();
    // The setting must outlive the scene: a reload would otherwise start the welcome and the music
    // again, as the first load did.
    LoadScene("MainMenu");
    ASSERT_TRUE(Click("PlayButton_OnClick"));
    ASSERT_TRUE(Click("levelPanel/closeBtn"));
    ASSERT_TRUE(Click("BackButton_OnClick"));
    EXPECT_EQ(Heard(NewSounds()), std::vector<std::string>{}) << "nothing is heard with sound off";
    EXPECT_FALSE(MenuSourcesAudible());

    ASSERT_TRUE(Click("Setting_Button_Onclick"));
    Tap("SoundEnableToggle");
    EXPECT_TRUE(GameConstants::isSound);
    // Each clip must start exactly once; a count of two would mean that one switch started its
    // source twice.
    const auto switchedOn = Heard(NewSounds());
    EXPECT_EQ(CountOf(switchedOn, "menuWelcome"), 1u);
    EXPECT_EQ(CountOf(switchedOn, "mainmenu"), 1u);
    EXPECT_TRUE(Source(MainMenuScript::kMenuSourceName)->audible());
    EXPECT_TRUE(Source("soundManager_Script")->audible());
    // The two toggles are a pair, so switching one on must switch the other off.
    EXPECT_TRUE(Find("SoundEnableToggle")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(Find("SoundDisableToggle")->GetComponent<Toggle>()->isOn());
}

// A value above 0.9 shows OverSmartWoman, above 0.6 SmartWomanWoman, above 0.3 OkWoman, and above
// 0.1 fatWoman. The limits themselves belong to the lower figure: 0.3 still gives fatWoman and
// 0.31 gives OkWoman.
TEST_F(MainMenu, TheFigureSliderShowsOneFigurePerStrictThreshold) {
    LoadScene("MainMenu");
    Slider* slider = Find("womanScrollbar")->GetComponent<Slider>();
    // The hat and the first figure must show at the start, or the checks below could pass without
    // the slider having done anything.
    ASSERT_TRUE(Active("hat"));
    ASSERT_TRUE(Active("fatWoman"));

    struct Step {
        float value;
        const char* shown;
    };
    // In order: each step starts from where the one before left the figures.
    const Step steps[] = {
        {0.05f, "fatWoman"},  // at or below 0.1 nothing changes but the hat
        {0.5f, "OkWoman"},    {0.05f, "OkWoman"},         {0.3f, "fatWoman"},        {0.31f, "OkWoman"},
        {0.6f, "OkWoman"},    {0.61f, "SmartWomanWoman"}, {0.9f, "SmartWomanWoman"}, {0.95f, "OverSmartWoman"},
    };
    // The value 0.05 comes twice on purpose: it leaves fatWoman at first but OkWoman after 0.5,
    // which shows that low values keep the figure instead of choosing one.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        slider->setValue(step.value);
        EXPECT_FALSE(Active("hat"));
        for (const char* figure : {"fatWoman", "OkWoman", "SmartWomanWoman", "OverSmartWoman"})
            EXPECT_EQ(Active(figure), std::string(figure) == step.shown) << figure;
    }
}

TEST_F(MainMenu, TheBackKeyOpensTheExitDialogAndNoRestoresTheMainView) {
    LoadScene("MainMenu");
    engine().input().QueueKeyDown(Key::Escape);
    Frames(1);
    // Only queued here; without it the key would still count as held in the frames that follow.
    engine().input().QueueKeyUp(Key::Escape);
    // The button panel stays active under the dialog while the scene's objects are hidden, so only
    // being covered keeps Play from being clicked.
    EXPECT_EQ(Showing(), (View{false, true, true, false, false}));
    EXPECT_FALSE(Click("PlayButton_OnClick")) << "the dialog covers the buttons behind it";

    ASSERT_TRUE(Click("No_ExitButton_OnClick"));
    EXPECT_EQ(Showing(), kMainView);
    // Answering No must close the dialog without a request to quit; the request comes only after
    // Yes below.
    EXPECT_FALSE(engine().app().quitRequested());

    ASSERT_TRUE(Click("Exit_Button"));
    ASSERT_TRUE(Click("Yes_ExitButton_OnClick"));
    EXPECT_TRUE(engine().app().quitRequested());
    EXPECT_TRUE(engine().log().Contains("*** Application Quit ***"));
}

TEST_F(MainMenu, SettingsOpenAndCloseOverTheButtonPanel) {
    LoadScene("MainMenu");
    ASSERT_TRUE(Click("Setting_Button_Onclick"));
    // As with the exit dialog, the objects go and the button panel stays, and OK has to bring the
    // objects back.
    EXPECT_EQ(Showing(), (View{false, true, false, true, false}));
    ASSERT_TRUE(Click("SettingOK_Button_Onclick"));
    EXPECT_EQ(Showing(), kMainView);
}

TEST_F(MainMenu, StoreAndPrivacyButtonsOpenTheirPagesAndClick) {
    LoadScene("MainMenu");
    struct Case {
        const char* button;
        std::string address;  // empty: the layout's own address
    };
    const Case cases[] = {
        {"RateUsButton_OnClick", GameUtilities::RateUsUrl()},
        {"MoreAppsButton_OnClick", GameUtilities::MORE_APPS_URL()},
        {"PrivateUrl", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        NewSounds();
        // The list of opened pages grows over the whole test, so the count before the press shows
        // that each button adds exactly one.
        const size_t before = engine().app().openedUrls().size();
        ASSERT_TRUE(Click(c.button));
        ASSERT_EQ(engine().app().openedUrls().size(), before + 1);
        const std::string& opened = engine().app().openedUrls().back();
        // An address given in the case must match exactly. For the empty one only the start is
        // checked: rfind from position 0 can match nowhere but at the beginning.
        if (!c.address.empty()) EXPECT_EQ(opened, c.address);
        else EXPECT_EQ(opened.rfind("https://", 0), 0u) << opened;
        EXPECT_EQ(Heard(NewSounds()), std::vector<std::string>{"buttonClick"});
    }
}

}  // namespace
}  // namespace kw::testing
