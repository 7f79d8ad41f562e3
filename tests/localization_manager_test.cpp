/*
 * Checks where LocalizationManager gets its language and its texts, and how long it keeps them. On
 * first use it takes the saved "lang" value or, if there is none, derives one from the channel the
 * bridge reports and saves it. The table is read once for each engine, so a test that needs texts
 * writes them before its first GetInstance. FakeHost records the calls it receives, which shows
 * whether the channel was asked for at all.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "CoreTestSupport.h"
#include "host/BridgeSettings.h"
#include "host/Constant.h"
#include "localization/LocalizationManager.h"
#include "engine/HeadlessDriver.h"
#include "engine/FakeHost.h"
#include "state/PrefKeys.h"

namespace kw {
namespace {

namespace fs = std::filesystem;

int ChannelQuestions(const FakeHost& host) {
    int asked = 0;
    for (const auto& call : host.calls()) asked += call.name == "getChannel";
    return asked;
}

// A fresh data folder and assets folder per test, so saved "lang" values and
// string tables never leak from one test into the next.
class LocalizationManagerTest : public ::testing::Test {
protected:
    LocalizationManagerTest() {
        // An ofstream does not create folders, so this one must exist before WriteTable runs.
        fs::create_directories(root / "assets" / "My");
        BridgeSettings::UseChannel("hw");
    }
    void WriteTable(const std::string& text) {
        // Binary mode keeps line endings as given, so "\r\n" reaches the parser unchanged on each
        // platform. The temporary stream closes at the end of the statement, and the table is then
        // complete on disk.
        std::ofstream(root / "assets" / "My" / "lang.txt", std::ios::binary) << text;
    }
    Engine& Start() {
        // A second call replaces the engine, which ends the life of the manager and of references
        // taken from the earlier one.
        engine = std::make_unique<Engine>(EngineConfig{.dataDir = root / "data", .assetsDir = root / "assets"});
        engine->RegisterScene("A", [](Scene& s) { EnsureBridge(s.engine()); });
        engine->RegisterScene("B", [](Scene& s) { EnsureBridge(s.engine()); });
        engine->LoadSceneNow("A");
        return *engine;
    }
    // Keeps an unknown key, for which GetValue returns null, apart from a key whose text is empty.
    static std::string Shown(const LocalizationManager& table, const std::string& key) {
        const std::string* text = table.GetValue(key);
        return text ? *text : "<nothing>";
    }

    // The order of these members matters: root is built from folder, and the engine, declared
    // last, is destroyed before both.
    const testing::TempFolder folder = testing::FreshTestFolder();
    const fs::path root = folder.path();
    std::unique_ptr<Engine> engine;
};

TEST_F(LocalizationManagerTest, FirstUseWithoutASavedLanguageTakesItFromTheChannel) {
    // Only the exact spelling "overseas" gives English; the capitalised one falls to Chinese like
    // any other channel.
    const std::pair<const char*, const char*> cases[] = {
        {"overseas", "en"}, {"none", "zh"}, {"hw", "zh"}, {"", "zh"}, {"oppo", "zh"}, {"Overseas", "zh"},
    };
    for (const auto& [channel, lang] : cases) {
        SCOPED_TRACE(channel);
        // Drops the language saved by the previous round. A saved one would be used without a
        // question to the host, and the count below would be 0.
        fs::remove_all(root / "data");
        Engine& e = Start();
        FakeHost host(e, channel);
        e.setHost(&host);
        const LocalizationManager& table = LocalizationManager::GetInstance(e);
        EXPECT_EQ(table.language, lang);
        EXPECT_EQ(e.prefs().GetString(PrefKeys::lang), lang);
        EXPECT_EQ(ChannelQuestions(host), 1);
    }
}

TEST_F(LocalizationManagerTest, TheTestSwitchReportsNoneAndSoChinese) {
    BridgeSettings::Current().isTest = true;
    Engine& e = Start();
    FakeHost host(e, "overseas");
    e.setHost(&host);
    EXPECT_EQ(LocalizationManager::GetInstance(e).language, "zh");
    EXPECT_EQ(ChannelQuestions(host), 0);
}

TEST_F(LocalizationManagerTest, ASavedLanguageIsKeptAndTheHostIsNotAsked) {
    Engine& e = Start();
    FakeHost host(e, "overseas");
    e.setHost(&host);
    // The opposite of what the "overseas" host would lead to, so the result shows which source was
    // used.
    e.prefs().SetString(PrefKeys::lang, "zh");
    EXPECT_EQ(LocalizationManager::GetInstance(e).language, "zh");
    EXPECT_EQ(ChannelQuestions(host), 0);
}

TEST_F(LocalizationManagerTest, TextsFollowTheLanguageAndAnyOtherCodeReadsEnglish) {
    // One key lacks its Chinese text and one its English. Each must read as empty in that
    // language, with no fallback to the other.
    WriteTable("play=开始=Play\nnozh==Only English\nnoen=只有中文=");
    Engine& e = Start();
    LocalizationManager& table = LocalizationManager::GetInstance(e);
    struct Row { const char* lang; const char* play; const char* nozh; const char* noen; };
    const Row rows[] = {
        {"zh", "开始", "", "只有中文"},
        {"en", "Play", "Only English", ""},
        {"fr", "Play", "Only English", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lang);
        // The code is saved as given, even "fr", for which the table has no column.
        table.setLang(r.lang);
        EXPECT_EQ(e.prefs().GetString(PrefKeys::lang), r.lang);
        EXPECT_EQ(Shown(table, "play"), r.play);
        EXPECT_EQ(Shown(table, "nozh"), r.nozh);
        EXPECT_EQ(Shown(table, "noen"), r.noen);
        EXPECT_EQ(Shown(table, "missing"), "<nothing>");
        EXPECT_EQ(Shown(table, " "), "<nothing>");
    }
}

TEST_F(LocalizationManagerTest, TheTableIsLoadedOncePerProcessNotPerScene) {
    WriteTable("play=开始=Play");
    Engine& e = Start();
    LocalizationManager* first = &LocalizationManager::GetInstance(e);
    first->setLang("en");
    // Changes the file behind the manager's back: a reload on the scene change would show "Again".
    WriteTable("play=再来=Again");
    e.LoadScene("B");
    HeadlessDriver(e).Frames(2);
    ASSERT_EQ(e.activeSceneName(), "B");
    LocalizationManager& again = LocalizationManager::GetInstance(e);
    EXPECT_EQ(&again, first);
    EXPECT_EQ(Shown(again, "play"), "Play");
    EXPECT_EQ(again.language, "en");
}

TEST_F(LocalizationManagerTest, AFreshEngineReadsTheTableAfresh) {
    WriteTable("play=开始=Play");
    LocalizationManager::GetInstance(Start()).setLang("en");
    WriteTable("play=再来=Again");
    // Without this the "en" saved by the first engine would be found again, and the language would
    // not come from the channel.
    fs::remove_all(root / "data");
    const LocalizationManager& table = LocalizationManager::GetInstance(Start());
    EXPECT_EQ(table.language, "zh");
    EXPECT_EQ(Shown(table, "play"), "再来");
}

TEST_F(LocalizationManagerTest, AMalformedTableLoadsWhatIsValidAndLogsEachBadLine) {
    WriteTable("a=甲=A\r\n\nshort=短\na=丙=C\nb=乙=B\n");
    Engine& e = Start();
    // Leaves only what the manager itself logs on its first use.
    e.log().Clear();
    LocalizationManager& table = LocalizationManager::GetInstance(e);
    EXPECT_EQ(Shown(table, "a"), "甲");
    EXPECT_EQ(Shown(table, "b"), "乙");
    table.setLang("en");
    EXPECT_EQ(Shown(table, "a"), "A\r");
    EXPECT_EQ(e.log().lines(), (std::vector<std::string>{
                                   "My/lang line 3: fewer than three fields, skipped",
                                   "My/lang line 4: key \"a\" repeated, the first text kept",
                               }));
}

TEST_F(LocalizationManagerTest, AMissingTableGivesEmptyTextsAndOneLogLine) {
    Engine& e = Start();
    e.log().Clear();
    const LocalizationManager& table = LocalizationManager::GetInstance(e);
    EXPECT_TRUE(table.dic1.empty());
    EXPECT_TRUE(table.dic2.empty());
    EXPECT_EQ(Shown(table, "play"), "<nothing>");
    ASSERT_EQ(e.log().lines().size(), 1u);
    EXPECT_NE(e.log().lines()[0].find("My/lang"), std::string::npos);
}

TEST_F(LocalizationManagerTest, FirstUseBeforeAnySceneMakesTheBridgeItAsks) {
    // Start is not used here, so no scene has made a bridge yet and GetInstance has to make its
    // own.
    engine = std::make_unique<Engine>(EngineConfig{.dataDir = root / "data", .assetsDir = root / "assets"});
    BridgeSettings::UseChannel("overseas");
    EXPECT_EQ(LocalizationManager::GetInstance(*engine).language, "en");
    EXPECT_NE(engine->Find(kRewardNodeObject), nullptr);
}

}  // namespace
}  // namespace kw
