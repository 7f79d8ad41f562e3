// Scripts that are not what a script should be: bytes that are not text, words
// where numbers go, numbers past what a script may ask for, blocks nested past
// the stack's comfort, files that are folders or endless. Each is refused before
// anything runs, with the line at fault and a message that quotes it safely.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CoreTestSupport.h"
#include "OddInput.h"
#include "app/Script.h"
#include "app/ScriptFile.h"

namespace kw::testing {
namespace {

// Feeds script text to ParseScript through a string stream and checks the parsed lines or the
// error that comes back; no command runs here. The refusal test walks a table pairing a text with
// the line number and part of the message it must give, while the acceptance test uses values on
// the limits themselves. The last two tests cover how an error shortens a huge word and how
// ReadScriptFile limits what it loads before any parsing.
ParsedScript Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseScript(in);
}

TEST(ScriptInput, RefusesBadBytesHugeNumbersAndMissingArgumentsAtTheirLine) {
    struct Case {
        const char* name;
        // A std::string with an explicit length lets the NUL case hold its zero byte: 7 bytes for
        // the launch line, 8 for "frames 1", the NUL and a line break make 17.
        std::string text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"invalid UTF-8 in a word", "launch\nclick \xff\xfe\n", 2, "not UTF-8 text at byte 7"},
        {"invalid UTF-8 in free text", "type nameField Sa\xc3m\n", 1, "not UTF-8 text at byte 18"},
        {"a truncated character at the end", "launch\xe4\xb8", 1, "not UTF-8 text"},
        {"an overlong slash", "click a\xc0\xaf\n", 1, "not UTF-8 text"},
        {"a NUL", std::string("launch\nframes 1\0\n", 17), 2, "control character (\\x00)"},
        {"an escape in free text", "pref-str name \x1b[31mred\n", 1, "control character (\\x1b)"},
        {"a line separator", "type nameField a\xe2\x80\xa8z\n", 1, "control character (\\u2028)"},
        {"a missing argument", "wait\n", 1, "takes 1 argument"},
        {"a missing second argument", "hold space\n", 1, "takes 2 argument"},
        {"a wait past the bound", "wait 3600.5\n", 1, "from 0 to 3600"},
        {"a wait too large for any clock", "wait 1e19\n", 1, "from 0 to 3600"},
        {"an infinite wait", "wait inf\n", 1, "seconds"},
        {"frames past the bound", "frames 216001\n", 1, "from 0 to 216000"},
        {"frames past any integer", "frames 99999999999999999999\n", 1, "whole number"},
        {"a repeat count past the bound", "repeat 100001\nend\n", 1, "from 0 to 100000"},
        {"journal days past the bound", "journal-sample 3651\n", 1, "from 0 to 3650"},
        {"a level past an int", "level -2147483649\n", 1, "not a level from 1 to 10"},
        {"a stick past its travel", "stick 1e308 0 1\n", 1, "from -1 to 1"},
        {"a walk past the bound", "walk-to tableCollider 1e6\n", 1, "from 0 to 3600"},
        {"repeats that multiply past the game-time bound", "repeat 100000\nrepeat 100000\nframes 1\nend\nend\n", 1,
         "more than 100 hours of game time"},
        {"repeats that multiply past the line bound", "launch\nrepeat 100000\nrepeat 101\nstate\nend\nend\n", 2,
         "10000000 line runs"},
        {"repeats nested past the bound", Repeated("repeat 1\n", 100000) + Repeated("end\n", 100000), 17,
         "nested more than 16 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedScript script = Parse(c.text);
        EXPECT_EQ(script.errorLine, c.line);
        EXPECT_NE(script.error.find(c.says), std::string::npos) << script.error;
        ExpectCleanText(script.error);
    }
}

TEST(ScriptInput, TakesWhatIsWithinTheBoundsAndOddTextThatIsStillText) {
    const ParsedScript script = Parse(
        "\xEF\xBB\xBFlaunch\n"  // a byte-order mark before the first command
        "repeat 100000\nframes 2\nend\n" + Repeated("repeat 1\n", 15) + "wait 3600\n" + Repeated("end\n", 15) +
        "type nameField \u202eevil\u202c Zo\u0308e \U0001F4AA\t\n"
        "stick -1 1 0.5\n");
    ASSERT_EQ(script.error, "");
    // A repeat block counts as one line here, so launch, two repeats, type and stick make five.
    // The assertion stops the test before a shorter list is indexed.
    ASSERT_EQ(script.lines.size(), 5u);
    EXPECT_EQ(script.lines[0].command, "launch");
    // Free text stays as written, down to the trailing tab; words[0] holds the field name.
    EXPECT_EQ(script.lines[3].words[1], "\u202eevil\u202c Zo\u0308e \U0001F4AA\t");
}

TEST(ScriptInput, AnErrorQuotesALongWordShortAndAtACharacterBoundary) {
    // 262144 characters of three bytes make one word of 786432 bytes, so an error quoting it
    // whole, or cutting it inside a character, would show below.
    const ParsedScript script = Parse("frames " + Repeated("\u4e2d", 1 << 18) + "\n");
    EXPECT_NE(script.error.find("\"\u4e2d\u4e2d"), std::string::npos) << script.error.substr(0, 200);
    EXPECT_NE(script.error.find("\u2026\" is not a whole number"), std::string::npos) << script.error.substr(0, 200);
    EXPECT_LT(script.error.size(), 400u);
    ExpectCleanText(script.error);
}

TEST(ScriptInput, FilesThatAreFoldersMissingOrEndlessAreRefused) {
    const TempFolder folder = FreshTestFolder();
    const std::filesystem::path justFits = folder / "just-fits.kws", tooLarge = folder / "too-large.kws";
    // Each stream is a temporary that closes at the end of its statement, so the bytes are written
    // out before the file is read. The pair shows that the limit itself is still allowed.
    std::ofstream(justFits, std::ios::binary) << std::string(script_bounds::kLargestFileBytes, '#');
    std::ofstream(tooLarge, std::ios::binary) << std::string(script_bounds::kLargestFileBytes + 1, '#');
    struct Case {
        std::string path;
        const char* says;  // empty: read
    };
    // /dev/urandom never ends and gives no size to check beforehand, so the limit has to hold
    // while bytes are being read.
    const Case cases[] = {
        {justFits.string(), ""},
        {tooLarge.string(), "larger than 1048576 bytes"},
        {"/dev/urandom", "larger than 1048576 bytes"},
        {folder.path().string(), "is a folder"},
        {(folder / "missing.kws").string(), "cannot read the script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ScriptFile file = ReadScriptFile(c.path);
        if (*c.says == '\0') {
            EXPECT_EQ(file.error, "");
            EXPECT_EQ(file.text.size(), script_bounds::kLargestFileBytes);
        } else {
            EXPECT_NE(file.error.find(c.says), std::string::npos) << file.error;
        }
    }
}

}  // namespace
}  // namespace kw::testing
