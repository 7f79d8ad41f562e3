/*
 * Covers what the engine offers around the scene: messages sent to objects by name, text
 * resources, and opening web addresses. Messages wait until the start of a frame, so the tests
 * send first, run frames, and then look at what a Receiver noted or at the log. The address tests
 * move the working directory, and one of them PATH too, both shared by the whole process; each
 * puts them back before its checks.
 */
#include "CoreTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/AppServices.h"

namespace kw::testing {
namespace {

// Answers "RewardSuccess", noting the frame it came in; can send one itself.
class Receiver : public Component {
public:
    bool ReceiveMessage(std::string_view method) override {
        // Returning false says the object has no such method, which the engine turns into a log
        // line.
        if (method != "RewardSuccess") return false;
        receivedAtFrame.push_back(engine().time().frameCount);
        return true;
    }
    void Update() override {
        if (sendInUpdate) engine().SendMessage("RewardNode", "RewardSuccess");
        // Cleared after each update, so setting the flag once sends a single message.
        sendInUpdate = false;
    }
    std::vector<long> receivedAtFrame;
    bool sendInUpdate = false;
};

class Messages : public EngineTest {
protected:
    Receiver& MakeReceiver() {
        Load("S", [](Scene& s) { s.CreateObject("RewardNode").AddComponent<Receiver>(); });
        Frames(1);
        return *e().Find("RewardNode")->GetComponent<Receiver>();
    }
};

TEST_F(Messages, AMessageSentDuringAFrameArrivesAtTheStartOfTheNext) {
    Receiver& r = MakeReceiver();
    r.sendInUpdate = true;
    // The next frame is the one that sends. If the count stands at 1, the message goes out in
    // frame 2 and must arrive in frame 3.
    const long sentIn = e().time().frameCount + 1;
    Frames(1);
    EXPECT_TRUE(r.receivedAtFrame.empty()) << "delivered in the frame that sent it";
    // More frames than delivery needs, so a message delivered twice would leave a second entry.
    Frames(3);
    EXPECT_EQ(r.receivedAtFrame, (std::vector<long>{sentIn + 1}));
}

TEST_F(Messages, AMessageFromAnotherThreadArrivesOnTheMainThread) {
    Receiver& r = MakeReceiver();
    std::thread device([this] {
        for (int i = 0; i < 100; ++i) e().SendMessage("RewardNode", "RewardSuccess");
    });
    // Joined before the frame runs, so all 100 messages are already waiting and a single frame has
    // to deliver every one.
    device.join();
    Frames(1);
    EXPECT_EQ(r.receivedAtFrame.size(), 100u);
}

TEST_F(Messages, AMessageWithoutAReceiverIsLogged) {
    MakeReceiver();
    e().SendMessage("NoSuchObject", "RewardSuccess");
    // The object exists here but its ReceiveMessage refuses the name, a different miss from the
    // line above; both must be logged.
    e().SendMessage("RewardNode", "NoSuchMethod");
    Frames(1);
    EXPECT_TRUE(e().log().Contains("NoSuchObject"));
    EXPECT_TRUE(e().log().Contains("NoSuchMethod"));
}

using Services = EngineTest;

TEST_F(Services, AMissingResourceIsALogLineAndNoText) {
    const auto assets = dataDir / "assets";
    std::filesystem::create_directories(assets / "My");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine reads it. Resources are then asked for without the .txt ending.
    std::ofstream(assets / "My" / "lang.txt") << "play,\xe5\xbc\x80\xe5\xa7\x8b,Play\n";
    Make({.assetsDir = assets});
    const auto text = e().resources().LoadText("My/lang");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "play,\xe5\xbc\x80\xe5\xa7\x8b,Play\n");
    EXPECT_TRUE(e().log().lines().empty());

    EXPECT_EQ(e().resources().LoadText("My/missing"), std::nullopt);
    // The successful load logged nothing, so the one line here comes from the missing text.
    ASSERT_EQ(e().log().lines().size(), 1u);
    EXPECT_NE(e().log().lines()[0].find("My/missing"), std::string::npos) << e().log().lines()[0];
    // A folder of that name is not a text.
    EXPECT_EQ(e().resources().LoadText("My"), std::nullopt);
}

// A shell would run what follows the ';' and create this file.
constexpr const char* kInjectedUrl = "https://example.org/?q=1;touch${IFS}INJECTED&x=$(touch INJECTED2)";

TEST_F(Services, OpenUrlByDefaultIsRecordedAndStartsNothing) {
    const auto cwd = std::filesystem::current_path();
    // A shell's `touch` would create its files in the working directory, so the checks below know
    // where to look.
    std::filesystem::current_path(dataDir);
    e().app().OpenURL(kInjectedUrl);
    // Gives a process, had one been started, time to leave its file; checking at once would prove
    // little.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::filesystem::current_path(cwd);
    EXPECT_EQ(e().app().openedUrls(), (std::vector<std::string>{kInjectedUrl}));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "INJECTED"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "INJECTED2"));
}

TEST_F(Services, OpenUrlOnTheDesktopPassesTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open, first on PATH, that writes down its arguments.
    const auto bin = dataDir / "bin";
    std::filesystem::create_directories(bin);
    const auto argsFile = dataDir / "args";
    {
        // The inner block closes the file before it is run, as Linux refuses to execute a file
        // still open for writing. The script writes to a .part file and then renames it, so once
        // `args` exists it is complete.
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << argsFile.string() << ".part'\n"
               << "mv '" << argsFile.string() << ".part' '" << argsFile.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // Copied before setenv changes the variable, and guarded because a std::string cannot be built
    // from a null pointer.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dataDir);

    Log log;
    // Built directly because the fixture's engine only records addresses.
    AppServices app(dataDir, /*opensWebAddresses=*/true, log);
    app.OpenURL(kInjectedUrl);
    // The program runs on its own, so this polls for up to 2 seconds, 200 times 10 ms, and stops
    // as soon as the file appears.
    for (int i = 0; i < 200 && !std::filesystem::exists(argsFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    std::filesystem::current_path(cwd);
    setenv("PATH", oldPath.c_str(), 1);
    std::ifstream in(argsFile);
    std::string count, first;
    std::getline(in, count);
    std::getline(in, first);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, kInjectedUrl);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "INJECTED"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "INJECTED2"));
}

}  // namespace
}  // namespace kw::testing
