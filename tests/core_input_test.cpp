/*
 * Tries how input events become the state that a frame reads. Events are queued as they come, and
 * BeginFrame turns the queue into down, held and up for that frame. Keys and pad buttons work
 * alike, while the steering axes combine held keys with the pad's stick.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Input.h"

namespace kw {
namespace {

// What one frame reads of a key after the events queued before it.
struct KeyCase {
    const char* what;
    bool heldBefore;
    std::vector<bool> events;  // true: down, false: up
    bool down, held, up;
};

TEST(Input, KeyEventsBetweenTwoFramesAreReadInTheirOrder) {
    // A tap shorter than a frame reads as down, held and up together, so it is not lost. Down and
    // up need a change: repeating a held key gives no new down, and releasing a key not held gives
    // no up.
    const KeyCase cases[] = {
        {"pressed", false, {true}, true, true, false},
        {"tapped within one frame", false, {true, false}, true, true, true},  // held for the frame it went down
        {"released", true, {false}, false, false, true},
        {"released and pressed again", true, {false, true}, true, true, true},
        {"still held", true, {}, false, true, false},
        {"a release of a key not held", false, {false}, false, false, false},
        {"auto-repeat while held", true, {true}, false, true, false},
    };
    for (const KeyCase& c : cases) {
        Input input;
        if (c.heldBefore) {
            input.QueueKeyDown(Key::Escape);
            // This frame uses up the down of the first press, so the tested frame starts with the
            // key simply held.
            input.BeginFrame();
        }
        for (bool down : c.events) down ? input.QueueKeyDown(Key::Escape) : input.QueueKeyUp(Key::Escape);
        input.BeginFrame();
        EXPECT_EQ(input.GetKeyDown(Key::Escape), c.down) << c.what;
        EXPECT_EQ(input.GetKey(Key::Escape), c.held) << c.what;
        EXPECT_EQ(input.GetKeyUp(Key::Escape), c.up) << c.what;
        input.BeginFrame();
        EXPECT_FALSE(input.GetKeyDown(Key::Escape)) << c.what << ": went down for one frame only";
        EXPECT_FALSE(input.GetKeyUp(Key::Escape)) << c.what << ": went up for one frame only";
    }
}

TEST(Input, ScriptKeyNamesMapToKeys) {
    EXPECT_EQ(KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("delete"), Key::Delete);
    EXPECT_EQ(KeyFromName("k"), LetterKey('k'));
    EXPECT_EQ(KeyFromName("V"), LetterKey('v'));
    EXPECT_EQ(KeyFromName("kk"), Key::Unknown);
    EXPECT_EQ(KeyFromName(""), Key::Unknown);
    EXPECT_EQ(KeyFromName("?"), Key::Unknown);
}

TEST(Input, PadButtonsAreReadLikeKeysAndALostPadLetsGo) {
    EXPECT_EQ(PadButtonFromName("leftshoulder"), PadButton::LeftShoulder);
    EXPECT_EQ(PadButtonFromName("dpup"), PadButton::DpadUp);
    EXPECT_EQ(PadButtonFromName("A"), PadButton::Unknown) << "SDL's names are lower case";
    EXPECT_EQ(PadButtonFromName("select"), PadButton::Unknown);

    Input input;
    input.QueuePadDown(PadButton::X);
    input.SetPadStick({0.0f, 1.0f});
    input.BeginFrame();
    EXPECT_TRUE(input.GetPadDown(PadButton::X));
    EXPECT_FALSE(input.padLost());
    // No release is queued: losing the pad must by itself let go of X and centre the stick, or
    // both would stay as last reported.
    input.QueuePadLost();
    input.BeginFrame();
    EXPECT_TRUE(input.padLost());
    EXPECT_TRUE(input.GetPadUp(PadButton::X));
    EXPECT_FALSE(input.GetPad(PadButton::X));
    EXPECT_EQ(input.axes(), glm::vec2(0.0f));
    input.BeginFrame();
    EXPECT_FALSE(input.padLost()) << "told for one frame";
}

TEST(Input, TheStickHasADeadZoneAndStretchesBeyondIt) {
    // The values fit a dead zone of 0.2 stretched evenly up to 1: (0.6 - 0.2) / 0.8 = 0.5, while
    // {0.15, 0.1} is about 0.18 long and gives nothing. The diagonal, about 1.41 long, is cut to
    // 1.
    EXPECT_EQ(ApplyDeadZone({0.15f, 0.1f}), glm::vec2(0.0f));
    EXPECT_NEAR(ApplyDeadZone({0.6f, 0.0f}).x, 0.5f, 1e-5f);
    EXPECT_NEAR(ApplyDeadZone({0.0f, -1.0f}).y, -1.0f, 1e-5f);
    const glm::vec2 diagonal = ApplyDeadZone({1.0f, 1.0f});
    EXPECT_NEAR(diagonal.x, diagonal.y, 1e-6f) << "the direction is kept";
    EXPECT_NEAR(glm::length(diagonal), 1.0f, 1e-5f);
}

TEST(Input, HeldKeysStickAndSetAxesAddUpWithinTheRange) {
    Input input;
    input.QueueKeyDown(Key::Up);
    input.QueueKeyDown(LetterKey('d'));
    input.QueueKeyDown(Key::Shift);
    input.BeginFrame();
    EXPECT_EQ(input.axes(), glm::vec2(1, 1));
    // The stick's -1 cancels the 1 from the d key, which leaves (0, 1), and no new frame is needed
    // for it to count. With key steering off only the stick remains, though the keys are still
    // down.
    input.SetPadStick({-1.0f, 0.0f});
    EXPECT_EQ(input.axes(), glm::vec2(0, 1));
    input.SetKeysSteer(false);  // typing
    EXPECT_EQ(input.axes(), glm::vec2(-1, 0));
}

}  // namespace
}  // namespace kw
