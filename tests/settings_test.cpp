// The player's own settings: changed in the settings window, saved under their
// own keys, applied at once, read back by a new run, and carried out where they
// act (the engine's audio levels and text scale, the gym's thumb controls).
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/Image.h"
#include "engine/KeyShortcut.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "state/PlayerSettings.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

class Settings : public GameTest {
protected:
    // Both preferences are written before the scene loads, so the menu starts with them already in
    // place. The assertion leaves only this helper when it fails; the calling test goes on.
    void OpenSettings() {
        SetPref(PrefKeys::PlayerInfo, 1);
        SetPref(PrefKeys::initialvalue, 1);
        LoadScene("MainMenu");
        ASSERT_TRUE(Click("Setting_Button_Onclick"));
    }
    // The object must be in the loaded scene and carry a slider, since neither lookup is checked.
    Slider& SliderOf(const char* name) { return *Find(name)->GetComponent<Slider>(); }
    // The first key of a control's shortcut, the arrow.
    Key FirstKeyOf(const char* name) {
        const auto* shortcut = Find(name)->GetComponent<KeyShortcut>();
        // A missing shortcut and an empty key list both give Key::Unknown, so a comparison with an
        // arrow fails as an ordinary expectation.
        return shortcut && !shortcut->keys.empty() ? shortcut->keys.front() : Key::Unknown;
    }
    float CentreX(const char* name) {
        // The centre is halfway between the left and right edges on the screen: edges at 100 and
        // 300 give 200. Without a rectangle the result is -1.
        const auto rect = ScreenRectOf(*Find(name), engine().screenSize());
        return rect ? (rect->min.x + rect->max.x) / 2 : -1;
    }
};

TEST_F(Settings, EachChangeIsSavedAppliedAtOnceAndReadBackByTheNextRun) {
    OpenSettings();
    // The sliders count from 0 to 100 and the engine's levels from 0 to 1, so 40 becomes 0.4 and
    // 75 becomes 0.75.
    SliderOf("musicVolume_Slider").setValue(40);
    SliderOf("effectsVolume_Slider").setValue(75);
    EXPECT_EQ(Text("musicVolume_SliderFigure"), "40");
    EXPECT_FLOAT_EQ(engine().audioLevels().music, 0.4f);
    EXPECT_FLOAT_EQ(engine().audio().levels().effects, 0.75f) << "the device has the level";

    // The labels follow the language; the tests' runs start in Chinese.
    EXPECT_EQ(Text("TextSize_Button_Onclick"), "文字大小：100%");
    // Each click moves one step through 100, 125 and 150, so two clicks from 100 reach 150.
    ASSERT_TRUE(Click("TextSize_Button_Onclick"));
    ASSERT_TRUE(Click("TextSize_Button_Onclick"));
    EXPECT_FLOAT_EQ(engine().textScale(), 1.5f);
    EXPECT_EQ(Text("TextSize_Button_Onclick"), "文字大小：150%");
    ASSERT_TRUE(Click("JoystickSide_Button_Onclick"));
    EXPECT_EQ(Text("JoystickSide_Button_Onclick"), "摇杆：右边");
    Find("reducedMotion_Toggle")->GetComponent<Toggle>()->setIsOn(true);
    EXPECT_EQ(IntPref(PrefKeys::movealong), 0) << "tap mode until the player asks";
    Find("moveAlong_Toggle")->GetComponent<Toggle>()->setIsOn(true);
    Frames(1);

    EXPECT_EQ(IntPref(PrefKeys::musicvolume), 40);
    EXPECT_EQ(IntPref(PrefKeys::effectsvolume), 75);
    EXPECT_EQ(IntPref(PrefKeys::textsize), 150);
    EXPECT_EQ(engine().prefs().GetString(PrefKeys::joystickside), "right");
    EXPECT_EQ(IntPref(PrefKeys::reducedmotion), 1);
    EXPECT_EQ(IntPref(PrefKeys::movealong), 1);

    // The third click wraps from 150 to 100 and the fourth goes on to 125, which is the 1.25 the
    // next engine must start with. The last size therefore differs from the default.
    ASSERT_TRUE(Click("TextSize_Button_Onclick"));
    EXPECT_FLOAT_EQ(engine().textScale(), 1.0f) << "past the largest size comes the smallest";
    ASSERT_TRUE(Click("TextSize_Button_Onclick"));
    // The second engine shares only the data directory with the first, so the preferences must be
    // on disk before it is built.
    ASSERT_TRUE(engine().prefs().Save());

    Engine next(EngineConfig{.dataDir = dataDir()});
    RegisterGameScenes(next);
    StartAtScene(next, "MainMenu");
    HeadlessDriver(next).Frames(1);
    EXPECT_FLOAT_EQ(next.textScale(), 1.25f);
    EXPECT_FLOAT_EQ(next.audio().levels().music, 0.4f);
    EXPECT_FLOAT_EQ(next.Find("musicVolume_Slider")->GetComponent<Slider>()->value(), 40);
    // The fill is checked apart from the slider's value, because a restored value of 40 must also
    // be drawn as 40 / 100 = 0.4 of the bar.
    EXPECT_FLOAT_EQ(next.Find("musicVolume_Slider")->transform().Find("Fill")->gameObject().GetComponent<Image>()->fillAmount(), 0.4f)
        << "the bar shows the saved volume";
    EXPECT_TRUE(next.Find("reducedMotion_Toggle")->GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(next.Find("moveAlong_Toggle")->GetComponent<Toggle>()->isOn());
}

TEST_F(Settings, SavedValuesOutOfRangeReadAsTheNearestSoundOne) {
    struct Case {
        int volume, textSize;
        const char* side;
        int expectedVolume, expectedTextSize;
        JoystickSide expectedSide;
    };
    // Volumes are held to 0 to 100. A text size goes to the closest step: 137 is 12 away from 125
    // and 13 from 150, so it reads as 125. The side must match "right" exactly; in capitals it
    // reads as left.
    const Case cases[] = {
        {-5, 0, "right", 0, 100, JoystickSide::Right},
        {300, 137, "RIGHT", 100, 125, JoystickSide::Left},
        {55, 999, "", 55, 150, JoystickSide::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textSize);
        SetPref(PrefKeys::musicvolume, c.volume);
        SetPref(PrefKeys::textsize, c.textSize);
        SetPref(PrefKeys::joystickside, std::string(c.side));
        const PlayerSettings read = PlayerSettings::Load(engine().prefs());
        EXPECT_EQ(read.musicVolume, c.expectedVolume);
        EXPECT_EQ(read.textSize, c.expectedTextSize);
        EXPECT_EQ(read.joystickSide, c.expectedSide);
    }
    // With every key gone, loading has to supply the defaults: full effects volume and reduced
    // motion off.
    engine().prefs().DeleteAll();
    const PlayerSettings fresh = PlayerSettings::Load(engine().prefs());
    EXPECT_EQ(fresh.effectsVolume, 100);
    EXPECT_FALSE(fresh.reducedMotion);
}

TEST_F(Settings, TheJoystickOnTheRightTakesTheThumbControlsWithIt) {
    SetPref(PrefKeys::PlayerInfo, 1);
    StartLevel(1);
    // The middle of the screen is the dividing line for both layouts; it is measured once, as the
    // screen size stays the same.
    const float middle = engine().screenSize().x / 2.0f;
    EXPECT_LT(CentreX("joyStick"), middle);
    EXPECT_GT(CentreX("sprintButton"), middle);
    EXPECT_LT(CentreX("IncrementTextButtonLeft"), CentreX("IncrementTextButtonRight"));
    EXPECT_EQ(FirstKeyOf("IncrementTextButtonLeft"), Key::Left);

    // The first level ran without a saved side and gave the left-hand layout. The level is started
    // again after the change, so that its controls are laid out from the new preference.
    SetPref(PrefKeys::joystickside, std::string("right"));
    StartLevel(1);
    EXPECT_GT(CentreX("joyStick"), middle);
    EXPECT_LT(CentreX("sprintButton"), middle);
    // The objects keep their names while their places swap, so the button named Left now stands on
    // the right and answers to the right arrow.
    EXPECT_GT(CentreX("IncrementTextButtonLeft"), CentreX("IncrementTextButtonRight"));
    EXPECT_EQ(FirstKeyOf("IncrementTextButtonLeft"), Key::Right) << "the keys go with the button's place";
    EXPECT_EQ(FirstKeyOf("IncrementTextButtonRight"), Key::Left);
}

}  // namespace
}  // namespace kw::testing
