// The launch notice and the publisher's panels on the real scenes: which
// channel shows the notice and sets which language, rewards paid only for a
// finished video, the screens reported to the host, and cash that cannot wrap.
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameFixture.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "overlay/AddNextgame.h"
#include "host/CashMath.h"
#include "overlay/CloseMgr.h"
#include "overlay/Coins.h"
#include "overlay/CoinsPanel.h"
#include "overlay/Health.h"
#include "host/SimulatedHost.h"
#include "overlay/WuChu.h"
#include "localization/ButtonMgr.h"
#include "menus/LevelPanel.h"
#include "menus/LevelSelectionScript.h"
#include "engine/Button.h"
#include "state/LanguageChoice.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

using Calls = std::vector<FakeHost::Call>;
constexpr std::int32_t kMaxCash = std::numeric_limits<std::int32_t>::max();

class PublisherTest : public GameTest {
protected:
    // The bridge's test switch on: every video pays at once.
    void TestSwitchOn() { BridgeSettings::Current().isTest = true; }

    Button& ButtonAt(std::string_view path) {
        GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<Button>();
    }

    // A cash offer built as a scene would, on the running scene.
    CoinsPanel& MakeCoinsPanel() {
        // The buttons are assigned before the frame in which the panel starts. They are children
        // of the panel, so hiding the panel takes them off the screen with it.
        GameObject& panel = scene().CreateObject("coinsPanel");
        auto& offer = panel.AddComponent<CoinsPanel>();
        offer.closeBtn = &scene().CreateObject("closeBtn", panel).AddComponent<Button>();
        offer.yesBtn = &scene().CreateObject("yesBtn", panel).AddComponent<Button>();
        Frames(1);
        return offer;
    }

    // The level selection on screen, its unlock offer showing and started.
    void OpenLevelSelection() {
        LoadScene("MainMenu");
        ASSERT_TRUE(Click("PlayButton_OnClick"));
        Frames(1);
    }

    // Read from the saved pref and not from a label, so a reward counts here once it has been
    // stored.
    int Cash() { return IntPref(PrefKeys::cash); }
};

// ---- The launch notice ------------------------------------------------------

struct LaunchCase {
    const char* channel;
    bool notice;
    // Has a meaning only where the notice is shown, since the test returns before reading it on
    // the other channels.
    bool ageRating;
    const char* lang;
};

class HealthChannelTest : public PublisherTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(HealthChannelTest, NoticeAgeRatingLanguageAndTheWayOn) {
    const LaunchCase& c = GetParam();
    // The channel has to be in place before the scene loads, because the notice asks for it during
    // its start and picks the language from it.
    Host(c.channel);
    SetPref(PrefKeys::lang, std::string(c.lang) == "zh" ? "en" : "zh");  // last run's choice is replaced
    LoadScene("health");
    EXPECT_EQ(engine().prefs().GetString(PrefKeys::lang), c.lang);
    if (!c.notice) {
        EXPECT_EQ(engine().activeSceneName(), "SplashScreen") << "no notice: the splash screen at once";
        return;
    }
    EXPECT_EQ(engine().activeSceneName(), "health");
    EXPECT_TRUE(Active("health"));
    EXPECT_EQ(Active("health/ov"), c.ageRating);
    Seconds(2.9);
    EXPECT_EQ(engine().activeSceneName(), "health") << "the notice stays its 3 seconds";
    Seconds(0.2);
    EXPECT_EQ(engine().activeSceneName(), "SplashScreen");
}

// The channel doubles as the name of the test instance, so it has to be unique in this list and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Channels, HealthChannelTest,
                         ::testing::Values(LaunchCase{"none", false, false, "zh"},
                                           LaunchCase{"overseas", false, false, "en"},
                                           LaunchCase{"hwedu", false, false, "zh"},
                                           LaunchCase{"vivo", true, true, "zh"},
                                           LaunchCase{"oppo", true, true, "zh"},
                                           LaunchCase{"hw", true, false, "zh"}),
                         [](const auto& instance) { return std::string(instance.param.channel); });

TEST_F(PublisherTest, NoticeTimeIsScaledGameTime) {
    Host("vivo");
    LoadScene("health");
    engine().time().timeScale = 0;
    // Five seconds would be more than enough for the 3-second notice, but at scale 0 none of them
    // count. The full wait is still ahead once the scale is back at 1.
    Seconds(5);
    EXPECT_EQ(engine().activeSceneName(), "health");
    engine().time().timeScale = 1;
    Seconds(3.1);
    EXPECT_EQ(engine().activeSceneName(), "SplashScreen");
}

TEST_F(PublisherTest, ARunStartedOnAnotherSceneIsSentToTheNoticeOnce) {
    Host("none");
    // The run begins on the menu, so its first frame leads to the notice. On this channel there is
    // nothing to show and the next frame moves on to the splash screen, which ends in the menu. If
    // the launch step ran again there, the game would loop.
    engine().LoadSceneNow("MainMenu");
    Frames(1);
    EXPECT_EQ(engine().activeSceneName(), "health") << "the first scene's launch step";
    Frames(1);
    EXPECT_EQ(engine().activeSceneName(), "SplashScreen");
    Seconds(3.4);
    EXPECT_EQ(engine().activeSceneName(), "MainMenu") << "later loads are not sent back to the notice";
}

TEST_F(PublisherTest, LanguageFromTheButtonLastsOnlyUntilTheNextLaunch) {
    Host("hw");
    LoadScene("health");
    GameObject& langButton = scene().CreateObject("LANG");
    langButton.AddComponent<Button>();
    auto& manager = langButton.AddComponent<ButtonMgr>();
    manager.kind = ButtonMgr::Kind::LANG;
    // On this channel the launch saved zh, and the button switches the pref to en. It changes
    // nothing but the pref, which the next launch overwrites.
    manager.changeLang();
    ASSERT_EQ(engine().prefs().GetString(PrefKeys::lang), "en");

    LoadScene("health");  // the next launch
    EXPECT_EQ(engine().prefs().GetString(PrefKeys::lang), "zh");
}

TEST_F(PublisherTest, ALanguageChosenAtTheStartIsTheOneEveryLaunchSaves) {
    struct Case { const char* channel; const char* chosen; };
    // Each case picks the language its channel would not give by itself: hw starts in zh and
    // overseas in en. The pref is overwritten after the choice, so the launch has to restore the
    // language from the choice and cannot pass by leaving the pref alone.
    for (const Case c : {Case{"hw", "en"}, Case{"overseas", "zh"}}) {
        Host(c.channel);
        LanguageChoice::Choose(engine().prefs(), c.chosen);
        SetPref(PrefKeys::lang, "");  // a script's pref-str in between
        LoadScene("health");
        EXPECT_EQ(engine().prefs().GetString(PrefKeys::lang), c.chosen) << c.channel;
    }
}

// ---- Rewards ------------------------------------------------------------------

TEST_F(PublisherTest, OfferStaysOpenUntilAFinishedVideoAndAnUnfinishedOnePaysNothing) {
    FakeHost& host = Host("vivo");
    LoadScene("MainMenu");
    CoinsPanel& offer = MakeCoinsPanel();
    const int before = Cash();
    // TakeNew hands over the recorded calls and empties the record. Taking them here drops what
    // the menu reported while loading, so the next check sees just the video request.
    host.TakeNew();

    offer.yesBtn->onClick.Invoke();
    Frames(120);  // the video runs, or is closed early: the host says nothing
    EXPECT_EQ(host.TakeNew(), (Calls{{"openVideo", ""}}));
    EXPECT_TRUE(offer.gameObject().activeSelf());
    EXPECT_EQ(Cash(), before);

    // This stands for the host's message that the video was watched to its end. The payment and
    // the closing of the offer hang on it, not on the press or on time passing.
    host.SendRewardSuccess(kRewardNodeObject);
    Frames(1);
    EXPECT_EQ(Cash(), before + CoinsPanel::kGift);
    EXPECT_FALSE(offer.gameObject().activeSelf());
}

TEST_F(PublisherTest, WithTheTestSwitchAYesPressPaysAtOnceAndCloses) {
    TestSwitchOn();
    LoadScene("MainMenu");
    CoinsPanel& offer = MakeCoinsPanel();
    const int before = Cash();
    // No frame runs between the press and the checks, so the payment has to happen inside the
    // click itself.
    offer.yesBtn->onClick.Invoke();
    EXPECT_EQ(Cash(), before + CoinsPanel::kGift);
    EXPECT_FALSE(offer.gameObject().activeSelf());
}

TEST_F(PublisherTest, CloseHidesTheOfferWithoutAVideo) {
    FakeHost& host = Host("vivo");
    LoadScene("MainMenu");
    CoinsPanel& offer = MakeCoinsPanel();
    host.TakeNew();
    offer.closeBtn->onClick.Invoke();
    EXPECT_FALSE(offer.gameObject().activeSelf());
    EXPECT_TRUE(host.TakeNew().empty());
}

TEST_F(PublisherTest, OnlyTheNewestRequestIsPendingAndEachAnswerPaysItOnce) {
    FakeHost& host = Host("vivo");
    LoadScene("MainMenu");
    Coins* gift = Live<Coins>();
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(Click("PlayButton_OnClick"));
    Frames(1);
    ASSERT_TRUE(Active("levelPanel"));
    const int before = Cash();

    // There is one slot for a pending reward. The unlock takes it first and the gift then replaces
    // it, so the host's answer pays the gift and the unlock level stays at 1. The gift is called
    // directly because the panel lies over the menu.
    ASSERT_TRUE(Click("levelPanel/yesBtn"));  // first request: the unlock
    gift->ClickCoinsGift();  // then the gift, from the menu behind
    host.SendRewardSuccess(kRewardNodeObject);
    Frames(1);
    EXPECT_EQ(Cash(), before + Coins::kGift);
    EXPECT_EQ(IntPref(PrefKeys::unlocklevel), 1) << "the older request was dropped";
    EXPECT_TRUE(Active("levelPanel"));

    // Paying does not empty the slot. A second answer without a new request finds the gift still
    // there and pays it a second time.
    host.SendRewardSuccess(kRewardNodeObject);
    Frames(1);
    EXPECT_EQ(Cash(), before + 2 * Coins::kGift) << "a repeated answer pays the pending gift again, once";
}

TEST_F(PublisherTest, TheCoinGiftRepeats) {
    TestSwitchOn();
    LoadScene("MainMenu");
    const int before = Cash();
    for (int n = 1; n <= 3; ++n) {
        Live<Coins>()->ClickCoinsGift();
        EXPECT_EQ(Cash(), before + n * Coins::kGift);
    }
}

TEST_F(PublisherTest, UnlockRewardOpensUpToSevenNeverLowersAndTheLocksShowTheSavedValue) {
    struct Case {
        int stored;
        int after;
    };
    // The reward saves the larger of the stored value and 7: a 1 rises to 7, and an 8 that was
    // already reached is not taken back.
    for (const Case c : {Case{1, 7}, Case{8, 8}}) {
        SCOPED_TRACE(c.stored);
        TestSwitchOn();
        SetPref(PrefKeys::unlocklevel, c.stored);
        LoadScene("MainMenu");
        ASSERT_TRUE(Click("PlayButton_OnClick"));
        GameObject* offer = Find("levelPanel");
        ASSERT_NE(offer, nullptr);
        // Shown by hand, so the case does not depend on whether the offer opens by itself at this
        // unlock level.
        offer->SetActive(true);
        Frames(1);
        ButtonAt("levelPanel/yesBtn").onClick.Invoke();
        EXPECT_EQ(IntPref(PrefKeys::unlocklevel), c.after);
        EXPECT_EQ(Live<LevelSelectionScript>()->UnLockedLevelNumber, c.after);
        // The locks are counted from 0, so entry 6 belongs to level 7, which is open in both
        // cases. Entry 7 belongs to level 8 and stays locked unless 8 was already stored.
        EXPECT_FALSE(Active("locked_Images[6]"));
        EXPECT_EQ(Active("locked_Images[7]"), c.after < 8);
        EXPECT_FALSE(Active("levelPanel"));
    }
}

TEST_F(PublisherTest, HowToPlayYesStartsTheChosenLevel) {
    TestSwitchOn();
    OpenLevelSelection();
    ASSERT_TRUE(Click("levelPanel/closeBtn"));  // the unlock offer sits above
    // A leftover 5 is planted so that the later check has something to catch. The Yes button must
    // start the level chosen in the selection and overwrite this one.
    GameConstants::levelNo = 5;
    Find("gameExplain")->SetActive(true);
    Frames(1);
    ASSERT_TRUE(Click("gameExplain/yesBtn"));
    EXPECT_FALSE(Active("gameExplain"));
    EXPECT_TRUE(Active("loadingImage"));
    EXPECT_EQ(GameConstants::levelNo, 1) << "the selection's chosen level, the first on opening";
    Seconds(2.2);
    EXPECT_EQ(engine().activeSceneName(), "GamePlay");
}

TEST_F(PublisherTest, DoubleRewardPaysAFlat2000OnceTheVideoIsWatched) {
    FakeHost& host = Host("vivo");
    StartLevel(3);
    // Stored after the level has started and before the panel shows, so 500 is the sum the reward
    // is added to. A watched video makes it 2500. Doubling the 1500 that level 3 pays would give
    // another amount.
    SetPref(PrefKeys::cash, 500);
    Find("gameOver_Dialog")->SetActive(true);
    Frames(1);
    ASSERT_TRUE(Click("addCoins"));
    EXPECT_EQ(Cash(), 500);
    host.SendRewardSuccess(kRewardNodeObject);
    Frames(1);
    EXPECT_EQ(Cash(), 2500);
    EXPECT_FALSE(Active("doubleReward"));
}

TEST_F(PublisherTest, ExtraObjectShowsOnlyAfterAFinishedVideo) {
    FakeHost& host = Host("vivo");
    LoadScene("MainMenu");
    GameObject& holder = scene().CreateObject("addNextgame");
    auto& offer = holder.AddComponent<AddNextgame>();
    offer.button = &scene().CreateObject("button", holder).AddComponent<Button>();
    offer.Obj = &scene().CreateObject("extra", holder);
    // Hidden before the first frame, so it can come into view only through the reward. The press
    // and 30 frames without an answer must not show it.
    offer.Obj->SetActive(false);
    Frames(1);
    offer.button->onClick.Invoke();
    Frames(30);
    EXPECT_FALSE(offer.Obj->activeSelf());
    host.SendRewardSuccess(kRewardNodeObject);
    Frames(1);
    EXPECT_TRUE(offer.Obj->activeSelf());
}

TEST_F(PublisherTest, WuchuButtonReachesTheHost) {
    FakeHost& host = Host("vivo");
    LoadScene("MainMenu");
    host.TakeNew();
    scene().CreateObject("wuchu").AddComponent<WuChu>().ChangeWuchu();
    EXPECT_EQ(host.TakeNew(), (Calls{{"wuchu", ""}}));
}

// ---- The scripted launches ---------------------------------------------------------

// Every host call the script printed with `host-calls`, in order, as "name argument".
std::vector<std::string> ScriptHostCalls(const std::string& output) {
    std::vector<std::string> calls;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions switched off, a line that is not JSON gives a discarded value, which is
        // not an object. Plain text in the script's output is skipped that way instead of ending
        // the test.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.contains("host-calls"))
            for (const auto& call : json["host-calls"])
                calls.push_back(call["call"].get<std::string>() + " " + call["argument"].get<std::string>());
    }
    return calls;
}

// The parameter is the script's file name without its extension, and it is looked up in the
// scripts folder of the test sources.
class LaunchScriptTest : public PublisherTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LaunchScriptTest, PassesAndAsksTheHostInOrder) {
    const auto path = std::filesystem::path(KW_TESTS_SOURCE_DIR) / "scripts" / (std::string(GetParam()) + ".kws");
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    const ParsedScript script = ParseScript(file);
    ASSERT_TRUE(script.error.empty()) << script.error;
    std::ostringstream out;
    int status = 0;
    {
        // The runner lives in a block of its own so that it is destroyed before the engine's host
        // is cleared. The status is kept outside, as it is checked after that.
        ScriptRunner runner(engine(), out);
        status = runner.Run(script.lines);
    }
    engine().setHost(nullptr);  // the runner's own host is gone
    EXPECT_EQ(status, 0) << out.str();
    // Name and argument are joined by a space, so a call without an argument ends in one. The
    // lists are compared whole: an extra call or a different order fails.
    EXPECT_EQ(ScriptHostCalls(out.str()), (std::vector<std::string>{"getChannel ", "changeState 1"}))
        << "the notice asks for the channel, the main menu reports itself";
}

INSTANTIATE_TEST_SUITE_P(Channels, LaunchScriptTest, ::testing::Values("launch_none", "launch_vivo", "launch_overseas"));

// ---- Screens reported to the host ------------------------------------------------

TEST_F(PublisherTest, ResultPanelRunsTimeAndReportsFive) {
    FakeHost& host = Host("vivo");
    StartLevel(3);
    // Time is stopped first, as after a pause, so that the panel has to start it again when it
    // shows.
    engine().time().timeScale = 0;
    host.TakeNew();
    Find("gameOver_Dialog")->SetActive(true);
    Frames(1);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(host.TakeNew(), (Calls{{"changeState", "5"}}));
    EXPECT_TRUE(Active("addCoins"));
}

struct ShownCase {
    const char* name;
    const char* channel;
    const char* scene;
    int level;
    // Calls are dropped before each click, so those compared come from the last one. In the pause
    // case the report made by closing the objective is gone and 4 is left. With no clicks, what
    // the scene reported at its start is compared.
    std::vector<const char*> clicks;  // what shows the panel, after the scene started
    Calls expected;
};

class ShownStateTest : public PublisherTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownStateTest, ReportsTheScreen) {
    const ShownCase& c = GetParam();
    FakeHost& host = Host(c.channel);
    // Set before the scene starts, because the gym reads the level while it builds itself.
    GameConstants::levelNo = c.level;
    StartAtScene(engine(), c.scene);
    Frames(1);
    Calls seen;
    for (const char* click : c.clicks) {
        host.TakeNew();
        ASSERT_TRUE(Click(click)) << click;
    }
    // Other calls, such as the question for the channel, are passed over. The order among the
    // screen reports is kept and compared.
    for (const auto& call : host.TakeNew())
        if (call.name == "changeState") seen.push_back(call);
    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, ShownStateTest,
    ::testing::Values(
        ShownCase{"pause", "vivo", "GamePlay", 3, {"OkObjectiveButton_OnClick", "PauseButton_OnClick"}, {{"changeState", "4"}}},
        ShownCase{"settings", "vivo", "MainMenu", 1, {"Setting_Button_Onclick"}, {{"changeState", "9"}}},
        // The gym reports 6 as it starts; the objective adds 8 on "overseas" only.
        ShownCase{"objectiveOverseas", "overseas", "GamePlay", 3, {}, {{"changeState", "6"}, {"changeState", "8"}}},
        ShownCase{"objectiveVivo", "vivo", "GamePlay", 3, {}, {{"changeState", "6"}}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// ---- Cash and delays -------------------------------------------------------------

TEST(CashMath, SumsSaturateAtTheLargest32BitValue) {
    struct Case {
        std::int32_t cash, amount, sum;
    };
    // Cash of 1000 below the limit plus 1000 lands exactly on it without clamping. From 999 below,
    // the true sum would be one too large and is cut to the limit. Starting at the limit, adding
    // 2000 changes nothing.
    for (const Case c : {Case{0, 1000, 1000}, Case{kMaxCash - 1000, 1000, kMaxCash}, Case{kMaxCash - 999, 1000, kMaxCash},
                         Case{kMaxCash, 2000, kMaxCash}})
        EXPECT_EQ(SaturatingAdd(c.cash, c.amount), c.sum) << c.cash << " + " << c.amount;
}

TEST_F(PublisherTest, GiftAtTheTopOfTheRangeKeepsTheLargestValue) {
    TestSwitchOn();
    LoadScene("MainMenu");
    SetPref(PrefKeys::cash, kMaxCash - 10);
    Live<Coins>()->ClickCoinsGift();
    // The first gift already fills the last 10 up to the limit. The second starts from the limit
    // itself, where a plain sum would turn negative.
    Live<Coins>()->ClickCoinsGift();
    EXPECT_EQ(Cash(), kMaxCash);
}

TEST_F(PublisherTest, DelayedCloseShowsAfterThreeSecondsOfGameTime) {
    LoadScene("MainMenu");
    GameObject& close = scene().CreateObject("delayedClose");
    close.AddComponent<CloseMgr>();
    // The object hides itself in its first frame and has to come back on its own while inactive.
    // The 4 s at scale 0 do not count towards its 3 s, so the wait begins in full once time runs
    // again.
    Frames(1);
    EXPECT_FALSE(close.activeSelf());
    engine().time().timeScale = 0;
    Seconds(4);
    EXPECT_FALSE(close.activeSelf()) << "held while time stands still";
    engine().time().timeScale = 1;
    Seconds(2.9);
    EXPECT_FALSE(close.activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(close.activeSelf());
}

// ---- The desktop's simulated host ---------------------------------------------------

class SimulatedHostTest : public PublisherTest {
protected:
    // The base fixture is complete before this member is built, so engine() can already be handed
    // to it. The host is set in the body, once sim exists.
    SimulatedHostTest() : sim(engine(), "vivo") {
        BridgeSettings::UseChannel("vivo");
        engine().setHost(&sim);
    }
    // This body runs while sim is still alive. Clearing the pointer here keeps the engine, which
    // belongs to the base fixture and is destroyed later, from holding a host that is gone.
    ~SimulatedHostTest() override { engine().setHost(nullptr); }

    SimulatedHost sim;
};

TEST_F(SimulatedHostTest, AVideoWatchedToTheEndPaysAndOneClosedEarlyDoesNot) {
    LoadScene("MainMenu");
    const int before = Cash();
    ASSERT_TRUE(Click("ClickCoinsGift"));
    EXPECT_TRUE(Active("video"));
    EXPECT_EQ(Text("countdown"), "5");
    // The two waits stop half a second before the end of the video and 0.2 s after it, so the
    // reward is tied to the end and not to the start.
    Seconds(SimulatedHost::kVideoSeconds - 0.5);
    EXPECT_EQ(Cash(), before) << "still playing";
    Seconds(0.7);
    EXPECT_FALSE(Active("video"));
    EXPECT_EQ(Cash(), before + Coins::kGift);

    ASSERT_TRUE(Click("ClickCoinsGift"));
    Seconds(1);
    ASSERT_TRUE(Click("CloseVideo"));
    EXPECT_FALSE(Active("video"));
    // Waits longer than a whole video after the early close, so a reward that was merely delayed
    // would be caught. The sum must still hold the first gift alone.
    Seconds(SimulatedHost::kVideoSeconds + 1);
    EXPECT_EQ(Cash(), before + Coins::kGift) << "closed early: no reward";
}

TEST_F(SimulatedHostTest, VideoRunsOnRealTimeOverAPausedGameAndTheScreensAreLogged) {
    LoadScene("MainMenu");
    engine().log().TakeNew();
    engine().time().timeScale = 0;
    const int before = Cash();
    // The game is paused and the gift is asked for directly. Scaled time does not move here, so
    // the video can finish and pay only if its countdown runs on real time.
    Live<Coins>()->ClickCoinsGift();
    Seconds(SimulatedHost::kVideoSeconds + 0.5);
    EXPECT_EQ(Cash(), before + Coins::kGift);
    engine().time().timeScale = 1;
    ASSERT_TRUE(Click("Setting_Button_Onclick"));
    // The log was emptied near the start, so the report found here belongs to this test. Other
    // lines may stand around it, which is why it is searched for and not compared by place.
    const auto lines = engine().log().TakeNew();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "host: changeState 9"), lines.end());
    EXPECT_EQ(CurrentChannel(engine()), "vivo");
}

}  // namespace
}  // namespace kw::testing
