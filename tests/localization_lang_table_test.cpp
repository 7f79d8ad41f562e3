/*
 * Feeds ParseLangTable literal tables and compares the two dictionaries and the diagnostics it
 * returns, then runs it over the table in the assets folder. Between them the cases fix the rules
 * of the format: '=' parts the fields, a line feed parts the lines, the first text of a key wins,
 * and a malformed line costs only itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "localization/LangTable.h"
#include "engine/AssetsDir.h"

namespace kw {
namespace {

using Texts = std::map<std::string, std::string>;

// An ordered copy, so that expectations can be written as literals and failures print in a steady
// order.
Texts Sorted(const std::unordered_map<std::string, std::string>& dic) { return {dic.begin(), dic.end()}; }

TEST(LangTableTest, EachLineStoresItsSecondAndThirdFieldsUnderItsFirst) {
    // The third line has an empty middle field, which still counts as a field: "nozh" is stored
    // with an empty Chinese text instead of being skipped.
    const LangTable t = ParseLangTable("play=开始=Play\nfour=四=Four=ignored\nnozh==Only English\n =一个空格=One blank");
    EXPECT_EQ(Sorted(t.chinese), (Texts{{"play", "开始"}, {"four", "四"}, {"nozh", ""}, {" ", "一个空格"}}));
    EXPECT_EQ(Sorted(t.english), (Texts{{"play", "Play"}, {"four", "Four"}, {"nozh", "Only English"}, {" ", "One blank"}}));
    EXPECT_TRUE(t.diagnostics.empty());
}

TEST(LangTableTest, KeysAndTextsAreTakenExactlyAsTheyStand) {
    const LangTable t = ParseLangTable(" pad = 中 = en \r\n#c=注=note\\n");
    EXPECT_EQ(Sorted(t.chinese), (Texts{{" pad ", " 中 "}, {"#c", "注"}}));
    // The carriage return belongs to the last text of its line.
    EXPECT_EQ(Sorted(t.english), (Texts{{" pad ", " en \r"}, {"#c", "note\\n"}}));
}

struct MalformedCase {
    const char* name;
    const char* text;
    Texts chinese;
    std::vector<std::string> diagnostics;
};

TEST(LangTableTest, MalformedLinesAreSetAsideAndTheRestLoads) {
    // A line holding only a carriage return is not empty, so it is reported, while truly empty
    // lines pass in silence.
    const MalformedCase cases[] = {
        {"final line feed", "a=甲=A\n", {{"a", "甲"}}, {}},
        {"empty lines", "\n\na=甲=A\n\n\nb=乙=B", {{"a", "甲"}, {"b", "乙"}}, {}},
        {"two fields", "a=甲=A\nshort=短\nb=乙=B", {{"a", "甲"}, {"b", "乙"}},
         {"line 2: fewer than three fields, skipped"}},
        {"no separator", "lonely", {}, {"line 1: fewer than three fields, skipped"}},
        {"blank carriage-return line", "a=甲=A\r\n\r\nb=乙=B\r\n", {{"a", "甲"}, {"b", "乙"}},
         {"line 2: fewer than three fields, skipped"}},
        {"repeated key", "a=甲=A\nb=乙=B\na=丙=C", {{"a", "甲"}, {"b", "乙"}},
         {"line 3: key \"a\" repeated, the first text kept"}},
        {"empty text", "", {}, {}},
        {"only line feeds", "\n\n\n", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LangTable t = ParseLangTable(c.text);
        EXPECT_EQ(Sorted(t.chinese), c.chinese);
        // A line must enter both dictionaries or neither.
        EXPECT_EQ(t.english.size(), t.chinese.size());
        EXPECT_EQ(t.diagnostics, c.diagnostics);
    }
}

TEST(LangTableTest, ARepeatedKeyKeepsItsFirstEnglishTooAndBytesOfAnyKindNeverBreakTheLoader) {
    constexpr char kText[] = "k=一=One\nk=二=Two\n\0=\xff=\x80\n===";
    // The explicit length carries the parser past the embedded zero byte; the 1 taken off is the
    // literal's terminator.
    const LangTable t = ParseLangTable(std::string_view(kText, sizeof kText - 1));
    EXPECT_EQ(t.english.at("k"), "One");
    EXPECT_EQ(t.english.at(std::string(1, '\0')), "\x80");
    EXPECT_EQ(t.chinese.at(""), "");
}

TEST(LangTableTest, TheShippedTableLoadsWithNothingSetAside) {
    std::ifstream in(DefaultAssetsDir() / "My/lang.txt", std::ios::binary);
    ASSERT_TRUE(in) << "assets/My/lang.txt is missing";
    std::stringstream text;
    text << in.rdbuf();
    const LangTable t = ParseLangTable(text.str());
    EXPECT_EQ(t.diagnostics, std::vector<std::string>{});
    EXPECT_FALSE(t.chinese.empty());
    EXPECT_NE(text.str().back(), '\n');
}

}  // namespace
}  // namespace kw
