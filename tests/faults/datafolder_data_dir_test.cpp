// Odd --data-dir values through the real program: each refused with a clear
// line (exit 2) and nothing written, or, for a relative path, used as the
// folder it names.
#include <gtest/gtest.h>

#include "faults/datafolder_game_process.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// Starts the real game for one headless frame in a working folder that holds only a-file, and
// judges it by exit status, standard error and the names left in that folder. Relative --data-dir
// values resolve against that folder, so a wrongly accepted one would show up there.
constexpr int kBadArguments = 2;

class DataDir : public ::testing::Test {
protected:
    DataDir() : scratch_(FreshScratchFolder()), cwd_(scratch_ / "cwd") {
        fs::create_directories(cwd_);
        std::ofstream(cwd_ / "a-file") << "not a folder";
    }
    // The output files go into scratch_, beside cwd_ and not inside it, so NamesInCwd never counts
    // them. The result is empty if the game is still running after a minute, which fails a
    // comparison with any status.
    std::optional<int> Run(const std::string& dataDir, std::string& err) const {
        return RunGame(scratch_, "game", {"--headless", "--frames", "1", "--data-dir", dataDir}, &err, cwd_);
    }
    std::vector<std::string> NamesInCwd() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(cwd_)) names.push_back(entry.path().filename().string());
        return names;
    }

    // The order matters: cwd_ is built from scratch_, and members are initialised as declared.
    fs::path scratch_, cwd_;
};

TEST_F(DataDir, OddValuesAreRefusedWithAClearLineAndWriteNothing) {
    struct Case {
        std::string value;
        std::string says;
    };
    const Case cases[] = {
        {"", "--data-dir wants a value, not an empty one"},
        {"saves\nfolder", "--data-dir \"saves\\x0afolder\" holds a line break"},
        {"saves\tfolder", "holds a line break or another control character"},
        {"a-file", "a-file is a file, not a folder"},
        {"a-file/kettlewick", "a-file/kettlewick cannot be a folder: Not a directory"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(Run(c.value, err), kBadArguments) << c.says;
        EXPECT_TRUE(err.starts_with("kettlewick: ")) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << "said: " << err;
        // The first line break must be the last character: "kettlewick: x\n" has it at 13 with a
        // size of 14.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "more than one line: " << err;
        EXPECT_EQ(NamesInCwd(), std::vector<std::string>{"a-file"}) << c.says << ": something was written";
    }
}

TEST_F(DataDir, ARelativePathIsTheFolderItNamesFromTheCurrentOne) {
    std::string err;
    EXPECT_EQ(Run("saves/kettlewick", err), 0) << err;
    EXPECT_TRUE(fs::is_regular_file(cwd_ / "saves/kettlewick/preferences.json")) << err;
}

}  // namespace
}  // namespace kw::testing
