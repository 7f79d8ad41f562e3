/*
 * Tests the preferences store against real files: what one Preferences object saves, another
 * opened on the same path must read back. A save writes a temp file and then renames it, and a
 * hook that runs just before the rename lets tests count writes or kill a process at that point.
 * Opening a store also tidies up: it sets an unreadable file aside and removes leftover temp
 * files, with a log line for it. The last two tests go through the engine, which saves at the end
 * of a frame, so they wait for the writer before they look at storage.
 */
#include "CoreTestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/Preferences.h"

namespace kw::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, which the comparisons with damaged files depend on.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The unnamed stream is closed at the end of the statement, so the file is complete before a
    // test opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Files beside the preferences whose name starts with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with test. The order of the results is unspecified, so callers rely on their number
    // or on a single match.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

class Prefs : public EngineTest {
protected:
    std::filesystem::path file() const { return dataDir / "preferences.json"; }
    // Each call builds a separate store that loads from storage, so values that were set but not
    // saved do not show in it.
    Preferences Open() { return Preferences(file(), log); }
    Log log;
};

TEST_F(Prefs, ValuesSurviveAReopenAndMissingKeysReadTheirDefault) {
    {
        Preferences prefs = Open();
        prefs.SetInt("cash", 1500);
        prefs.SetInt("negative", -7);
        prefs.SetString("lang", "zh");
        // A quote, a line break and bytes beyond ASCII all have to survive being written as JSON
        // text.
        prefs.SetString("name", "Zhang \"Wei\"\n\xe5\xbc\xa0");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs = Open();
    EXPECT_EQ(prefs.GetInt("cash"), 1500);
    EXPECT_EQ(prefs.GetInt("negative"), -7);
    EXPECT_EQ(prefs.GetString("lang"), "zh");
    EXPECT_EQ(prefs.GetString("name"), "Zhang \"Wei\"\n\xe5\xbc\xa0");
    EXPECT_TRUE(prefs.HasKey("cash"));
    EXPECT_FALSE(prefs.HasKey("Cash")) << "keys are exact";
    EXPECT_EQ(prefs.GetInt("unlocklevel", 1), 1);
    EXPECT_EQ(prefs.GetString("missing", "en"), "en");
    // A key of the other kind reads as the reader's default.
    EXPECT_EQ(prefs.GetInt("lang", 4), 4);
    EXPECT_EQ(prefs.GetString("cash", "none"), "none");
    // Missing keys and keys of the other kind are ordinary reads, not errors, so nothing is
    // logged.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Prefs, DeleteAllEmptiesTheStoreOnStorageToo) {
    {
        Preferences prefs = Open();
        prefs.SetInt("cash", 10);
        // Puts the value on storage first. Without this save, the last check would pass even if
        // DeleteAll changed only memory.
        prefs.Save();
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("cash"));
        prefs.Save();
    }
    EXPECT_FALSE(Open().HasKey("cash"));
}

// A save with nothing new for storage writes nothing, so a quit that sets the
// window's place again, unmoved, waits on no disk; any real change is written.
TEST_F(Prefs, ASaveWritesOnlyWhatStorageLacks) {
    Preferences prefs = Open();
    int writes = 0;
    // The hook runs once for each save that gets as far as the rename, so counting its calls
    // counts the real writes.
    prefs.setBeforeRenameHook([&] { ++writes; });
    prefs.SetInt("cash", 10);
    prefs.SetString("lang", "en");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(writes, 1);

    prefs.SetInt("cash", 10);
    prefs.SetString("lang", "en");
    // Having nothing to write still counts as success.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(writes, 1) << "the same values again";

    // The changes run in order on one store. The number 11 replaces 10, then the text "11"
    // replaces the number, which must count as a change of kind. The new key holds 0, the same as
    // a missing number reads, yet its presence has to be stored.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a new value", [&] { prefs.SetInt("cash", 11); }},
        {"the other kind", [&] { prefs.SetString("cash", "11"); }},
        {"a new key holding a default", [&] { prefs.SetInt("rateus", 0); }},
    };
    for (const auto& change : changes) {
        const int before = writes;
        change.change();
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(writes, before + 1) << change.what;
    }
    EXPECT_EQ(Open().GetString("cash"), "11");
}

TEST_F(Prefs, AnUnreadableFileGivesAnEmptyStoreALogLineAndIsSetAside) {
    const std::string cases[] = {
        "",                                    // empty
        "{\"cash\": 1500, \"lang\": \"z",      // truncated mid-write
        "\x89PNG\r\n\x1a\n\x00\x00garbage",    // not text at all
        "[1, 2, 3]",                           // JSON, but not a store
        "{\"cash\": [1500]}",                  // a value of no known kind
        "{\"cash\": 1.5}",
    };
    for (const std::string& bytes : cases) {
        // Removes the previous case's new file and its set-aside copy, so that exactly one copy
        // can be expected below. The list is complete before the first removal, so no folder is
        // changed while it is being walked.
        for (const auto& old : FilesStartingWith(dataDir, "preferences")) std::filesystem::remove(old);
        WriteFile(file(), bytes);
        log.Clear();
        Preferences prefs = Open();
        EXPECT_TRUE(prefs.values().empty()) << bytes;
        // One line for each damaged file, whatever the damage.
        ASSERT_EQ(log.lines().size(), 1u) << bytes;
        EXPECT_NE(log.lines()[0].find("set aside"), std::string::npos) << log.lines()[0];
        EXPECT_FALSE(std::filesystem::exists(file())) << "left in place: " << bytes;
        const auto aside = FilesStartingWith(dataDir, "preferences.json.corrupt");
        ASSERT_EQ(aside.size(), 1u) << bytes;
        EXPECT_EQ(ReadFile(aside[0]), bytes) << "the set-aside file must keep what was there";
        // The store works on from empty.
        prefs.SetInt("cash", 5);
        // The damaged file has been moved away, so this save creates a fresh one at the usual
        // path, and the next Open must read it without trouble.
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(Open().GetInt("cash"), 5);
    }
}

TEST_F(Prefs, AKillBetweenTheTempWriteAndTheRenameLeavesThePreviousFileAndTheNextStartClearsTheTemp) {
    {
        Preferences prefs = Open();
        prefs.SetInt("cash", 500);
        ASSERT_TRUE(prefs.Save());
    }
    const std::string before = ReadFile(file());
    // The save has to die with its process, so it runs in a forked child while the parent lives on
    // to inspect the files.
    const pid_t child = fork();
    if (child == 0) {
        Preferences prefs = Open();
        prefs.SetInt("cash", 1000);
        prefs.SetString("lang", "en");
        // SIGKILL cannot be caught and runs no destructors, so the temp file is fully written but
        // never renamed or removed.
        prefs.setBeforeRenameHook([] { raise(SIGKILL); });
        prefs.Save();
        // Reached only if the hook did not fire. It ends the child without running the remaining
        // tests there, and the parent then sees a normal exit and fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not cut short";
    EXPECT_EQ(ReadFile(file()), before);
    ASSERT_EQ(FilesStartingWith(dataDir, "preferences.json.tmp").size(), 1u) << "the kill should leave its temp file";

    Preferences reopened = Open();
    EXPECT_EQ(reopened.GetInt("cash"), 500);
    EXPECT_FALSE(reopened.HasKey("lang"));
    EXPECT_TRUE(FilesStartingWith(dataDir, "preferences.json.tmp").empty());
    // The child logged into its own copy of the memory, so this single line comes from the
    // reopening above.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Removed 1 temp file"), std::string::npos) << log.lines()[0];
}

// Sets a preference on its first update only.
class Earner : public Component {
public:
    void Update() override {
        if (!earned) engine().prefs().SetInt("cash", 2500);
        // Later updates change nothing, which the test below needs for its frames without a write.
        earned = true;
    }
    bool earned = false;
};

TEST_F(Prefs, TheEngineSavesByItselfAtTheEndOfAFrameThatChangedAValue) {
    Load("S", [](Scene& s) { s.CreateObject("earner").AddComponent<Earner>(); });
    Frames(1);
    // As if the process were killed once the writer is done: what is on storage is all there is.
    e().prefs().WaitUntilWritten();
    EXPECT_EQ(Open().GetInt("cash"), 2500);
    EXPECT_FALSE(e().prefs().dirty());
    // A frame that changed nothing writes nothing.
    std::filesystem::remove(file());
    // The file was deleted behind the store's back, so any needless save would show by bringing it
    // back.
    Frames(3);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(Prefs, AFolderThatCannotBeWrittenGivesOneLogLineNotOneAFrame) {
    // The data folder's place is taken by a file: every save fails (even as root).
    const auto blocked = dataDir / "blocked";
    WriteFile(blocked, "a file, not a folder");
    // The path lies beneath a regular file, so its folder cannot be created. File permissions
    // would not stop root, but this does.
    engine = std::make_unique<Engine>(EngineConfig{.dataDir = blocked / "kettlewick"});
    Load("S", [](Scene& s) { s.CreateObject("earner").AddComponent<Earner>(); });
    e().log().Clear();
    for (int i = 0; i < 30; ++i) {
        // A new value in each frame makes every one of the thirty frames owe a save, yet the
        // failure is reported once.
        e().prefs().SetInt("frame", i);
        Frames(1);
    }
    e().prefs().WaitUntilWritten();
    EXPECT_EQ(e().log().lines().size(), 1u);
    EXPECT_TRUE(e().prefs().dirty()) << "what could not be saved is still owed";
    // A failed save does not cost the value in memory: the last one set, 29, can still be read.
    EXPECT_EQ(e().prefs().GetInt("frame"), 29);
}

}  // namespace
}  // namespace kw::testing
