// Every fixed label of every scene follows the language: it is bound to a key
// of the string table that has both texts. Labels the game's code writes are
// listed below and must stay unbound, or the binding would overwrite them.
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "GameFixture.h"
#include "localization/LocalizationText.h"
#include "engine/Text.h"

namespace kw::testing {
namespace {

// An entry does two things: it excuses the label from needing a key, and it forbids one. The
// reason is printed when a listed label turns out to be bound.
struct CodeSetLabel {
    std::string_view path;  // the object's path, or its end after a "/"
    std::string_view reason;
};

constexpr CodeSetLabel kCodeSetLabels[] = {
    {"health/noticeTitle", "the launch notice writes its texts once the channel has set the language"},
    {"health/noticeFirstLine", "the launch notice writes its texts once the channel has set the language"},
    {"health/noticeSecondLine", "the launch notice writes its texts once the channel has set the language"},
    {"health/ov/ageRating", "the launch notice writes its texts once the channel has set the language"},
    {"levelNumber_Text", "the shop writes the level number"},
    {"cashText", "the menus write the cash with its unit"},
    {"distanceWithArrow_Text", "the navigation aid writes the distance"},
    {"distanceOnDestination_Text", "the navigation aid writes the distance"},
    {"_ShortObjectiveAnimation/ShortText", "the gym picks the short objective by language"},
    {"exerciseObjective/text", "the gym picks the objective by language"},
    {"objective_Text", "the gym picks the objective by language"},
    {"pause_Text", "the gym picks the objective by language"},
    {"storyText", "the story types its pages itself"},
    {"gameOverTitle_text", "the result screen names the outcome"},
    {"musicPlayer/text", "the name of the playing track"},
    {"PauseButton_OnClick/Text", "the pause sign, the same in both languages"},
    {"musicPlayer/pauseButton/Text", "the pause sign, the same in both languages"},
};

// Climbs from the object to its root and puts each parent's name in front, so the root comes
// first, in the form the table's entries are written in.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (Transform* up = object.transform().parent(); up; up = up->parent()) path = up->gameObject().name() + "/" + path;
    return path;
}

// Returns a pointer into the constant table, valid for the whole program, or null for a label that
// must be bound.
const CodeSetLabel* CodeSet(const std::string& path) {
    for (const CodeSetLabel& label : kCodeSetLabels) {
        const std::string_view end = label.path;
        if (path == end) return &label;
        // The path must be longer than the entry, so that there is a character before the match to
        // look at. That character must be a slash: "menu/cashText" matches "cashText", but
        // "menu/totalcashText" does not.
        if (path.size() > end.size() && path.ends_with(end) && path[path.size() - end.size() - 1] == '/') return &label;
    }
    return nullptr;
}

// Whether a text holds words: a Latin letter or a CJK character. Figures and
// signs ("1000$", "0:00", "<", "»") read the same in both languages.
bool HasWords(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        // The first byte tells how many bytes the UTF-8 character takes. Every branch gives at
        // least 1, so the loop moves on even over malformed text.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask strips the length marker from the first byte, and each following byte adds six
        // bits. "开" is E5 BC 80: 5, then 0x17C, then 0x5F00. The bound on i + k stops a character
        // cut off at the end from reading past the text.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
        // isalpha is asked only about ASCII, where its argument is in range. "»" comes out as 0xBB
        // and passes neither test. Everything from 0x2E80 up counts as words, full-width brackets
        // included; accented Latin letters do not count by themselves.
        if ((code < 0x80 && std::isalpha(static_cast<int>(code))) || code >= 0x2E80) return true;
        i += length;
    }
    return false;
}

TEST(LabelWords, FiguresAndSignsNeedNoTranslation) {
    const struct { std::string_view text; bool words; } cases[] = {
        {"1000$", false}, {"0:00", false}, {" ", false}, {"»", false}, {"|<", false}, {"+60", false},
        {"x2 cash", true}, {"OK", true}, {"开始", true}, {"+1000（视频）", true},
    };
    for (const auto& c : cases) EXPECT_EQ(HasWords(c.text), c.words) << c.text;
}

class LabelCoverage : public GameTest {};

// Looks at the labels as the scene builds them, before any play. A label that is empty or holds
// only figures at that point is passed over, even if code writes words into it later.
TEST_F(LabelCoverage, EveryFixedLabelOfEverySceneIsBoundToAKeyWithBothTexts) {
    for (const std::string name : {"health", "SplashScreen", "MainMenu", "GamePlay"}) {
        LoadScene(name);
        const LocalizationManager& table = LocalizationManager::GetInstance(engine());
        // Hidden panels included: every object exists once the scene is built.
        for (const auto& object : scene().objects()) {
            const kw::Text* label = object->GetComponent<kw::Text>();
            if (!label || !HasWords(label->text)) continue;
            const std::string path = PathOf(*object);
            const auto* bound = object->GetComponent<LocalizationText>();
            // The list is asked before the binding, so a listed label never reaches the key
            // checks. The message may read bound->key because it is put together only when the
            // expectation fails, and then bound is not null.
            if (const CodeSetLabel* listed = CodeSet(path)) {
                EXPECT_EQ(bound, nullptr) << name << ": " << path << " (" << listed->reason
                                          << ") is bound to the key \"" << bound->key << "\"";
                continue;
            }
            // Must skip to the next label after reporting, since the lookups below read the key
            // through bound.
            if (!bound) {
                ADD_FAILURE() << name << ": the label " << path << " \"" << label->text << "\" has no key in My/lang";
                continue;
            }
            // dic1 holds the Chinese texts and dic2 the English ones. A key that is missing and a
            // key with an empty text fail alike, and each language is reported by itself, so one
            // label can give two failures.
            const auto chinese = table.dic1.find(bound->key);
            const auto english = table.dic2.find(bound->key);
            EXPECT_TRUE(chinese != table.dic1.end() && !chinese->second.empty())
                << name << ": " << path << " is bound to \"" << bound->key << "\" without a Chinese text";
            EXPECT_TRUE(english != table.dic2.end() && !english->second.empty())
                << name << ": " << path << " is bound to \"" << bound->key << "\" without an English text";
        }
    }
}

// The Latin words of a text ("Shift", "MET"), in order.
std::vector<std::string> LatinWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// A Chinese player reads a key by its cap, named as a key: "Shift 键", or "按 G"
// (press G); a unit (MET) and the language button's "English" stay as they are.
// Any other English word in a Chinese text is one the translation missed, and
// a bare "（Shift）" reads as an English aside.
TEST_F(LabelCoverage, ChineseTextsHoldNoEnglishWordsButKeyCapsNamedAsKeys) {
    const std::set<std::string> keyCaps = {"Shift", "Tab", "Esc", "Enter", "Space"};
    const std::set<std::string> asTheyAre = {"MET", "English"};
    for (const auto& [key, chinese] : LocalizationManager::GetInstance(engine()).dic1)
        for (const std::string& word : LatinWords(chinese)) {
            if (asTheyAre.count(word)) continue;
            EXPECT_TRUE(keyCaps.count(word) || word.size() == 1) << key << ": \"" << word << "\" in \"" << chinese << "\"";
            const bool namedAsKey = chinese.find(word + " 键") != std::string::npos || chinese.find("按 " + word) != std::string::npos;
            EXPECT_TRUE(namedAsKey) << key << ": the key " << word << " is not named as a key in \"" << chinese << "\"";
        }
}

TEST_F(LabelCoverage, TheLaunchNoticeInChineseShowsNoEnglish) {
    Host("vivo");
    LoadScene("health");
    ASSERT_EQ(engine().prefs().GetString("lang"), "zh");
    int shown = 0;
    for (const auto& object : scene().objects()) {
        const kw::Text* label = object->GetComponent<kw::Text>();
        if (!label || !object->activeInHierarchy() || label->text.empty()) continue;
        ++shown;
        EXPECT_TRUE(LatinWords(label->text).empty()) << PathOf(*object) << ": \"" << label->text << "\"";
    }
    EXPECT_GE(shown, 3);
}

}  // namespace
}  // namespace kw::testing
