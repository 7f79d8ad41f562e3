// Two real game processes on one data folder: the first holds it, the second
// is told so and writes nothing, and a killed holder leaves no stale lock.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "faults/datafolder_game_process.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Every file below `folder`, by name, with its size and a hash of its bytes.
// SQLite's shared-memory index is left out: every reader of the journal
// writes it, by design.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().string().ends_with("-shm")) continue;
        const std::string bytes = ReadAll(entry.path());
        files[fs::relative(entry.path(), folder).string()] =
            std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

fs::path WriteScript(const fs::path& folder, const std::string& name, const std::string& text) {
    const fs::path file = folder / name;
    std::ofstream(file) << text;
    return file;
}

// A selfie in the gym, kept or deleted.
std::string SelfieLines(const char* button) {
    return std::string("level 1\nscene GamePlay\nclick OkObjectiveButton_OnClick\nclick selfieButton\nwait 3.5\nclick ") +
           button + "\nwait-writes\n";
}

class TwoGames : public ::testing::Test {
protected:
    TwoGames() : scratch_(FreshScratchFolder()), data_(scratch_ / "data") {}
    std::vector<std::string> Game(const fs::path& script) const {
        return {"--headless", "--script", script.string(), "--data-dir", data_.string()};
    }

    fs::path scratch_, data_;
};

TEST_F(TwoGames, TheSecondIsToldAndWritesNothingAndAKilledHolderLeavesNoLock) {
    // The holder saves cash and a selfie, then plays on (99 hours of game time,
    // minutes of real time) until it is killed.
    const fs::path holderScript = WriteScript(scratch_, "holder.kws",
                                              "pref-int PlayerInfo 1\npref-int cash 1000\n" + SelfieLines("SaveSelfieButton") +
                                                  "state\nrepeat 99\nframes 216000\nend\n");
    GameProcess holder(scratch_, "holder", Game(holderScript));
    ASSERT_TRUE(holder.WaitForOutput("\"state\"", seconds(60))) << holder.err();
    const auto before = FolderContents(data_);
    ASSERT_EQ(before.count("screenshots/screen_1920x1080_0.png"), 1u) << holder.err();

    // The second changes preferences, takes a selfie and deletes "its" picture:
    // with the name race it used to delete the holder's.
    const fs::path secondScript = WriteScript(scratch_, "second.kws",
                                              "pref-int cash 1500\npref-str lang en\n" + SelfieLines("DeleteSelfieButton") +
                                                  "expect-pref cash 1500\n");
    std::string secondErr;
    EXPECT_EQ(RunGame(scratch_, "second", Game(secondScript), &secondErr), 0) << secondErr;
    const auto told = LinesWith(secondErr, "kettlewick: Not saving to " + data_.string());
    EXPECT_EQ(told.size(), 1u) << secondErr;
    for (const std::string& line : told)
        EXPECT_NE(line.find("another kettlewick (process " + std::to_string(holder.pid()) + ") is using it"),
                  std::string::npos)
            << line;

    // Nor does a second game keep sets in the journal.
    const fs::path journalScript = WriteScript(scratch_, "journal.kws", "journal-sample 3\n");
    GameProcess journal(scratch_, "journal", Game(journalScript));
    EXPECT_EQ(journal.Wait(seconds(60)), 1) << journal.out();
    EXPECT_NE(journal.out().find("the journal could not take the sets"), std::string::npos) << journal.out();

    // Nor may a --fresh-data empty the folder under the holder.
    std::string freshErr;
    EXPECT_EQ(RunGame(scratch_, "fresh", {"--headless", "--frames", "1", "--fresh-data", "--data-dir", data_.string()},
                      &freshErr),
              3);
    EXPECT_NE(freshErr.find("another kettlewick"), std::string::npos) << freshErr;
    EXPECT_EQ(FolderContents(data_), before) << "a second game wrote in the holder's folder";

    // Killed, the holder leaves no stale lock: the next game saves, on top of the holder's values.
    holder.Kill();
    const fs::path nextScript = WriteScript(scratch_, "next.kws", "pref-int PlayerInfo 2\nframes 2\n");
    std::string nextErr;
    EXPECT_EQ(RunGame(scratch_, "next", Game(nextScript), &nextErr), 0) << nextErr;
    EXPECT_EQ(nextErr.find("Not saving"), std::string::npos) << nextErr;
    const std::string prefs = ReadAll(data_ / "preferences.json");
    EXPECT_NE(prefs.find("\"PlayerInfo\": 2"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"cash\": 1000"), std::string::npos) << prefs;
    EXPECT_TRUE(fs::exists(data_ / "screenshots/screen_1920x1080_0.png"));
}

}  // namespace
}  // namespace kw::testing
