/*
 * Drives on-screen widgets through layout, hit testing, presses, drags and typing, and compares
 * what they report. Most tests build a canvas in the fixture's scene and place widgets on it.
 * Input then goes in by one of three ways: pointer or key events that the next frame takes in, a
 * helper that finds the control by name or path, or an event routed straight to UiSystem.
 * Positions are in units of a 1280x720 reference, so on a screen of that size they equal pixels.
 * The tests at the end do without a canvas and work on input fields and images directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/InputField.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "screen_fixture.h"

namespace kw::testing {
namespace {

using Kind = PointerEvent::Kind;

// Layout: where a widget lands for its anchors, pivot, position, scale and the screen.
TEST_F(ScreenTest, WidgetsLandWhereTheirLayoutPutsThem) {
    struct Case {
        const char* what;
        glm::ivec2 screen;
        float match;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        float parentScale;
        UiRect expected;  // screen pixels
    };
    // Two rows worked through: the stretched one is 1280 - 40 = 1240 wide and centred, so x runs
    // from 20 to 1260, while its top hangs 10 below 720, giving y from 650 to 710. Under the
    // scaled parent, the offset of 100 and the size of 10 both double, so the centre is at 640 +
    // 200 = 840 and x runs from 830 to 850.
    const Case cases[] = {
        {"centred", {1280, 720}, 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1, {{540, 310}, {740, 410}}},
        {"pivot at the lower-left corner", {1280, 720}, 1, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, 1, {{10, 20}, {60, 70}}},
        {"stretched across the top with a margin", {1280, 720}, 1, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 60}, 1, {{20, 650}, {1260, 710}}},
        {"under a parent scaled by 2 about its centre", {1280, 720}, 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {10, 10}, 2, {{830, 350}, {850, 370}}},
        {"on a 1920x1080 screen", {1920, 1080}, 1, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50}, 1, {{150, 150}, {300, 225}}},
        {"on a 1280x1024 screen matching height", {1280, 1024}, 1, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100}, 1, {{1280 - 142.2222f, 0}, {1280, 142.2222f}}},
        {"on a 1280x1024 screen matching width", {1280, 1024}, 0, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100}, 1, {{1180, 0}, {1280, 100}}},
        // Expanding, a 4:3 screen keeps the reference width: 1024 pixels for 1280 units.
        {"on a 1024x768 screen expanding", {1024, 768}, -1, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}, 1, {{944, 688}, {1024, 768}}},
        {"on a 2560x720 screen expanding", {2560, 720}, -1, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, 1, {{0, 0}, {100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scale follows from this size. At 1280x1024, matching height gives 1024 / 720 =
        // 1.4222 pixels a unit, and matching width gives 1280 / 1280 = 1.
        e().setScreenSize(c.screen);
        GameObject& canvas = AddCanvas(c.what);
        // A match below 0 stands for expanding.
        canvas.GetComponent<Canvas>()->expand = c.match < 0;
        // The -1 in the table is a marker and no real match, so it is raised to 0 before it
        // reaches the canvas.
        canvas.GetComponent<Canvas>()->matchWidthOrHeight = std::max(0.0f, c.match);
        // A group stretched over the canvas; scaling it scales what is inside.
        GameObject& group = scene().CreateObject("group", canvas);
        auto& groupRect = group.AddComponent<RectTransform>();
        groupRect.anchorMin = glm::vec2(0.0f);
        groupRect.anchorMax = glm::vec2(1.0f);
        groupRect.sizeDelta = glm::vec2(0.0f);
        group.transform().localScale = glm::vec3(c.parentScale);
        GameObject& widget = scene().CreateObject("widget", group);
        auto& rect = widget.AddComponent<RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.sizeDelta = c.sizeDelta;
        rect.setAnchoredPosition(c.position);
        const auto got = ScreenRectOf(widget, c.screen);
        // The rectangle is read through the optional below, so an empty one has to stop the test
        // here.
        ASSERT_TRUE(got.has_value());
        EXPECT_NEAR(got->min.x, c.expected.min.x, 0.01f);
        EXPECT_NEAR(got->min.y, c.expected.min.y, 0.01f);
        EXPECT_NEAR(got->max.x, c.expected.max.x, 0.01f);
        EXPECT_NEAR(got->max.y, c.expected.max.y, 0.01f);
        canvas.SetActive(false);
    }
    // With no canvas above it, an object has no place on the screen, and the result is empty
    // instead of a zero rectangle.
    EXPECT_FALSE(ScreenRectOf(scene().CreateObject("loose"), {1280, 720}).has_value());
}

TEST_F(ScreenTest, MovingTheLocalXMovesTheWidget) {
    GameObject& canvas = AddCanvas("Canvas");
    int clicks = 0;
    Button& button = AddButton("levelButton[0]", canvas, {100, 100}, {80, 80}, clicks);
    // The centre goes from 100 to -900. Moving it back by the same amount must make the same
    // button clickable again, so its hit area has to follow the transform as it is at the click.
    button.transform().localPosition.x -= 1000;  // slid off screen with its strip
    EXPECT_FALSE(ClickButton(e(), "levelButton[0]"));
    button.transform().localPosition.x += 1000;
    EXPECT_TRUE(ClickButton(e(), "levelButton[0]"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenTest, ATapOnAButtonClicksItWithinTheFrame) {
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& panel = AddWidget("pauseDialog_UI", canvas, {640, 360}, {400, 300});
    int clicks = 0;
    // The position counts from the panel's lower-left corner. The panel is 400x300 about (640,
    // 360), so its corner is at (440, 210) and this button's centre lands at (640, 360), where the
    // tap goes.
    Button& resume = AddButton("ResumeButton_OnClick", panel, {200, 150}, {120, 60}, clicks);
    resume.onClick.AddListener([&panel] { panel.SetActive(false); });
    // A component's Update in the very frame the tap is read already sees its effect.
    struct Probe : Component {
        GameObject* panel = nullptr;
        bool sawPanelHidden = false;
        // Overwritten at each Update, so after the tap it tells what the latest frame saw.
        void Update() override { sawPanelHidden = !panel->activeSelf(); }
    };
    auto& probe = scene().CreateObject("probe").AddComponent<Probe>();
    probe.panel = &panel;
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(probe.sawPanelHidden);
}

TEST_F(ScreenTest, AReleaseOffTheButtonIsNoClick) {
    GameObject& canvas = AddCanvas("Canvas");
    int clicks = 0;
    Button& button = AddButton("b", canvas, {100, 100}, {100, 100}, clicks);
    Pointer(Kind::Down, {100, 100});
    Frames(1);
    // The press is checked in a frame of its own, before the release is queued; with all three
    // events in one frame this state would be gone by the time of the check.
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(button.currentTint(), button.colors.pressedColor);
    // The button covers x from 50 to 150, so 400 is well off it. The move and the release are
    // handled in the same frame.
    Pointer(Kind::Move, {400, 100});
    Pointer(Kind::Up, {400, 100});
    Frames(1);
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScreenTest, AButtonThatIsNotThereForThePointerIgnoresIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can capture nothing; what they
        // change comes in as the button and the panel that holds it.
        void (*makeUnusable)(Button&, GameObject& parent);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b, GameObject&) { b.interactable = false; }},
        {"hidden itself", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }},
        {"in a hidden panel", [](Button&, GameObject& parent) { parent.SetActive(false); }},
        {"with its button switched off", [](Button& b, GameObject&) { b.setEnabled(false); }},
        {"on a switched-off canvas", [](Button& b, GameObject&) { Canvas::RootOf(b.gameObject())->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& canvas = AddCanvas(c.what);
        GameObject& panel = AddWidget("panel", canvas, {640, 360}, {1280, 720});
        int clicks = 0;
        Button& button = AddButton("IncrementTextButtonRight", panel, {640, 360}, {200, 100}, clicks);
        c.makeUnusable(button, panel);
        // Tried both ways: by name through the helper, then as a bare tap on the spot where the
        // button is or was.
        EXPECT_FALSE(ClickButton(e(), "IncrementTextButtonRight"));
        Tap({640, 360});
        EXPECT_EQ(clicks, 0);
        // The next row builds a button of the same name at the same place, so this one has to be
        // out of the way first.
        canvas.SetActive(false);
    }
}

// A non-interactable control still covers what lies under it.
TEST_F(ScreenTest, ACoveredButtonDoesNotGetTheClick) {
    struct Case {
        const char* what;
        // The higher sorting lies in front. Between equal ones the canvas made later does, which
        // is why the order of making is part of a row.
        int coverSorting, buttonSorting;
        bool coverFirst;  // the cover's canvas made before the button's
        void (*dress)(Image& cover);
        bool buttonClicks;
    };
    const Case cases[] = {
        {"a panel later on the same canvas", 0, 0, false, [](Image&) {}, false},
        {"a canvas sorted higher, made earlier", 5, 0, true, [](Image&) {}, false},
        {"a canvas sorted lower, made later", -1, 0, false, [](Image&) {}, true},
        {"an equal canvas made later", 0, 0, false, [](Image&) {}, false},
        {"a panel that is no raycast target", 0, 0, false, [](Image& i) { i.raycastTarget = false; }, true},
        {"a hidden panel", 0, 0, false, [](Image& i) { i.gameObject().SetActive(false); }, true},
        {"a button that is not interactable", 0, 0, false,
         [](Image& i) { i.gameObject().AddComponent<Button>().interactable = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's description decides this, so it is more than a label: without the words "same
        // canvas", the first row's cover would go on a canvas of its own and the row would test
        // the same thing as the one for an equal canvas made later.
        const bool sameCanvas = std::string(c.what).find("same canvas") != std::string::npos;
        GameObject* coverCanvas = c.coverFirst ? &AddCanvas("cover canvas", c.coverSorting) : nullptr;
        GameObject& buttonCanvas = AddCanvas("button canvas", c.buttonSorting);
        // A cover that is not made first has to wait until the button's canvas exists, either to
        // share it or to be made after it.
        if (!coverCanvas) coverCanvas = sameCanvas ? &buttonCanvas : &AddCanvas("cover canvas", c.coverSorting);
        int clicks = 0;
        AddButton("MainMenuButton_OnClick", buttonCanvas, {300, 300}, {100, 100}, clicks);
        // The cover spans 220 to 420 both ways and the button 250 to 350, so the button lies
        // wholly under it, its centre included.
        Image& cover = AddPanel("exit_Dialog", *coverCanvas, {320, 320}, {200, 200});
        c.dress(cover);
        EXPECT_EQ(ClickButton(e(), "MainMenuButton_OnClick"), c.buttonClicks);
        EXPECT_EQ(clicks, c.buttonClicks ? 1 : 0);
        buttonCanvas.SetActive(false);
        // On a shared canvas this is the same object as the line above, already switched off.
        coverCanvas->SetActive(false);
    }
}

TEST_F(ScreenTest, ALabelOnAButtonPassesTheClickToIt) {
    GameObject& canvas = AddCanvas("Canvas");
    int clicks = 0;
    Button& button = AddButton("PlayButton_OnClick", canvas, {640, 360}, {200, 80}, clicks);
    // The label has the button's size and sits at its middle, so it covers the whole button and a
    // press lands on the label first.
    auto& label = AddWidget("text", button.gameObject(), {100, 40}, {200, 80}).AddComponent<Text>();
    label.text = "Play";
    label.raycastTarget = true;  // even a label that takes the pointer hands it to its button
    EXPECT_TRUE(ClickButton(e(), "PlayButton_OnClick"));
    EXPECT_EQ(clicks, 1);
    // The target is the object that was hit, not the one that takes the click: here the label,
    // although the click went to its button.
    EXPECT_EQ(e().system<UiSystem>().HitTest({640, 360}).target, &label.gameObject());
}

TEST_F(ScreenTest, ClickButtonFindsTheUsableOneOfSeveralOfTheNameOrGoesByPath) {
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& pause = AddWidget("pauseDialog_UI", canvas, {320, 360}, {600, 700});
    GameObject& over = AddWidget("gameOver_Dialog", canvas, {960, 360}, {600, 700});
    int pauseClicks = 0, overClicks = 0;
    AddButton("MainMenuButton_OnClick", pause, {300, 350}, {100, 50}, pauseClicks);
    AddButton("MainMenuButton_OnClick", over, {300, 350}, {100, 50}, overClicks);
    pause.SetActive(false);
    EXPECT_TRUE(ClickButton(e(), "MainMenuButton_OnClick"));
    EXPECT_EQ(overClicks, 1);
    // A path ties the search to its parent. The usable button of the same name in the other dialog
    // must not stand in for the hidden one.
    EXPECT_FALSE(ClickButton(e(), "pauseDialog_UI/MainMenuButton_OnClick"));
    pause.SetActive(true);
    // Nothing changed but the panel's active state, so that alone made the path fail before.
    EXPECT_TRUE(ClickButton(e(), "pauseDialog_UI/MainMenuButton_OnClick"));
    EXPECT_EQ(pauseClicks, 1);
    EXPECT_FALSE(ClickButton(e(), "NoSuchButton"));
}

// A browser test presses where this says: the control a click would reach, else
// what shows of the name, and nothing for what does not show.
TEST_F(ScreenTest, PressPlaceIsTheUsableControlElseTheShownObject) {
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& pause = AddWidget("pauseDialog_UI", canvas, {320, 360}, {600, 700});
    int clicks = 0;
    // Of two shown buttons of one name, the first not interactable: the second is pressed.
    AddButton("IncrementTextButtonLeft", canvas, {100, 100}, {80, 40}, clicks).interactable = false;
    AddButton("IncrementTextButtonLeft", canvas, {900, 100}, {80, 40}, clicks);
    AddButton("IncrementTextButtonRight", canvas, {1000, 100}, {80, 40}, clicks).interactable = false;
    AddButton("MainMenuButton_OnClick", pause, {300, 350}, {100, 50}, clicks);
    AddPanel("arrowImage", canvas, {640, 600}, {60, 60});
    scene().CreateObject("loose");
    struct Case {
        const char* nameOrPath;
        // Empty where the name has no place to press.
        std::optional<glm::vec2> centre;
    };
    const Case cases[] = {
        {"IncrementTextButtonLeft", glm::vec2(900, 100)},
        {"IncrementTextButtonRight", glm::vec2(1000, 100)},  // not due, still on the screen
        {"arrowImage", glm::vec2(640, 600)},
        {"pauseDialog_UI/MainMenuButton_OnClick", glm::vec2(320, 360)},
        {"loose", std::nullopt},  // under no canvas
        {"NoSuchButton", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nameOrPath);
        const std::optional<UiRect> place = PressPlace(e(), c.nameOrPath);
        // Both must agree on being there at all before either is read below.
        ASSERT_EQ(place.has_value(), c.centre.has_value());
        if (c.centre) {
            EXPECT_EQ(place->center(), *c.centre);
        }
    }
    // The panel's button had a place a moment ago. With the panel hidden, neither its bare name
    // nor its full path may give one.
    pause.SetActive(false);
    EXPECT_FALSE(PressPlace(e(), "MainMenuButton_OnClick").has_value());
    EXPECT_FALSE(PressPlace(e(), "pauseDialog_UI/MainMenuButton_OnClick").has_value());
}

TEST_F(ScreenTest, APressOnAnEmptyAreaHitsNothingAndDeselects) {
    GameObject& canvas = AddCanvas("Canvas");
    int clicks = 0;
    Button& button = AddButton("levelButton[2]", canvas, {100, 100}, {100, 100}, clicks);
    button.Select();
    EXPECT_TRUE(button.isSelected());
    EXPECT_EQ(button.currentTint(), button.colors.selectedColor);
    UiSystem& ui = e().system<UiSystem>();
    EXPECT_EQ(ui.HitTest({900, 600}).target, nullptr);
    // Routed directly instead of queued, so no frame is needed and the return value can be
    // checked: null, as nothing took the press.
    EXPECT_EQ(ui.Route({Kind::Down, 0, {900, 600}}), nullptr);
    ui.Route({Kind::Up, 0, {900, 600}});
    // Checked after both the press and the release, so the test does not settle which of the two
    // clears the selection.
    EXPECT_FALSE(button.isSelected());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScreenTest, TogglesFlipAndAPairKeepsOneOn) {
    GameObject& canvas = AddCanvas("Canvas");
    auto& enable = AddWidget("SoundEnableToggle", canvas, {100, 100}, {50, 50}).AddComponent<Toggle>();
    auto& disable = AddWidget("SoundDisableToggle", canvas, {200, 100}, {50, 50}).AddComponent<Toggle>();
    std::vector<std::string> changes;
    enable.onValueChanged.AddListener([&](bool on) { changes.push_back(on ? "enable on" : "enable off"); });
    disable.onValueChanged.AddListener([&](bool on) { changes.push_back(on ? "disable on" : "disable off"); });

    // With no partner set yet, a toggle simply flips: the first tap turns it on and the second off
    // again.
    Tap({100, 100});
    Tap({100, 100});
    EXPECT_FALSE(enable.isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"enable on", "enable off"}));

    // The link is set from both sides, since each toggle holds just its own partner.
    enable.groupPartner = &disable;
    disable.groupPartner = &enable;
    // Sets the starting state for the pair without calling the listeners; the clear below then
    // drops what the first two taps recorded.
    enable.SetIsOnWithoutNotify(true);
    changes.clear();
    Tap({200, 100});
    EXPECT_TRUE(disable.isOn());
    EXPECT_FALSE(enable.isOn());
    // The order matters here: the partner reports going off before the tapped toggle reports
    // coming on.
    EXPECT_EQ(changes, (std::vector<std::string>{"enable off", "disable on"}));
    Tap({200, 100});  // the one that is on stays on
    EXPECT_TRUE(disable.isOn());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ScreenTest, ASliderFollowsThePressAndTheDrag) {
    GameObject& canvas = AddCanvas("Canvas");
    // The bar runs from x 100 to 500. A press at 200 is (200 - 100) / 400 = 0.25 of the way, and
    // over the range 10 to 20 that makes 12.5.
    auto& slider = AddWidget("womanScrollbar", canvas, {300, 100}, {400, 40}).AddComponent<Slider>();
    slider.minValue = 10;
    slider.maxValue = 20;
    slider.SetValueWithoutNotify(10);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Pointer(Kind::Down, {200, 100});   // a quarter of the way along
    Pointer(Kind::Move, {300, 130});   // the middle; off the bar upward still drags
    Pointer(Kind::Move, {900, 100});   // beyond the end
    Pointer(Kind::Move, {900, 100});   // no change, no call
    Pointer(Kind::Up, {900, 100});
    Frames(1);
    // Five events make three calls: the repeated move and the release change no value. The count
    // has to hold before the list is indexed.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 12.5f);
    EXPECT_FLOAT_EQ(values[1], 15.0f);
    EXPECT_FLOAT_EQ(values[2], 20.0f);
    // Setting the value from code is held to the range as well: -3 becomes the minimum.
    slider.setValue(-3);
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
}

TEST_F(ScreenTest, AnInputFieldTakesTypingWithinItsLimit) {
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& form = AddWidget("userInputPannel", canvas, {640, 360}, {600, 400});
    GameObject& nameField = AddWidget("name", form, {300, 300}, {400, 60});
    auto& field = nameField.AddComponent<InputField>();
    field.characterLimit = 5;
    // The field writes its text into this label, so the two are compared after typing.
    field.textComponent = &AddWidget("Text", nameField, {200, 30}, {400, 60}).AddComponent<Text>();
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    e().input().QueueText("ignored");  // nothing has the focus yet
    Frames(1);
    EXPECT_EQ(field.text(), "");

    // This path reaches the same field that the plain name finds further down. Eight letters go in
    // and the limit keeps the first five.
    EXPECT_TRUE(TypeInto(e(), "userInputPannel/#0", "abcdefgh"));
    EXPECT_EQ(field.text(), "abcde");
    EXPECT_EQ(field.textComponent->text, "abcde");
    e().input().QueueKeyDown(Key::Backspace);
    Frames(1);
    EXPECT_EQ(field.text(), "abcd");
    // The release and the next letter go into one frame. The result "abcdZ" shows that one press
    // of the key removed one character and no more.
    e().input().QueueKeyUp(Key::Backspace);
    e().input().QueueText("Z");
    Frames(1);
    EXPECT_EQ(field.text(), "abcdZ");

    // The field is already full with "abcdZ", so the new text can show up only if TypeInto
    // replaces the old one. Six characters are typed and the limit cuts the last.
    EXPECT_TRUE(TypeInto(e(), "name", "张伟大明星光"));  // characters, not bytes, count
    EXPECT_EQ(field.text(), "张伟大明星");
    Tap({5, 5});  // a press elsewhere ends the editing
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"张伟大明星"});  // one editing, from the first press to the last
    // The focus went with the tap outside, so this has nowhere to go and the text must stay as it
    // was.
    e().input().QueueText("x");
    Frames(1);
    EXPECT_EQ(field.text(), "张伟大明星");
}

TEST(InputFieldContent, EachContentTypeTakesItsCharacters) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* kept;
    };
    // In the second row the second point, the letter and the later minus are dropped, while the
    // digit 3 stays. A name loses its leading space, the doubled space and the digit, and each
    // word starts with a capital; the n after the apostrophe stays small.
    const Case cases[] = {
        {ContentType::Standard, "70 kg.\n", "70 kg."},
        {ContentType::DecimalNumber, "-12.5.3x-", "-12.53"},
        {ContentType::DecimalNumber, " 70", "70"},
        {ContentType::Name, " o'neil  smith1", "O'neil Smith"},
        {ContentType::Name, "zoë", "Zoë"},
    };
    // Declared before the engine, so it is destroyed after it and the engine has its data folder
    // for its whole life.
    const TempFolder folder = FreshTestFolder();
    Engine engine({.dataDir = folder.path()});
    engine.RegisterScene("s", [](Scene&) {});
    // The loop makes its fields in the active scene, so one has to be loaded first.
    engine.LoadSceneNow("s");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto& field = engine.activeScene()->CreateObject("f").AddComponent<InputField>();
        field.contentType = c.type;
        for (const char* ch = c.typed; *ch;) {  // one key at a time, as typed
            // A lead byte of 0xC0 or more is taken as the start of a two-byte UTF-8 character,
            // which is enough for the ë in the table. A row with a longer character would be cut
            // in the middle and needs more cases here.
            const size_t len = (static_cast<unsigned char>(*ch) >= 0xC0) ? 2 : 1;
            field.Append(std::string_view(ch, len));
            ch += len;
        }
        EXPECT_EQ(field.text(), c.kept);
        // Replaces the text just typed, so each row checks the rules twice: character by
        // character, and on the whole string.
        field.setText(c.typed);  // the same rules for text set at once
        EXPECT_EQ(field.text(), c.kept);
    }
}

TEST(ImageFill, FillAmountIsKeptWithinZeroAndOne) {
    // NaN needs its own row: every ordering comparison with it is false, so a plain clamp would
    // let it through, and 0 is expected instead.
    const std::pair<float, float> cases[] = {
        {1.0004f, 1.0f}, {0.5f, 0.5f}, {-0.2f, 0.0f}, {7.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [set, stored] : cases) {
        Image image;
        image.setFillAmount(set);
        // Compared exactly, since a value within the range must come back unchanged and one
        // outside it must become exactly 0 or 1.
        EXPECT_EQ(image.fillAmount(), stored) << "set " << set;
    }
}

}  // namespace
}  // namespace kw::testing
