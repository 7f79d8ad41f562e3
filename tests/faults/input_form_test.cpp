// The member intake form typed into, through the keyboard's path, with what a
// paste or a broken keyboard can bring: a megabyte, bytes that are not UTF-8,
// NUL, line breaks, direction marks, combining marks, emoji. Every field keeps
// one line of well-formed text within its limit, OK stores only a sane name, and
// the preferences still save.
#include "GameFixture.h"
#include "OddInput.h"
#include "gameplay/GamePlayScript.h"
#include "engine/InputField.h"
#include "engine/Utf8.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

struct OddText {
    const char* name;
    std::string text;
    const char* storedName;  // what OK stores as the name; null where the form refuses it
};

std::vector<OddText> OddTexts() {
    return {
        {"a megabyte of letters", std::string(1 << 20, 'W'), "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"},
        {"a megabyte of random bytes", RandomBytes(1 << 20, 19), nullptr},
        {"bytes that are not UTF-8", "Sa\xff\xfem\xc3", "Sam"},
        {"a NUL inside", std::string("Sa\0m", 4), "Sam"},
        {"line breaks", "Sam\nSmith\r\n\xe2\x80\xa8", "SamSmith"},
        {"direction marks", "\u202eSam\u202c\u200f", nullptr},
        {"combining marks", "Zo\u0308e" + std::string(100, '\xcc') + "\u0301\u0301\u0301", nullptr},
        {"emoji with joiners", "\U0001F3CB\uFE0F\u200D\u2640\uFE0F\U0001F4AA", nullptr},
    };
}

class OddEntries : public GameTest {
protected:
    void SetUp() override {
        SetPref(PrefKeys::lang, "en");
        StartLevel(1);
        gamePlay = Live<GamePlayScript>();
        ASSERT_NE(gamePlay, nullptr);
        gamePlay->userInputPannel->SetActive(true);
        Frames(1);
    }
    InputField& Field(int child) {
        return *Find("userInputPannel/#" + std::to_string(child))->GetComponent<InputField>();
    }

    GamePlayScript* gamePlay = nullptr;
};

TEST_F(OddEntries, EveryFieldKeepsOneLineOfUtf8WithinItsLimit) {
    for (const OddText& odd : OddTexts())
        for (int child = 0; child < 4; ++child) {
            SCOPED_TRACE(::testing::Message() << odd.name << ", field " << child);
            ASSERT_TRUE(TypeInto(engine(), "userInputPannel/#" + std::to_string(child), odd.text));
            Frames(1);
            const std::string& kept = Field(child).text();
            ExpectCleanText(kept);
            EXPECT_LE(DecodeUtf8(kept).size(), static_cast<std::size_t>(Field(child).characterLimit));
            EXPECT_EQ(*Text("userInputPannel/#" + std::to_string(child) + "/Text"), kept) << "the label shows the field";
        }
    EXPECT_EQ(Field(0).text(), "\U0001F3CB\uFE0F\u200D\u2640\uFE0F\U0001F4AA") << "emoji are text like any other";
}

TEST_F(OddEntries, OkStoresOnlyASaneNameAndThePreferencesStillSave) {
    for (const OddText& odd : OddTexts()) {
        SCOPED_TRACE(odd.name);
        SetPref(PrefKeys::PlayerInfo, 0);
        SetPref(PrefKeys::PlayerName, "-");
        // An accepted form opens the objective over where the form stood.
        gamePlay->objective_UI->SetActive(false);
        gamePlay->userInputPannel->SetActive(true);
        ASSERT_TRUE(TypeInto(engine(), "userInputPannel/#0", odd.text));
        for (int child = 1; child < 4; ++child)
            ASSERT_TRUE(TypeInto(engine(), "userInputPannel/#" + std::to_string(child), "70" + odd.text));
        ASSERT_TRUE(Click("UserInputPannelOkButton"));
        EXPECT_EQ(IntPref(PrefKeys::PlayerInfo), odd.storedName ? 1 : 0);
        EXPECT_EQ(engine().prefs().GetString(PrefKeys::PlayerName), odd.storedName ? odd.storedName : "-");
        EXPECT_TRUE(engine().prefs().Save());
    }
}

}  // namespace
}  // namespace kw::testing
