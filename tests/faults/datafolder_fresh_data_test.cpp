// --fresh-data through the real program: it empties only a folder of the
// game's own files, and refuses anything else (exit 3) leaving it as it was.
#include <gtest/gtest.h>

#include <map>

#include "faults/datafolder_game_process.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// Fills a data folder, runs the game on it with --fresh-data for zero frames, and compares what is
// there afterwards. The accepting test looks for leftovers of the old files by name and by
// content, while the refusing test takes a Listing before and after and wants the two equal.
// PutGameFiles supplies the acceptable files to both, alone in one and with a stranger added in
// the other.
constexpr int kRefused = 3;

// Makes the missing parent folders first, since opening a file for writing does not create them;
// an existing file is overwritten.
void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Every file and link below `folder`, with a file's text or a link's target.
std::map<std::string, std::string> Listing(const fs::path& folder) {
    std::map<std::string, std::string> found;
    // The iterator does not enter linked folders by default, so such a link is a single entry and
    // its target's files are not listed under it.
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), folder).string();
        // The link test has to come first: is_regular_file follows links, so a link to a file
        // would otherwise be recorded with the target's text, and its replacement by a plain copy
        // would go unnoticed.
        if (it->is_symlink()) found[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file()) found[name] = ReadAll(it->path());
    }
    return found;
}

// What a player's data folder holds after some play, temp and set-aside copies included.
void PutGameFiles(const fs::path& data) {
    // The 1500 is a marker: the emptying test searches the files left afterwards for it.
    Put(data / "preferences.json", "{\"cash\": 1500}");
    Put(data / "preferences.json.tmp4242", "{\"cash\"");
    Put(data / "preferences.json.corrupt-1766500000", "not json");
    Put(data / "journal.sqlite3", "journal");
    Put(data / "journal.sqlite3-wal", "wal");
    Put(data / "journal.sqlite3.corrupt-1766500000", "old journal");
    Put(data / "kettlewick.lock", "4242\n");
    Put(data / "screenshots/screen_1920x1080_0.png", "picture");
    Put(data / "screenshots/.screen_1920x1080_1.png.4242-0.part", "half a picture");
}

class FreshData : public ::testing::Test {
protected:
    FreshData() : scratch_(FreshScratchFolder()) {}
    std::optional<int> Run(const fs::path& data, std::string& err) const {
        return RunGame(scratch_, "fresh", {"--headless", "--frames", "0", "--fresh-data", "--data-dir", data.string()},
                       &err);
    }

    fs::path scratch_;
};

TEST_F(FreshData, EmptiesAFolderOfTheGamesOwnFilesOrNone) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing and get their paths as
        // arguments.
        void (*fill)(const fs::path&);
    };
    const Case cases[] = {
        {"the game's files", PutGameFiles},
        {"an empty folder", [](const fs::path& data) { fs::create_directories(data); }},
        {"no folder yet", [](const fs::path&) {}},
    };
    for (const Case& c : cases) {
        const fs::path data = scratch_ / "data" / "kettlewick";
        // The parent goes too, so nothing passes from one case to the next and "no folder yet"
        // really starts without one.
        fs::remove_all(scratch_ / "data");
        c.fill(data);
        std::string err;
        EXPECT_EQ(Run(data, err), 0) << c.what << ": " << err;
        // What is left is the run's own: its new preferences, journal and lock.
        for (const auto& [name, text] : Listing(data)) {
            EXPECT_TRUE(name == "preferences.json" || name.starts_with("journal.sqlite3") || name == "kettlewick.lock")
                << c.what << ": " << name << " was left";
            // A new preferences.json has the same name as the old one, so only its text can show
            // that the old values are gone.
            EXPECT_EQ(text.find("1500"), std::string::npos) << c.what << ": " << name << " kept the old values";
        }
    }
}

TEST_F(FreshData, RefusesAFolderHoldingAnythingElseAndLeavesItWhole) {
    struct Case {
        const char* what;
        // The second folder stands for data outside the game's reach; only the link cases put
        // something in it.
        void (*fill)(const fs::path& data, const fs::path& elsewhere);
    };
    const Case cases[] = {
        {"a mistyped folder of documents",
         [](const fs::path& data, const fs::path&) { Put(data / "letter.txt", "Dear ..."); }},
        {"a stranger among the game's files",
         [](const fs::path& data, const fs::path&) {
             // Nine acceptable files go in first, so a single unknown one must be enough for a
             // refusal.
             PutGameFiles(data);
             Put(data / "notes.md", "mine");
         }},
        {"a holiday photo among the selfies",
         [](const fs::path& data, const fs::path&) {
             PutGameFiles(data);
             // The stranger lies one level down, so looking at the top folder's names alone would
             // not find it.
             Put(data / "screenshots/holiday.jpg", "photo");
         }},
        {"a folder of another program",
         [](const fs::path& data, const fs::path&) { Put(data / "music/track.mp3", "mp3"); }},
        {"a link in place of the preferences",
         [](const fs::path& data, const fs::path& elsewhere) {
             // The name preferences.json is an acceptable one here; what has to be refused is that
             // it is a link.
             Put(elsewhere / "precious.json", "precious");
             fs::create_directories(data);
             fs::create_symlink(elsewhere / "precious.json", data / "preferences.json");
         }},
        {"a link in place of the screenshots folder",
         [](const fs::path& data, const fs::path& elsewhere) {
             Put(elsewhere / "screen_1_1_0.png", "someone's");
             fs::create_directories(data);
             fs::create_directory_symlink(elsewhere, data / "screenshots");
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(scratch_ / "data");
        // Both folders lie under scratch_/data, so one Listing of that parent covers the data
        // folder and the link targets together.
        const fs::path data = scratch_ / "data" / "kettlewick", elsewhere = scratch_ / "data" / "elsewhere";
        fs::create_directories(elsewhere);
        c.fill(data, elsewhere);
        const auto before = Listing(scratch_ / "data");
        std::string err;
        EXPECT_EQ(Run(data, err), kRefused) << c.what << ": " << err;
        EXPECT_NE(err.find("--fresh-data will not empty " + data.string()), std::string::npos) << c.what << ": " << err;
        // Comparing whole maps catches a file added, removed or changed, including one reached
        // through a link, which would differ under "elsewhere/".
        EXPECT_EQ(Listing(scratch_ / "data"), before) << c.what << ": something was touched";
    }
}

TEST_F(FreshData, RefusesTheRootOfTheFileSystem) {
    std::string err;
    EXPECT_EQ(Run("/", err), kRefused) << err;
    EXPECT_NE(err.find("is not this game's"), std::string::npos) << err;
}

}  // namespace
}  // namespace kw::testing
