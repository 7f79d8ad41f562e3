/*
 * Tries the bridge between the game and its phone host: when a reward for a video is paid, and
 * which channel name and screen states pass between them. A request hands over a callback; with
 * the test switch on or no host it runs at once, otherwise it waits for the host's message to the
 * receiver object. The bridge outlasts scene loads, and Constant::instance points at the one in
 * charge. A fake host records the calls made to it, so a test can also show that none were made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/BridgeSettings.h"
#include "host/Constant.h"
#include "host/RewardNode.h"
#include "engine/HeadlessDriver.h"
#include "engine/FakeHost.h"
#include "TempFolder.h"

namespace kw {
namespace {

using Calls = std::vector<FakeHost::Call>;

class BridgeTest : public ::testing::Test {
protected:
    // Both scenes ask for the bridge as they load, so the first one loaded makes it and the next
    // finds it there.
    BridgeTest()
        : engine({.dataDir = folder.path()}), driver(engine), host(engine, "oppo") {
        engine.RegisterScene("A", [](Scene& s) {
            EnsureBridge(s.engine());
            s.CreateObject("a");
        });
        engine.RegisterScene("B", [](Scene& s) {
            EnsureBridge(s.engine());
            s.CreateObject("b");
        });
    }

    // The persistent bridge, as a phone build has it: test switch off, a host present.
    Constant& OnPhone() {
        engine.setHost(&host);
        engine.LoadSceneNow("A");
        Constant& bridge = *Constant::instance;
        // Can be switched off only now, since there is no bridge before scene A has loaded.
        bridge.isTest = false;
        return bridge;
    }
    // Runs a frame after the message, so that callers check `paid` once it has been dealt with.
    void HostSendsReward() {
        host.SendRewardSuccess(kRewardNodeObject);
        driver.Frames(1);
    }

    const testing::TempFolder folder{"kw-bridge-test"};  // made first, removed last
    // Stays above driver and host, which are built from it: members are built in the order they
    // are declared.
    Engine engine;
    HeadlessDriver driver;
    FakeHost host;
    int paid = 0;
};

TEST_F(BridgeTest, WithTheTestSwitchOnARewardIsPaidAtOnceAndTheHostIsNeverAsked) {
    engine.setHost(&host);
    GameObject& object = engine.persistentScene().CreateObject("bridge");
    Constant& bridge = object.AddComponent<Constant>();
    ASSERT_TRUE(bridge.isTest);
    // No frame is run in this test, so the reward has to be paid inside the call itself.
    bridge.openVideo([this] { ++paid; });
    bridge.changeState(6);
    bridge.wuchu();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(bridge.getChannel(), "none");
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(BridgeTest, WithoutAHostARewardIsPaidAtOnceEvenWithTheSwitchOff) {
    engine.LoadSceneNow("A");
    Constant::instance->isTest = false;
    Constant::instance->openVideo([this] { ++paid; });
    EXPECT_EQ(paid, 1);
}

TEST_F(BridgeTest, OnThePhoneTheRewardWaitsForTheHostsMessageAndPaysOnEveryRepeat) {
    Constant& bridge = OnPhone();
    bridge.openVideo([this] { ++paid; });
    driver.Frames(5);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(host.calls(), (Calls{{"openVideo", ""}}));
    // The callback is kept after it has paid, so a second message without a new request pays
    // again: 1, then 2.
    HostSendsReward();
    EXPECT_EQ(paid, 1);
    HostSendsReward();
    EXPECT_EQ(paid, 2);
}

TEST_F(BridgeTest, TheNewestRequestReplacesTheOlder) {
    Constant& bridge = OnPhone();
    int older = 0;
    bridge.openVideo([&older] { ++older; });
    bridge.openVideo([this] { ++paid; });
    HostSendsReward();
    EXPECT_EQ(older, 0);
    EXPECT_EQ(paid, 1);
}

TEST_F(BridgeTest, ARewardMayAskForTheNextVideo) {
    Constant& bridge = OnPhone();
    // The inner request replaces the callback while that callback is still running. The next
    // message must pay the new one, 1 + 100 = 101; had the old one stayed, the sum would be 2.
    bridge.openVideo([this, &bridge] {
        ++paid;
        bridge.openVideo([this] { paid += 100; });
    });
    HostSendsReward();
    EXPECT_EQ(paid, 1);
    HostSendsReward();
    EXPECT_EQ(paid, 101);
}

TEST_F(BridgeTest, TheReceiverSurvivesASceneLoadAndPaysTheNewScenesReward) {
    Constant& bridge = OnPhone();
    GameObject* receiver = engine.Find(kRewardNodeObject);
    engine.LoadScene("B");
    driver.Frames(1);
    ASSERT_EQ(engine.activeSceneName(), "B");
    EXPECT_EQ(engine.Find(kRewardNodeObject), receiver);
    EXPECT_EQ(Constant::instance.get(), &bridge);
    // Asked for after the load, so the request belongs to scene B and is paid. In the next test it
    // is made in A, and leaving A cancels it although bridge and receiver live on.
    bridge.openVideo([this] { ++paid; });
    HostSendsReward();
    EXPECT_EQ(paid, 1);
}

TEST_F(BridgeTest, ARewardWhoseSceneWasUnloadedIsNotPaid) {
    Constant& bridge = OnPhone();
    bridge.openVideo([this] { ++paid; });
    engine.LoadScene("B");
    driver.Frames(1);
    HostSendsReward();
    EXPECT_EQ(paid, 0);
}

TEST_F(BridgeTest, ADestroyedBridgeIsReplacedByTheNextThatWakes) {
    engine.LoadSceneNow("A");
    Constant* first = Constant::instance.get();
    ASSERT_NE(first, nullptr);

    // While the first lives, another bridge does not take over.
    GameObject& second = engine.activeScene()->CreateObject("second");
    second.AddComponent<Constant>();
    EXPECT_EQ(Constant::instance.get(), first);

    engine.Destroy(*engine.Find(kRewardNodeObject));
    engine.Destroy(second);
    // Destroyed objects go at the end of a frame, so the instance is read after one has run.
    driver.Frames(1);
    EXPECT_EQ(Constant::instance.get(), nullptr);

    GameObject& third = engine.activeScene()->CreateObject("third");
    Constant& replacement = third.AddComponent<Constant>();
    EXPECT_EQ(Constant::instance.get(), &replacement);
}

TEST_F(BridgeTest, OnlyTheHostedBridgeTellsTheHostTheScreen) {
    Constant& bridge = OnPhone();
    bridge.changeState(6);
    bridge.wuchu();
    EXPECT_EQ(host.calls(), (Calls{{"changeState", "6"}, {"wuchu", ""}}));
}

struct ChannelCase {
    bool isTest;
    bool hasHost;
    std::string expected;
    std::string remembered;  // sChannel afterwards
};

TEST_F(BridgeTest, GetChannelFallsBackByTestSwitchAndHost) {
    // The test switch wins: the answer is none and sChannel stays as it was. With the switch off,
    // the host's channel is the answer and is also remembered in sChannel; without a host the
    // remembered name is used.
    const ChannelCase cases[] = {
        {true, false, "none", "xiaomi"},
        {true, true, "none", "xiaomi"},
        {false, false, "xiaomi", "xiaomi"},
        {false, true, "overseas", "overseas"},
    };
    host.setChannel("overseas");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "isTest " << c.isTest << " host " << c.hasHost);
        engine.setHost(c.hasHost ? &host : nullptr);
        GameObject& object = engine.persistentScene().CreateObject("bridge");
        // Each row asks the bridge it has just added, not Constant::instance, which stays with an
        // earlier bridge while that one lives.
        Constant& bridge = object.AddComponent<Constant>();
        bridge.isTest = c.isTest;
        EXPECT_EQ(bridge.getChannel(), c.expected);
        EXPECT_EQ(bridge.sChannel, c.remembered);
    }
}

TEST_F(BridgeTest, ThePersistentBridgeIsMadeOnceFromTheProcessSettings) {
    // Chosen before the first load, because loading scene A makes the bridge with these settings.
    BridgeSettings::UseChannel("oppo");
    engine.LoadSceneNow("A");
    engine.LoadSceneNow("B");
    int receivers = 0;
    // Engine::Find gives one object and would hide a duplicate, so the receivers are counted by
    // name.
    for (const auto& o : engine.persistentScene().objects())
        if (o->name() == kRewardNodeObject) ++receivers;
    EXPECT_EQ(receivers, 1);
    GameObject& object = *engine.Find(kRewardNodeObject);
    ASSERT_NE(object.GetComponent<RewardNode>(), nullptr);
    const Constant& bridge = *object.GetComponent<Constant>();
    EXPECT_FALSE(bridge.isTest);
    EXPECT_EQ(bridge.sChannel, "oppo");
}

}  // namespace
}  // namespace kw
