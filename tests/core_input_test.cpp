#include <gtest/gtest.h>

#include "platform/Input.h"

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

}  // namespace
}  // namespace kw
