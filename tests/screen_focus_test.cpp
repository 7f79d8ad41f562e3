/*
 * Drives the UI with keys, pad buttons and taps and checks which control has the focus, what gets
 * pressed and what is left for the game below. Input is queued first and takes effect when a frame
 * runs, so the helpers queue it, run a frame, and only then is the focus read. A tap on an empty
 * spot hides the ring and leaves the focus nowhere, which the tests use to start afresh. The later
 * tests lay a dialog on a higher canvas and check how the focus moves to it and back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/InputField.h"
#include "engine/Joystick.h"
#include "engine/KeyShortcut.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "screen_fixture.h"

namespace kw::testing {
namespace {

// A screen of a dialog's kind: two buttons side by side (not quite level), a
// button under them, one hidden, one not interactable and one under a cover.
class FocusTest : public ScreenTest {
protected:
    // y counts upwards, so right, at 610, is 10 units higher than left, at 600, yet the two must
    // count as one row. The cover is added after the covered button and spans x 650 to 950 and y
    // 100 to 300, which takes in the whole button.
    void SetUp() override {
        ScreenTest::SetUp();
        canvas = &AddCanvas("canvas");
        left = &AddButton("left", *canvas, {200, 600}, {160, 80}, leftClicks);
        right = &AddButton("right", *canvas, {500, 610}, {160, 80}, rightClicks);
        below = &AddButton("below", *canvas, {200, 400}, {160, 80}, belowClicks);
        AddButton("hidden", *canvas, {500, 400}, {160, 80}, unused).gameObject().SetActive(false);
        AddButton("idle", *canvas, {800, 400}, {160, 80}, unused).interactable = false;
        AddButton("covered", *canvas, {800, 200}, {160, 80}, unused);
        AddPanel("cover", *canvas, {800, 200}, {300, 200});
        Frames(1);
    }
    // Holds the key for one frame and lets it go in the next, so a second Press of the same key is
    // a new press. A key that must be seen while held is queued by hand instead.
    void Press(Key key) {
        e().input().QueueKeyDown(key);
        Frames(1);
        e().input().QueueKeyUp(key);
        Frames(1);
    }
    void Pad(PadButton button) {
        e().input().QueuePadDown(button);
        Frames(1);
        e().input().QueuePadUp(button);
        Frames(1);
    }
    std::string Focus() {
        const Selectable* s = e().system<UiSystem>().selected();
        return s ? s->gameObject().name() : "-";
    }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const ReachableControl& r : e().system<UiSystem>().Reachable()) names.push_back(r.control->gameObject().name());
        return names;
    }

    GameObject* canvas = nullptr;
    Button *left = nullptr, *right = nullptr, *below = nullptr;
    // The buttons' listeners hold references to these counters, so they are members and last
    // through the test.
    int leftClicks = 0, rightClicks = 0, belowClicks = 0, unused = 0;
};

TEST_F(FocusTest, TabGoesThroughTheReachableControlsInReadingOrderAndWraps) {
    EXPECT_EQ(Order(), (std::vector<std::string>{"left", "right", "below"}));
    EXPECT_FALSE(e().system<UiSystem>().focusRingShown());
    // The arrows follow the same order as Tab and do not go by position: Down from left gives
    // right, although below lies straight under it. Left from the first control wraps to the last,
    // and Right from there comes back.
    const std::pair<Key, const char*> steps[] = {{Key::Tab, "left"}, {Key::Tab, "right"}, {Key::Tab, "below"},
                                                 {Key::Tab, "left"}, {Key::Down, "right"}, {Key::Up, "left"},
                                                 {Key::Left, "below"}, {Key::Right, "left"}};
    for (auto [key, expected] : steps) {
        Press(key);
        EXPECT_EQ(Focus(), expected);
    }
    // Shift is queued without its release, so it stays held through the Tab that follows.
    e().input().QueueKeyDown(Key::Shift);
    Press(Key::Tab);
    EXPECT_EQ(Focus(), "below") << "Shift+Tab goes back";
    e().input().QueueKeyUp(Key::Shift);
    Pad(PadButton::DpadDown);
    EXPECT_EQ(Focus(), "left");
    EXPECT_TRUE(e().system<UiSystem>().focusRingShown());
    EXPECT_EQ(leftClicks + rightClicks + belowClicks, 0) << "moving the focus presses nothing";
}

// Frames with no key held and the ring hidden (a pointer press) in between: the
// next key sees the controls as they are now, not as they were at the last key.
TEST_F(FocusTest, TheNextKeySeesTheControlsChangedWhileNoKeyWasHeld) {
    // Nothing lies at this point, so the tap presses no control and only clears the focus; the
    // next Tab then starts from the first reachable control.
    const auto idle = [this] {
        Tap({1200, 50});
        Frames(3);
    };
    const auto tabs = [this](int count) {
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            Press(Key::Tab);
            seen.push_back(Focus());
        }
        return seen;
    };
    idle();
    right->gameObject().SetActive(false);
    idle();
    EXPECT_EQ(tabs(2), (std::vector<std::string>{"left", "below"})) << "a control deactivated is passed";
    right->gameObject().SetActive(true);
    below->interactable = false;
    idle();
    EXPECT_EQ(tabs(3), (std::vector<std::string>{"left", "right", "left"})) << "activated, and made non-interactable";

    GameObject& stick = AddWidget("stick", *canvas, {1000, 600}, {200, 200});
    stick.AddComponent<Joystick>();
    idle();
    // Queued by hand and not through Press, which would release the key before the axes could be
    // read.
    e().input().QueueKeyDown(Key::Down);
    Frames(1);
    EXPECT_EQ(e().input().axes(), glm::vec2(0, -1)) << "a joystick added: the arrows steer";
    e().input().QueueKeyUp(Key::Down);
    stick.SetActive(false);
    idle();
    e().input().QueueKeyDown(Key::Down);
    Frames(1);
    EXPECT_EQ(e().input().axes(), glm::vec2(0, 0)) << "the joystick gone: the arrows move the focus";
    EXPECT_EQ(Focus(), "left");
    e().input().QueueKeyUp(Key::Down);
}

TEST_F(FocusTest, ReturnSpaceAndThePadsAPressTheFocusedControl) {
    Press(Key::Return);
    EXPECT_EQ(Focus(), "left") << "with nothing focused, the first press shows the focus";
    EXPECT_EQ(leftClicks, 0);
    // Return, Space and the pad's A now press left once each, which makes 3; the first Return
    // above only showed the focus.
    Press(Key::Return);
    Press(Key::Space);
    Pad(PadButton::A);
    EXPECT_EQ(leftClicks, 3);

    // The focused control goes away: the focus moves to what can be reached.
    left->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(Focus(), "right");
    // A pointer press hides the ring, and the mouse resting on a control lights it.
    Tap({200, 400});
    EXPECT_EQ(belowClicks, 1);
    EXPECT_FALSE(e().system<UiSystem>().focusRingShown());
    e().input().SetMousePosition(glm::vec2(500, 610));
    Frames(1);
    EXPECT_TRUE(right->isHovered());
    EXPECT_FALSE(below->isHovered());
    e().input().SetMousePosition(std::nullopt);
    Frames(1);
    EXPECT_FALSE(right->isHovered());
}

TEST_F(FocusTest, WhereAJoystickCanBeReachedTheArrowsSteerInstead) {
    GameObject& stick = AddWidget("stick", *canvas, {1000, 600}, {200, 200});
    stick.AddComponent<Joystick>();
    Press(Key::Tab);
    e().input().QueueKeyDown(Key::Down);
    Frames(1);
    EXPECT_EQ(Focus(), "left");
    EXPECT_EQ(e().input().axes(), glm::vec2(0, -1));
    e().input().QueueKeyUp(Key::Down);
    // Covered by a dialog, the joystick leaves the arrows to the focus, and they steer no more.
    AddPanel("dialog", *canvas, {1000, 600}, {300, 300});
    // The release queued above and this press are read in the same frame, so Down counts as newly
    // pressed and moves the focus from left to right.
    e().input().QueueKeyDown(Key::Down);
    Frames(1);
    EXPECT_EQ(Focus(), "right");
    EXPECT_EQ(e().input().axes(), glm::vec2(0, 0));
}

TEST_F(FocusTest, AFocusedSliderStepsAndAToggleFlips) {
    auto& slider = AddWidget("volume", *canvas, {200, 200}, {300, 40}).AddComponent<Slider>();
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(50);
    auto& toggle = AddWidget("sound", *canvas, {500, 200}, {160, 40}).AddComponent<Toggle>();
    // Reading order puts the slider after left, right and below, so the fourth Tab lands on it.
    for (int i = 0; i < 4; ++i) Press(Key::Tab);
    ASSERT_EQ(Focus(), "volume");
    // Left and right change the focused slider and do not move the focus. One step is 5 here: 50
    // goes to 55 and 60, then back to 55.
    Press(Key::Right);
    Pad(PadButton::DpadRight);
    EXPECT_EQ(slider.value(), 60);
    Press(Key::Left);
    EXPECT_EQ(slider.value(), 55);
    EXPECT_EQ(Focus(), "volume");
    Press(Key::Tab);
    Press(Key::Space);
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(FocusTest, TheFocusLandingOnAFieldStartsItsEditing) {
    GameObject& object = AddWidget("name", *canvas, {200, 200}, {300, 60});
    object.AddComponent<Image>();
    auto& field = object.AddComponent<InputField>();
    auto& shortcut = right->gameObject().AddComponent<KeyShortcut>();
    shortcut.keys = {LetterKey('d')};
    for (int i = 0; i < 4; ++i) Press(Key::Tab);
    ASSERT_EQ(Focus(), "name");
    EXPECT_TRUE(field.isFocused());
    // A key and the text it types are separate events. The letter's key and text are read together
    // with the Space key, and the space character comes in a later frame, so the field ends with
    // one space after the d.
    e().input().QueueKeyDown(LetterKey('d'));
    e().input().QueueText("d");
    Press(Key::Space);
    e().input().QueueText(" ");
    Frames(1);
    EXPECT_EQ(field.text(), "d ");
    EXPECT_EQ(rightClicks, 0) << "a letter typed is no shortcut";
    // Return ends the editing but keeps the focus, so a second Return can start it again. Tab ends
    // it and moves on, here wrapping from the last control to left.
    Press(Key::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(Focus(), "name");
    Press(Key::Return);
    EXPECT_TRUE(field.isFocused()) << "Return on the field edits it again";
    Press(Key::Tab);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(Focus(), "left");
}

TEST_F(FocusTest, ShortcutsPressTheirControlWhileItCanBeReached) {
    auto& shortcut = right->gameObject().AddComponent<KeyShortcut>();
    shortcut.keys = {Key::Right, LetterKey('d')};
    shortcut.padButtons = {PadButton::RightShoulder};
    Press(Key::Tab);
    // Right would move the focus from left to right, but the shortcut takes the key and clicks its
    // button. With the letter and the shoulder button that makes 3 clicks.
    Press(Key::Right);
    Press(LetterKey('d'));
    Pad(PadButton::RightShoulder);
    EXPECT_EQ(rightClicks, 3);
    EXPECT_EQ(Focus(), "left") << "the shortcut's key does not move the focus too";
    // The panel covers the button, so its shortcut no longer acts and the count stays at 3.
    AddPanel("dialog", *canvas, {500, 610}, {300, 200});
    Press(LetterKey('d'));
    EXPECT_EQ(rightClicks, 3);
}

// A dialog on a canvas of its own over the screen: a full-screen dimming layer
// with its buttons on it.
struct DialogOver {
    GameObject* root = nullptr;
    std::vector<Button*> buttons;
};

class FirstFocusTest : public FocusTest {
protected:
    // Sorting order 1 puts this canvas above the screen's 0, and the dim panel fills 1280 by 720,
    // so nothing under it can be reached. The buttons are children of the panel and stand at x
    // 400, 640, 880 and so on. They share one counter, held by reference, which must outlast their
    // last click.
    DialogOver Dialog(const std::string& name, const std::vector<std::string>& buttonNames, int& clicks) {
        DialogOver dialog;
        dialog.root = &AddCanvas(name, 1);
        GameObject& dim = AddPanel(name + "Dim", *dialog.root, {640, 360}, {1280, 720}).gameObject();
        float x = 400;
        for (const std::string& button : buttonNames) {
            dialog.buttons.push_back(&AddButton(button, dim, {x, 300}, {160, 80}, clicks));
            x += 240;
        }
        return dialog;
    }
};

TEST_F(FirstFocusTest, APassedOverControlNeverTakesTheFocusByItselfAndAPreferredOneTakesItFirst) {
    left->firstFocus = Selectable::FirstFocus::PassedOver;
    Press(Key::Tab);
    EXPECT_EQ(Focus(), "right") << "the first Tab passes the reward over";
    e().input().QueueKeyDown(Key::Shift);
    Press(Key::Tab);
    e().input().QueueKeyUp(Key::Shift);
    EXPECT_EQ(Focus(), "left") << "moved there, the focus reaches it";

    int dialogClicks = 0;
    DialogOver pause = Dialog("pause", {"menu", "restart", "resume"}, dialogClicks);
    // Preferred wins over order: resume comes third, yet the focus goes to it and not to menu.
    pause.buttons[2]->firstFocus = Selectable::FirstFocus::Preferred;
    Frames(1);
    EXPECT_EQ(Focus(), "resume");
    // left had the focus when the dialog opened, but as a passed-over control it does not get it
    // back, so the next in order takes it.
    pause.root->SetActive(false);
    Frames(1);
    EXPECT_EQ(Focus(), "right") << "after the dialog, not back on the reward";

    // From nowhere (a pointer press hid the ring), Return shows the focus where it would go by itself.
    Tap({1200, 50});
    Press(Key::Return);
    EXPECT_EQ(Focus(), "right");
    EXPECT_EQ(leftClicks + rightClicks + belowClicks + dialogClicks, 0);
}

TEST_F(FirstFocusTest, TheFirstReturnOrAPressesTheOneObviousAction) {
    int okClicks = 0, videoClicks = 0;
    DialogOver done = Dialog("done", {"ok", "video"}, okClicks);
    // AddButton already made video count into okClicks, so a press of video would raise both
    // counters. okClicks at 3 with videoClicks at 0 means ok alone was pressed.
    done.buttons[1]->onClick.AddListener([&videoClicks] { ++videoClicks; });
    done.buttons[1]->firstFocus = Selectable::FirstFocus::PassedOver;
    Frames(1);
    const std::function<void()> presses[] = {[this] { Press(Key::Return); }, [this] { Press(Key::Space); },
                                             [this] { Pad(PadButton::A); }};
    for (const auto& press : presses) {
        Tap({1200, 700});  // a pointer press: the focus is nowhere
        press();
        EXPECT_EQ(Focus(), "ok");
    }
    EXPECT_EQ(okClicks, 3);
    EXPECT_EQ(videoClicks, 0);

    // Two actions: the first press only shows where the focus is.
    done.buttons[1]->firstFocus = Selectable::FirstFocus::InTurn;
    Tap({1200, 700});
    Press(Key::Return);
    EXPECT_EQ(okClicks, 3);
    EXPECT_EQ(Focus(), "ok");
}

// Opens its dialog from Update, as the game opens one on a key of its own (Start pauses).
struct OpensInUpdate : Component {
    GameObject* dialog = nullptr;
    bool open = false;
    // Runs again in each frame while open is set, so the flag must be cleared before the dialog is
    // hidden, or the next Update would show it again.
    void Update() override {
        if (open) dialog->SetActive(true);
    }
};

TEST_F(FirstFocusTest, NoFrameIsDrawnWithTheRingOnAControlUnderADialog) {
    int clicks = 0;
    DialogOver pause = Dialog("pause", {"resume"}, clicks);
    pause.root->SetActive(false);
    auto& opener = scene().CreateObject("opener").AddComponent<OpensInUpdate>();
    opener.dialog = pause.root;
    Press(Key::Tab);
    ASSERT_EQ(Focus(), "left");
    // The dialog opens during the next frame's Update, and the focus must be on it when that same
    // frame ends, so the UI has to settle the focus after Update.
    opener.open = true;
    Frames(1);  // the state the frame was drawn in
    EXPECT_EQ(Focus(), "resume");
    opener.open = false;
    pause.root->SetActive(false);
    Frames(1);
    EXPECT_EQ(Focus(), "left");
}

// What the game under the UI sees of the keys and the pad in Update.
struct SeesPresses : Component {
    int escapes = 0, bs = 0, starts = 0, ks = 0;
    void Update() override {
        const Input& input = engine().input();
        escapes += input.GetKeyDown(Key::Escape);
        bs += input.GetPadDown(PadButton::B);
        starts += input.GetPadDown(PadButton::Start);
        ks += input.GetKeyDown(LetterKey('k'));
    }
};

TEST_F(FirstFocusTest, AShortcutSpendsItsPressAndAModalCanvasKeepsEveryPress) {
    auto& game = scene().CreateObject("game").AddComponent<SeesPresses>();
    int skips = 0;
    DialogOver pause = Dialog("break", {"skip"}, skips);
    auto& shortcut = pause.buttons[0]->gameObject().AddComponent<KeyShortcut>();
    shortcut.keys = {Key::Escape};
    shortcut.padButtons = {PadButton::B};
    Frames(1);
    Press(Key::Escape);
    Pad(PadButton::B);
    EXPECT_EQ(skips, 2);
    EXPECT_EQ(game.escapes + game.bs, 0) << "the back key closed the top layer, and nothing under it";

    // Start and k belong to no shortcut, so it is modal alone that keeps them from the game. Once
    // the canvas is inactive the same presses come through, once each.
    pause.root->GetComponent<Canvas>()->modal = true;
    Pad(PadButton::Start);
    Press(LetterKey('k'));
    EXPECT_EQ(game.starts + game.ks, 0) << "a modal canvas keeps them";
    pause.root->SetActive(false);
    Frames(1);
    Pad(PadButton::Start);
    Press(LetterKey('k'));
    EXPECT_EQ(game.starts, 1);
    EXPECT_EQ(game.ks, 1);
}

}  // namespace
}  // namespace kw::testing
