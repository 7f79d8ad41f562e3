/*
 * Sets a fake host into the engine and checks both directions: calls made on it are written down
 * with their argument as text, and messages it sends back reach a scene object by name.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/FakeHost.h"

namespace kw::testing {
namespace {

using Call = FakeHost::Call;

class HostTest : public EngineTest {
protected:
    void SetUp() override {
        Load("host", [](Scene&) {});
        e().setHost(&host);
    }
    FakeHost host{e(), "xiaomi"};
};

TEST_F(HostTest, EveryCallIsKeptInOrderAndTheChannelAnswered) {
    HostActivity& seam = *e().host();
    seam.changeState(6);
    EXPECT_EQ(seam.getChannel(), "xiaomi");
    host.setChannel("overseas");
    EXPECT_EQ(seam.getChannel(), "overseas");
    seam.openVideo();
    seam.wuchu();
    EXPECT_EQ(host.calls(), (std::vector<Call>{{"changeState", "6"}, {"getChannel", ""}, {"getChannel", ""},
                                               {"openVideo", ""}, {"wuchu", ""}}));
    // TakeNew hands out the calls not yet taken, 5 now and then just the 1 made after this.
    // setChannel is not among them, as it sets up the fake itself.
    EXPECT_EQ(host.TakeNew().size(), 5u);
    seam.changeState(-3);
    EXPECT_EQ(host.TakeNew(), (std::vector<Call>{{"changeState", "-3"}}));
}

TEST_F(HostTest, RewardSuccessReachesTheNamedObjectAtTheNextFrame) {
    struct Receiver : Component {
        int rewards = 0;
        bool ReceiveMessage(std::string_view method) override {
            if (method != "RewardSuccess") return false;
            ++rewards;
            return true;
        }
    };
    auto& receiver = e().activeScene()->CreateObject("RewardNode").AddComponent<Receiver>();
    host.SendRewardSuccess("RewardNode");
    // The message waits until a frame runs, so nothing has arrived yet.
    EXPECT_EQ(receiver.rewards, 0);
    Frames(1);
    EXPECT_EQ(receiver.rewards, 1);
    host.SendRewardSuccess("NoSuchObject");
    Frames(1);
    EXPECT_EQ(receiver.rewards, 1);
    EXPECT_TRUE(e().log().Contains("NoSuchObject"));
}

}  // namespace
}  // namespace kw::testing
