// The game started on a data folder whose preference file is damaged, edited,
// huge, or not a file at all: it starts, from the sound values or the
// defaults, sets the bad file aside with one log line, and never hangs or crashes.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>

#include <functional>
#include <limits>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "prefs_game_run.h"
#include "program_for_another_user.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Puts a bad preferences file in a data folder, starts the real game on it with a short script,
// and compares the log, the set-aside copies, the printed state and the file saved afterwards.
// FileCases supplies the table, and one parameterised test takes each case through the same steps.
// Two further tests stand apart: one loads several bad files in quick succession through
// Preferences alone, the other runs the game as a user who may not read the file.
constexpr int kIntMax = std::numeric_limits<int>::max();

struct FileCase {
    // Becomes part of both the test's name and its folder's name, so it must be unique and hold
    // just letters and digits.
    std::string name;
    // Puts the bad thing in place of `file`.
    std::function<void(const fs::path& file)> place;
    // True demands exactly one log line and one copy beside the file; false demands that there be
    // neither.
    bool setAside;
    json expected;  // preferences after start-up (a missing key: null)
};

// GoogleTest finds this by its name and signature; without it, a failing case would be shown as
// raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// The text is captured by value because the returned function runs long after the argument is
// gone.
std::function<void(const fs::path&)> Bytes(std::string bytes) {
    return [bytes](const fs::path& file) { std::ofstream(file, std::ios::binary) << bytes; };
}

// A fresh player's values: what the first run of the main menu writes.
const json kDefaults = {{"cash", 1000}, {"unlocklevel", 1}, {"initialvalue", 1}};

// A file that cannot be used as a whole gives a fresh player's values, while one that parses loses
// or corrects just its bad entries. In HugeNumbers, cash 2147483648 is one past an int and becomes
// 2147483647, while unlocklevel 3 stays. In WrongTypes, cash ends up missing rather than 1000,
// because initialvalue 1 survives and marks the first run as done.
std::vector<FileCase> FileCases() {
    return {
        {"Empty", Bytes(""), true, kDefaults},
        {"Truncated", Bytes(R"({"cash": 1500, "initialvalue": 1, "lang": "z)"), true, kDefaults},
        {"NotJson", Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)), true, kDefaults},
        {"AnArray", Bytes("[1, 2, 3]"), true, kDefaults},
        {"DeeplyNested", Bytes(std::string(100000, '[') + std::string(100000, ']')), true, kDefaults},
        {"WrongTypes", Bytes(R"({"cash": "lots", "unlocklevel": [3], "initialvalue": 1, "PlayerInfo": 1, "PlayerName": 7})"),
         true, {{"cash", nullptr}, {"unlocklevel", nullptr}, {"PlayerInfo", 1}, {"PlayerName", nullptr}}},
        {"HugeNumbers", Bytes(R"({"cash": 2147483648, "rateus": 99999999999999999999, "initialvalue": 1, "unlocklevel": 3})"),
         true, {{"cash", kIntMax}, {"rateus", kIntMax}, {"unlocklevel", 3}}},
        {"NegativeNumbers", Bytes(R"({"cash": -2147483649, "initialvalue": 1, "unlocklevel": 2, "musicvolume": -40})"),
         true, {{"cash", 0}, {"unlocklevel", 2}, {"musicvolume", 0}}},
        {"UnlockLevelBelowTheFirst", Bytes(R"({"cash": 5, "initialvalue": 1, "unlocklevel": -5})"), true,
         {{"cash", 5}, {"unlocklevel", 1}}},
        // Only 1 owns a character: any other number is a sound "not owned", kept as it is.
        {"CharacterFlagsOtherThanOne", Bytes(R"({"cash": 5, "initialvalue": 1, "car2": 2, "car3": -1, "car4": 0})"),
         false, {{"car2", 2}, {"car3", -1}, {"car4", 0}}},
        // Above the last level means every level open: a value the game itself reaches.
        {"UnlockLevelPastTheLast", Bytes(R"({"cash": 5, "initialvalue": 1, "unlocklevel": 99})"), false,
         {{"cash", 5}, {"unlocklevel", 99}}},
        {"LargestUnlockLevel", Bytes(R"({"cash": 5, "initialvalue": 1, "unlocklevel": 2147483647})"), false,
         {{"unlocklevel", kIntMax}}},
        {"FiftyMegabytes",
         [](const fs::path& file) {
             // This is well-formed JSON with a usable cash value, so falling back to the defaults
             // can come only from its size, a little over 52 million bytes.
             std::ofstream(file, std::ios::binary) << R"({"cash": 5, "initialvalue": 1, "PlayerName": ")"
                                                   << std::string(50 << 20, 'a') << "\"}";
         },
         true, kDefaults},
        {"AFolder", [](const fs::path& file) { fs::create_directories(file / "inside"); }, true,
         kDefaults},
        {"ANamedPipe", [](const fs::path& file) { ::mkfifo(file.c_str(), 0644); }, true, kDefaults},
        {"ALinkToDevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, true,
         kDefaults},
        {"ALinkOutOfTheFolder",
         [](const fs::path& file) {
             // For a file at data/preferences.json this gives data.elsewhere next to the data
             // folder: outside what the game was given, yet inside the case's own folder. Its
             // contents are sound, so it is the link that gets refused.
             const fs::path outside = file.parent_path().parent_path() / (file.parent_path().filename().string() + ".elsewhere");
             std::ofstream(outside) << R"({"cash": 777, "initialvalue": 1})";
             fs::create_symlink(outside, file);
         },
         true, kDefaults},
        {"ALinkWithinTheFolder",
         [](const fs::path& file) {
             std::ofstream(file.parent_path() / "kept.json") << R"({"cash": 777, "initialvalue": 1})";
             // A relative link is resolved from the folder that holds it, so this one stays inside
             // the data folder and is followed.
             fs::create_symlink("kept.json", file);
         },
         false, {{"cash", 777}}},
    };
}

class PrefsFiles : public ::testing::TestWithParam<FileCase> {
protected:
    void SetUp() override {
        folder = fs::path(KW_FAULTS_BINARY_DIR) / ("prefs-files-" + GetParam().name);
        // Clears what an earlier run left, since an old set-aside copy would upset the count of
        // copies.
        fs::remove_all(folder);
        fs::remove_all(folder.string() + ".elsewhere");
        fs::create_directories(folder / "data");
        std::ofstream(folder / "play.txt") << "launch\nwait 8\nlog\nstate\n";
    }
    fs::path file() const { return folder / "data" / "preferences.json"; }
    fs::path folder;
};

// The set-aside copies beside the file.
std::vector<fs::path> AsideCopies(const fs::path& file) {
    std::vector<fs::path> found;
    // Folder entries come in no fixed order, so callers count the copies or compare them as a set.
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-")) found.push_back(entry.path());
    return found;
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : Lines(text))
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

// The order of steps matters: the bad file is placed, its bytes and any link target are noted, and
// then the game runs, because that run may move or replace what was there.
TEST_P(PrefsFiles, TheGameStartsFromTheSoundValuesAndSetsTheBadFileAsideWithOneLine) {
    const FileCase& c = GetParam();
    c.place(file());
    // What a set-aside copy must hold, and a file elsewhere that a link leads to.
    const bool plainFile = fs::is_regular_file(fs::symlink_status(file()));
    // Just a regular file is read here. Reading the named pipe would block, and the link to
    // /dev/zero would never end.
    const std::string original = plainFile ? ReadAll(file()) : std::string();
    // These checks follow the link, so /dev/zero, a device, does not count. The link inside the
    // folder does, but its target is compared only for cases that are set aside.
    const bool linkOut = fs::is_symlink(file()) && fs::exists(file()) && fs::is_regular_file(file());
    const std::string linkedBefore = linkOut ? ReadAll(file()) : std::string();
    // Resolved before the run, since afterwards the link may no longer be at this path.
    const fs::path linked = linkOut ? fs::canonical(file()) : fs::path();
    // The time limit turns a hang at start into a failed assertion instead of a stuck test.
    const GameRun run = RunGame({"--headless", "--script", (folder / "play.txt").string(), "--data-dir",
                                 (folder / "data").string()},
                                folder / "run", std::chrono::seconds(60));
    ASSERT_TRUE(run.finished) << "the game hung at start";
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> said = LinesWith(run.err, "Preferences file");
    const auto aside = AsideCopies(file());
    if (c.setAside) {
        ASSERT_EQ(said.size(), 1u) << run.err;
        EXPECT_NE(said[0].find("set aside as"), std::string::npos) << said[0];
        ASSERT_EQ(aside.size(), 1u);
        if (plainFile) {
            EXPECT_TRUE(ReadAll(aside[0]) == original) << "the copy must keep what was there";
        }
        if (linkOut) {
            EXPECT_EQ(ReadAll(linked), linkedBefore) << "the file the link led to was changed";
        }
    } else {
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(said.empty()) << said.front();
        EXPECT_TRUE(aside.empty());
    }

    const std::vector<std::string> out = Lines(run.out);
    ASSERT_GE(out.size(), 2u) << run.out;
    // The state is the last line but one of the output. The size check above matters because
    // size() - 2 would wrap round on a shorter list.
    const json state = json::parse(out[out.size() - 2]);
    EXPECT_EQ(state["state"]["scene"], "MainMenu") << "the game did not reach its menu";
    // Just the keys a case names are compared. A missing key reads as null, which is how a case
    // states that a value must be absent.
    for (const auto& [key, value] : c.expected.items())
        EXPECT_EQ(state["prefs"].value(key, json()), value) << key;

    // What the game runs on is on storage, under the store's own name, as a plain file.
    const fs::path saved = fs::is_symlink(file()) ? fs::canonical(file()) : file();
    ASSERT_TRUE(fs::is_regular_file(saved));
    const json stored = json::parse(ReadAll(saved));
    // Compares the whole set of preferences, so a value corrected in memory but not saved would
    // show here.
    EXPECT_EQ(stored, state["prefs"]);
}

// The case's name replaces the default index, so a failure names the kind of file that caused it.
INSTANTIATE_TEST_SUITE_P(Cases, PrefsFiles, ::testing::ValuesIn(FileCases()),
                         [](const auto& instance) { return instance.param.name; });

TEST(PrefsFilesAside, BadFilesSetAsideWithinOneSecondEachKeepACopyOfTheirOwn) {
    const fs::path folder = fs::path(KW_FAULTS_BINARY_DIR) / "prefs-files-aside";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "preferences.json";
    const std::vector<std::string> bad = {"{\"cash\": 1", "[2]", "three", "{\"cash\": [4]}"};
    Log log;
    // Each pass leaves a new bad file at the same path and loads it in the constructor. The four
    // usually fall within one second, so a copy named by the second alone would overwrite the one
    // before.
    for (const std::string& bytes : bad) {
        std::ofstream(file, std::ios::binary) << bytes;
        Preferences prefs(file, log);
    }
    std::set<std::string> kept;
    for (const fs::path& copy : AsideCopies(file)) kept.insert(ReadAll(copy));
    // The four texts differ, so a lost copy leaves the set short. The last one is valid JSON with
    // a value of the wrong type, and it must be kept as well.
    EXPECT_EQ(kept, std::set<std::string>(bad.begin(), bad.end())) << "a set-aside copy was replaced";
    EXPECT_EQ(log.lines().size(), bad.size());
}

// Root reads every file: the case runs the game as an ordinary user.
TEST(PrefsFilesAsAUser, AnUnreadableFileIsSetAsideAndTheGameStartsFromDefaults) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user \"nobody\" to run the game as";
    // Root can switch to another user and "nobody" needs no switch; anyone else could not start
    // the game under that id.
    if (::geteuid() != 0 && ::geteuid() != nobody->pw_uid)
        GTEST_SKIP() << "neither root (to drop to \"nobody\") nor \"nobody\"";
    const fs::path place = PlaceEveryUserReaches();
    if (place.empty()) GTEST_SKIP() << "no folder that every user can reach";
    // The other user needs to reach the program and its folder through each parent folder, which a
    // build folder may not allow.
    const ProgramForAnotherUser game(place);
    const fs::path folder = game.folder() / "prefs-files-unreadable";
    fs::create_directories(folder / "data");
    // Set explicitly because the umask trims the permissions of new folders. The game must create
    // files here, and renaming the unreadable file needs write access to its folder, not to the
    // file.
    fs::permissions(folder, fs::perms::all);
    fs::permissions(folder / "data", fs::perms::all);
    std::ofstream(folder / "play.txt") << "launch\nwait 8\nstate\n";
    const fs::path file = folder / "data" / "preferences.json";
    std::ofstream(file) << R"({"cash": 777, "initialvalue": 1})";
    // Taken away last, after the contents are written. They are sound, so a cash of 777 at the end
    // would mean that the file had been read.
    fs::permissions(file, fs::perms::none);

    const GameRun run = RunGame({"--headless", "--script", (folder / "play.txt").string(), "--data-dir",
                                 (folder / "data").string()},
                                folder / "run", std::chrono::seconds(60), nobody->pw_uid, game.program());
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> said = LinesWith(run.err, "Preferences file");
    ASSERT_EQ(said.size(), 1u) << run.err;
    EXPECT_NE(said[0].find("Permission denied"), std::string::npos) << said[0];
    ASSERT_EQ(AsideCopies(file).size(), 1u);
    const std::vector<std::string> out = Lines(run.out);
    ASSERT_GE(out.size(), 2u) << run.out;
    // 1000 is what a first run gives, so the game started afresh.
    EXPECT_EQ(json::parse(out[out.size() - 2])["prefs"]["cash"], 1000);
}

}  // namespace
}  // namespace kw::testing
