/*
 * Feeds hand-made SDL events to DesktopInput and checks what the engine then sees: keys, steering
 * axes, typed text and pointers in pixels from the bottom-left. Some tests stop at the engine's
 * input, where BeginFrame makes the queued events readable; others run whole frames with a scene,
 * to follow a touch to a button or a key to a text field. Window units, drawable pixels and the
 * turned screen of a portrait window are kept apart throughout, since each event or result is
 * measured in its own one of them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "desktop/DesktopInput.h"
#include "desktop/TextEntryArea.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/ScreenTurn.h"
#include "engine/UiSystem.h"
#include "../TempFolder.h"

namespace kw::test {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class DesktopInputTest : public ::testing::Test {
protected:
    DesktopInputTest() : engine_({.dataDir = folder_.path()}), input_(engine_) {}
    // A window of 100×50 units drawn at 200×100 pixels (a high-density screen).
    bool Feed(const SDL_Event& e) { return input_.Handle(e, {100, 50}, {200, 100}); }

    const testing::TempFolder folder_ = testing::FreshTestFolder();  // made first, removed last
    Engine engine_;
    DesktopInput input_;
};

TEST(KeyFromSdl, MapsTheGamesKeys) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_DELETE, Key::Delete},
        {SDLK_BACKSPACE, Key::Backspace}, {SDLK_k, LetterKey('k')}, {SDLK_v, LetterKey('v')},
        {SDLK_7, LetterKey('7')}, {SDLK_UP, Key::Up}, {SDLK_F5, Key::Unknown},
        {SDLK_LSHIFT, Key::Shift}, {SDLK_RSHIFT, Key::Shift},
    };
    for (auto [sdl, key] : cases) EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(DesktopInputTest, MouseAndTouchBecomePointersInPixelsFromTheBottomLeft) {
    // At two pixels a unit, (10, 20) from the top-left is (20, 40) in pixels, and counted from the
    // bottom of the 100 px screen y is 60. The touch below comes as fractions of the window: 0.25
    // × 200 = 50 across, and 100 - 0.25 × 100 = 75 up.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    Feed(finger);
    SDL_Event echo = MouseButton(SDL_MOUSEBUTTONDOWN, 25, 12);  // SDL's mouse copy of the touch
    echo.button.which = SDL_TOUCH_MOUSEID;
    Feed(echo);
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    // Queued events can be read only after this call.
    engine_.input().BeginFrame();

    const auto& events = engine_.input().pointerEvents();
    ASSERT_EQ(events.size(), 3u) << "the touch's mouse echo is not a second press";
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[0].id, 0);
    EXPECT_EQ(events[0].position, glm::vec2(20, 60));
    // Id 0 is the mouse's, so a touch must have another for the two to be told apart.
    EXPECT_NE(events[1].id, 0);
    EXPECT_EQ(events[1].position, glm::vec2(50, 75));
    EXPECT_EQ(events[2].kind, PointerEvent::Kind::Up);
}

// A phone held upright shows the game turned a quarter: a touch where the button shows
// presses it, one where it would be upright does not.
TEST_F(DesktopInputTest, TouchOnAPortraitWindowPressesTheButtonWhereItShowsTurned) {
    int clicks = 0;
    engine_.setScreenSize({844, 390});  // the 390×844 window's turn
    engine_.RegisterScene("menu", [&clicks](Scene& s) {
        GameObject& canvas = s.CreateObject("canvas");
        // The reference equals the screen size, so one canvas unit is one pixel here.
        canvas.AddComponent<Canvas>().referenceResolution = {844, 390};
        GameObject& play = s.CreateObject("PlayButton", canvas);
        auto& rect = play.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = glm::vec2(0);  // centred 100 px from the left, 300 up
        rect.sizeDelta = {120, 60};
        rect.setAnchoredPosition({100, 300});
        play.AddComponent<Image>();
        play.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    });
    engine_.LoadSceneNow("menu");
    engine_.Frame(1.0f / 60.0f);
    const auto tap = [&](glm::vec2 fromTopLeft) {
        // Press and release each get a frame of their own, as a click needs the button to see
        // both.
        for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_Event finger{};
            finger.type = type;
            finger.tfinger.fingerId = 5;
            finger.tfinger.x = fromTopLeft.x;
            finger.tfinger.y = fromTopLeft.y;
            input_.Handle(finger, {130, 281}, {390, 844});
            engine_.Frame(1.0f / 60.0f);
        }
    };
    // On the turned screen x runs down the window and y runs from its left edge. This tap is 100
    // px from the left and 544 down, so the game sees (544, 100), far from the button's 40..160 by
    // 270..330.
    tap({100.0f / 390, 1.0f - 300.0f / 844});  // where it would stand upright
    EXPECT_EQ(clicks, 0);
    // By the same rule this one reaches the game as (100, 300), the button's centre.
    tap({300.0f / 390, 100.0f / 844});  // turned: 300 px from the left, 100 down from the top
    EXPECT_EQ(clicks, 1);
}

// The phone's keyboard and the input method are placed over the field where it shows,
// turned on a window taller than wide: in window units, from the top-left.
TEST_F(DesktopInputTest, TheTextEntryAreaIsTheFocusedFieldWhereItShows) {
    const struct {
        const char* window;
        glm::ivec2 units, pixels;
        WindowRect expected;
    } cases[] = {
        // The field spans 40..160 across and 270..330 up of an 844×390 screen.
        {"landscape, pixels twice the units", {422, 195}, {844, 390}, {20, 30, 60, 30}},
        {"portrait, turned", {130, 281}, {390, 844}, {90, 13, 20, 40}},
    };
    // Landscape halves everything: x 40 / 2 = 20, y (390 - 330) / 2 = 30, size 60×30. In portrait
    // the field's height runs across the window, 270..330 px or 90..110 units at three pixels a
    // unit, and its width runs down it, 40..160 px or about 13..53 units. That gives {90, 13, 20,
    // 40}.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        engine_.setScreenSize(ScreenTurn::ForWindow(c.pixels).logicalSize());
        engine_.RegisterScene("form", [](Scene& s) {
            GameObject& canvas = s.CreateObject("canvas");
            canvas.AddComponent<Canvas>().referenceResolution = {844, 390};
            GameObject& field = s.CreateObject("field", canvas);
            auto& rect = field.AddComponent<RectTransform>();
            rect.anchorMin = rect.anchorMax = glm::vec2(0);
            rect.sizeDelta = {120, 60};
            rect.setAnchoredPosition({100, 300});
            field.AddComponent<Image>();
            field.AddComponent<InputField>();
        });
        engine_.LoadSceneNow("form");
        engine_.Frame(1.0f / 60.0f);
        // Typing focuses the field, and the area asked for next is that of the focused one.
        ASSERT_TRUE(TypeInto(engine_, "field", "a"));
        EXPECT_EQ(FocusedFieldArea(engine_, c.units, c.pixels), c.expected);
    }
}

TEST_F(DesktopInputTest, KeysTextAndSteering) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_UP));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_d));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "中a");
    Feed(text);
    engine_.input().BeginFrame();
    EXPECT_TRUE(engine_.input().GetKeyDown(Key::Escape));
    EXPECT_EQ(engine_.input().text(), "中a");
    // D steers right and Up steers forward. The two axes are independent, so a diagonal is (1, 1)
    // and not scaled to length one.
    EXPECT_EQ(engine_.input().axes(), glm::vec2(1, 1));

    Feed(KeyEvent(SDL_KEYUP, SDLK_UP));
    engine_.input().BeginFrame();
    EXPECT_EQ(engine_.input().axes(), glm::vec2(1, 0));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Handle returns false to say that the player should stop.
    EXPECT_FALSE(Feed(quit));
}

// One hand on the keyboard sprints and steers: Shift stays held while the
// movement keys come and go, and does not steer itself.
TEST_F(DesktopInputTest, ShiftStaysHeldWhileTheMovementKeysSteer) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT));
    engine_.input().BeginFrame();
    EXPECT_EQ(engine_.input().axes(), glm::vec2(0, 0));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_a));
    engine_.input().BeginFrame();
    EXPECT_TRUE(engine_.input().GetKey(Key::Shift));
    EXPECT_EQ(engine_.input().axes(), glm::vec2(-1, 0));
    // The release and the opposite press arrive between two frames, so the axis goes straight from
    // -1 to 1 without a frame at rest.
    Feed(KeyEvent(SDL_KEYUP, SDLK_a));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_d));
    engine_.input().BeginFrame();
    EXPECT_TRUE(engine_.input().GetKey(Key::Shift));
    EXPECT_EQ(engine_.input().axes(), glm::vec2(1, 0));
    Feed(KeyEvent(SDL_KEYUP, SDLK_LSHIFT));
    engine_.input().BeginFrame();
    EXPECT_FALSE(engine_.input().GetKey(Key::Shift));
    // GetKeyUp reports the release in the frame that first sees it, when GetKey is already false.
    EXPECT_TRUE(engine_.input().GetKeyUp(Key::Shift));
}

TEST_F(DesktopInputTest, HeldBackspaceKeepsErasingInTheFocusedField) {
    engine_.RegisterScene("form", [](Scene& s) {
        GameObject& canvas = s.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& field = s.CreateObject("field", canvas);
        field.AddComponent<RectTransform>().sizeDelta = {400, 80};
        field.AddComponent<Image>();
        field.AddComponent<InputField>();
    });
    engine_.LoadSceneNow("form");
    engine_.Frame(1.0f / 60.0f);
    ASSERT_TRUE(TypeInto(engine_, "field", "abcde"));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
    SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE);
    // SDL marks the key events of a held key this way. They have to erase like the first press:
    // one press and two repeats take three letters from "abcde", all in a single frame.
    repeat.key.repeat = 1;
    Feed(repeat);
    Feed(repeat);
    engine_.Frame(1.0f / 60.0f);
    EXPECT_EQ(engine_.Find("field")->GetComponent<InputField>()->text(), "ab");
}

}  // namespace
}  // namespace kw::test
