// Outside text where the game writes lines and JSON: the log, the saved
// preferences, and the printable form every error line quotes.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CoreTestSupport.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Utf8.h"

namespace kw::testing {
namespace {

// Passes malformed bytes, line breaks and control characters through PrintableText, Log and
// Preferences and compares what comes out. A bad byte becomes U+FFFD in all three; the printable
// form and the log also turn controls into escapes such as \x0a, which keeps a message on one
// line. The preferences test saves with one object and reads with another, so its values must come
// from the file.
TEST(OutsideText, PrintableTextIsOneLineOfUtf8CutAtACharacter) {
    struct Case {
        const char* name;
        std::string text;
        // Counts characters, not bytes, and the ellipsis comes on top: four characters with a
        // limit of 3 print as three and an ellipsis.
        std::size_t most;
        std::string printed;
    };
    const Case cases[] = {
        {"plain and Chinese", "Sam \u4e2d\u6587", 60, "Sam \u4e2d\u6587"},
        {"malformed bytes", "a\xff\xc3z\xe4\xb8", 60, "a\uFFFD\uFFFDz\uFFFD\uFFFD"},
        {"a surrogate", "\xed\xa0\x80", 60, "\uFFFD\uFFFD\uFFFD"},
        {"line breaks, NUL and an escape", std::string("a\nb\r\0\x1b[2J", 9), 60, "a\\x0ab\\x0d\\x00\\x1b[2J"},
        {"DEL, a C1 control and a line separator", "\x7f\xc2\x85\xe2\x80\xa8", 60, "\\x7f\\x85\\u2028"},
        {"cut after three characters", "\u4e2d\u6587\u5b57\u7b26", 3, "\u4e2d\u6587\u5b57\u2026"},
        {"a cut that counts a bad byte as one", "\xff\xff\xff\xff", 2, "\uFFFD\uFFFD\u2026"},
        {"no cut at the exact length", "abc", 3, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrintableText(c.text, c.most), c.printed);
    }
}

TEST(OutsideText, TheLogKeepsEachLineOneLineOfUtf8) {
    Log log;
    const char raw[] = "music file \xff\xfe.mp3\nforged line\0 end";
    // The length is passed because a plain C string would end at the inner NUL; the 1 taken off is
    // the closing zero.
    log.Write(std::string(raw, sizeof raw - 1));
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_EQ(line, "music file \uFFFD\uFFFD.mp3\\x0aforged line\\x00 end");
    EXPECT_TRUE(nlohmann::json::accept(nlohmann::json(line).dump()));
}

// Saving threw on a string that was not UTF-8 (JSON holds only UTF-8), which ended the game.
TEST(OutsideText, PreferencesSaveAndReadBackTextThatWasNotUtf8) {
    const TempFolder folder = FreshTestFolder();
    const std::filesystem::path file = folder / "preferences.json";
    Log log;
    {
        Preferences prefs(file, log);
        prefs.SetString("PlayerName", "Sa\xffm");
        prefs.SetInt("bad\xc3key", 3);
        ASSERT_TRUE(prefs.Save());
    }
    Preferences again(file, log);
    EXPECT_EQ(again.GetString("PlayerName"), "Sa\uFFFDm");
    // The bad byte in a key is replaced too, so the value is found under the new spelling.
    EXPECT_EQ(again.GetInt("bad\uFFFDkey"), 3);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

}  // namespace
}  // namespace kw::testing
