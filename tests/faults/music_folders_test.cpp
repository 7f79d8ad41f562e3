// The gym's music panel searching folders that a phone or a desktop can hold:
// links that loop or lead to "/", folders that vanish or refuse to be read,
// files that only look like music, odd names, a tree 10,000 folders deep and
// one of 50,000 files. Each search must end, list exactly the real tracks over
// 30 seconds, and keep the panel's frames short: the panel's frames are timed
// and printed (the budget's proof is the media benchmark, not a timed assertion).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "GameFixture.h"
#include "GameProgram.h"
#include "MediaTestSupport.h"
#include "OddInput.h"
#include "gameplay/GamePlayScript.h"
#include "media/MediaSettings.h"
#include "media/MusicPlayer.h"
#include "state/PrefKeys.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kDeepFolders = 10000;

// The real files every case's tree starts from: two tracks over 30 s (one with
// no header), one of exactly 30 s, and a download cut off at a quarter whose
// header still claims 31 s.
class Tracks {
public:
    static const Tracks& Made() {
        static const Tracks tracks;
        return tracks;
    }
    bool made() const { return made_; }
    fs::path just31() const { return folder_ / "just31.mp3"; }
    fs::path untagged40() const { return folder_ / "untagged40.mp3"; }

    // The base of every tree: what is listed from it is just31.mp3 and untagged40.mp3.
    void CopyBase(const fs::path& root) const {
        fs::create_directories(root / "base");
        for (const char* name : {"just31.mp3", "untagged40.mp3", "exactly30.mp3", "cut31.mp3"})
            fs::copy_file(folder_ / name, root / "base" / name);
    }

private:
    // One folder per process: ctest runs the tests of this file side by side.
    Tracks() : folder_(fs::path(KW_FAULTS_BINARY_DIR) / ("music_tracks-" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const fs::path raw = folder_ / "tone40.pcm";
        WriteFile(raw, Pcm(Tone(40)));
        made_ = MakeToneMp3(just31(), 31) && MakeToneMp3(folder_ / "exactly30.mp3", 30) &&
                RunLame({"-t", "-b", "32", raw.string(), untagged40().string()});
        fs::remove(raw);
        const auto whole = ReadFile(just31());
        WriteFile(folder_ / "cut31.mp3", std::string(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 4)));
    }
    ~Tracks() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path folder_;
    bool made_ = false;
};

// A chain of `depth` folders named "d" below `top`, made and removed through
// open folders: its full path is far past what one path may hold.
void MakeDeepChain(const fs::path& top, int depth, const fs::path& trackAtBottom) {
    fs::create_directories(top);
    int folder = open(top.c_str(), O_DIRECTORY | O_RDONLY);
    for (int level = 0; level < depth && folder >= 0; ++level) {
        mkdirat(folder, "d", 0755);
        const int below = openat(folder, "d", O_DIRECTORY | O_RDONLY);
        close(folder);
        folder = below;
    }
    ASSERT_GE(folder, 0) << "the chain could not be made";
    const auto bytes = ReadFile(trackAtBottom);
    const int track = openat(folder, "deep.mp3", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_EQ(write(track, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(track);
    close(folder);
}

void RemoveDeepChain(const fs::path& top, int depth) {
    int folder = open(top.c_str(), O_DIRECTORY | O_RDONLY);
    for (int level = 0; level < depth && folder >= 0; ++level) {
        const int below = openat(folder, "d", O_DIRECTORY | O_RDONLY);
        close(folder);
        folder = below;
    }
    if (folder < 0) return;
    unlinkat(folder, "deep.mp3", 0);
    for (int level = 0; level < depth; ++level) {
        const int above = openat(folder, "..", O_DIRECTORY | O_RDONLY);
        close(folder);
        folder = above;
        if (folder < 0 || unlinkat(folder, "d", AT_REMOVEDIR) != 0) break;
    }
    if (folder >= 0) close(folder);
}

struct FolderCase {
    const char* name;
    // Adds the case's files to `root` (beside the base) and returns the names it adds to the list.
    std::function<std::vector<std::string>(const fs::path& root)> make;
    // Asked before each folder is opened (a fault made at that moment); none: nothing is done.
    std::function<void(const fs::path& folder)> beforeOpening = {};
};

std::vector<FolderCase> FolderCases() {
    const Tracks& tracks = Tracks::Made();
    return {
        {"a folder link back to the top",
         [&tracks](const fs::path& root) {
             fs::create_directories(root / "album");
             fs::copy_file(tracks.just31(), root / "album" / "song.mp3");
             fs::create_directory_symlink(root, root / "album" / "loop");
             fs::create_directory_symlink("../album", root / "album" / "self");
             return std::vector<std::string>{"song.mp3"};
         }},
        {"a link to /",
         [](const fs::path& root) {
             fs::create_directory_symlink("/", root / "everything");
             return std::vector<std::string>{};
         }},
        {"a link to a track, and one to nowhere",
         [&tracks](const fs::path& root) {
             fs::create_symlink(tracks.just31(), root / "linked.mp3");
             fs::create_symlink(root / "missing.mp3", root / "dangling.mp3");
             return std::vector<std::string>{"linked.mp3"};
         }},
        {"folders removed as the search reaches them",
         [&tracks](const fs::path& root) {
             for (const char* folder : {"gone", "half/gone", "half/kept"}) fs::create_directories(root / folder);
             fs::copy_file(tracks.just31(), root / "gone" / "lost.mp3");
             fs::copy_file(tracks.just31(), root / "half" / "gone" / "lost.mp3");
             fs::copy_file(tracks.just31(), root / "half" / "kept" / "kept.mp3");
             return std::vector<std::string>{"kept.mp3"};
         },
         [](const fs::path& folder) {
             std::error_code ec;
             if (folder.filename() == "gone") fs::remove_all(folder, ec);
         }},
        {"a folder removed while it is being listed",
         [&tracks](const fs::path& root) {
             fs::create_directories(root / "going" / "inner");
             fs::copy_file(tracks.just31(), root / "going" / "inner" / "lost.mp3");
             return std::vector<std::string>{};
         },
         [](const fs::path& folder) {
             std::error_code ec;
             if (folder.filename() == "inner") fs::remove_all(folder.parent_path(), ec);
         }},
        {"zero-byte and fake mp3 files",
         [](const fs::path& root) {
             WriteFile(root / "empty.mp3", "");
             WriteFile(root / "text.mp3", "not music at all");
             WriteFile(root / "noise.mp3", RandomBytes(1 << 16, 5));
             WriteFile(root / "zeros.mp3", std::string(1 << 16, '\0'));
             WriteFile(root / "picture.mp3", "\x89PNG\r\n\x1a\n" + RandomBytes(4096, 6));
             fs::create_directories(root / "folder.mp3");
             return std::vector<std::string>{};
         }},
        {"upper-case and mixed-case names",
         [&tracks](const fs::path& root) {
             fs::copy_file(tracks.just31(), root / "LOUD.MP3");
             fs::copy_file(tracks.untagged40(), root / "Mixed.Mp3");
             fs::copy_file(tracks.just31(), root / "notmusic.mp3.txt");
             return std::vector<std::string>{"LOUD.MP3", "Mixed.Mp3"};
         }},
        {"names with line breaks and bytes that are not UTF-8",
         [&tracks](const fs::path& root) {
             fs::copy_file(tracks.just31(), root / "two\nlines.mp3");
             fs::copy_file(tracks.just31(), root / "bad\xff\xfe\xc3.mp3");
             fs::copy_file(tracks.just31(), root / "\x1b[2Jescape.mp3");
             return std::vector<std::string>{"two\nlines.mp3", "bad\xff\xfe\xc3.mp3", "\x1b[2Jescape.mp3"};
         }},
        // The search goes 32 folders deep: a track a few folders down is found,
        // the one at the bottom (a path of 20,000 bytes, past what the system
        // opens by name) is not, and the search still ends.
        {"10,000 folders deep",
         [&tracks](const fs::path& root) {
             MakeDeepChain(root / "deep", kDeepFolders, tracks.just31());
             fs::copy_file(tracks.just31(), root / "deep" / "d" / "d" / "d" / "shallow.mp3");
             return std::vector<std::string>{"shallow.mp3"};
         }},
        {"50,000 files in 100 folders, one in ten a fake mp3",
         [&tracks](const fs::path& root) {
             for (int folder = 0; folder < 100; ++folder) {
                 const fs::path dir = root / "many" / std::to_string(folder);
                 fs::create_directories(dir);
                 for (int file = 0; file < 500; ++file)
                     std::ofstream(dir / (std::to_string(file) + (file % 10 == 0 ? ".mp3" : ".jpg")));
             }
             fs::copy_file(tracks.untagged40(), root / "many" / "99" / "last.mp3");
             return std::vector<std::string>{"last.mp3"};
         }},
    };
}

class MusicFolders : public GameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Tracks::Made().made()) << "lame is missing or failed: run scripts/setup.sh";
        SetPref(PrefKeys::lang, "en");
    }
    void TearDown() override { MediaSettings::Current().musicRoot = MediaSettings::DefaultMusicRoot(); }

    // Opens the panel in the gym over `root` and runs frames, a millisecond
    // apart, until the search ends; the frames' count, 99th percentile and
    // longest while it ran, in milliseconds.
    struct SearchFrames {
        long count = 0;
        double p99 = 0, longest = 0;
    };
    SearchFrames SearchFromThePanel(const fs::path& root, std::function<void(const fs::path&)> beforeOpening) {
        MediaSettings::Current().musicRoot = root;
        StartLevel(1);
        auto* gamePlay = Live<GamePlayScript>();
        EXPECT_TRUE(gamePlay);
        if (!gamePlay) return {};
        player = gamePlay->musicPlayerScript;
        if (beforeOpening)
            player->folderCheck = [beforeOpening](const fs::path& folder) {
                beforeOpening(folder);
                return std::error_code{};
            };
        gamePlay->OkObjectiveButton_OnClick();
        Frames(1);
        EXPECT_TRUE(Click("musicButton"));
        std::vector<double> times;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!player->scanFinished() && std::chrono::steady_clock::now() < giveUp) {
            const auto start = std::chrono::steady_clock::now();
            Frames(1);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(player->scanFinished()) << "the search never ended";
        std::sort(times.begin(), times.end());
        if (times.empty()) return {};
        return {static_cast<long>(times.size()), times[times.size() * 99 / 100], times.back()};
    }

    std::vector<std::string> Listed() const {
        std::vector<std::string> names = player->songName;
        std::sort(names.begin(), names.end());
        return names;
    }

    MusicPlayer* player = nullptr;
};

TEST_F(MusicFolders, EachSearchEndsAndListsExactlyTheRealTracksOverThirtySeconds) {
    for (const FolderCase& fault : FolderCases()) {
        SCOPED_TRACE(fault.name);
        const fs::path root = fs::path(KW_FAULTS_BINARY_DIR) / "music_folders";
        RemoveDeepChain(root / "deep", kDeepFolders);
        fs::remove_all(root);
        Tracks::Made().CopyBase(root);
        std::vector<std::string> expected = fault.make(root);
        expected.insert(expected.end(), {"just31.mp3", "untagged40.mp3"});
        std::sort(expected.begin(), expected.end());

        const SearchFrames frames = SearchFromThePanel(root, fault.beforeOpening);
        EXPECT_EQ(Listed(), expected);
        EXPECT_EQ(player->totalSong, static_cast<int>(expected.size()));
        ASSERT_EQ(player->mp3Song.size(), player->songName.size());
        // Every track listed plays, under its own name.
        ASSERT_TRUE(Click("musicPlayer/PlayButton"));
        EXPECT_EQ(Text("musicPlayer/text"), player->songName[0]);
        std::printf("[ music ] %s: %ld frames while searching, p99 %.3f ms, longest %.3f ms\n", fault.name,
                    frames.count, frames.p99, frames.longest);
        RemoveDeepChain(root / "deep", kDeepFolders);
        fs::remove_all(root);
    }
}

// Permissions hold only for a user other than root, who reads every folder.
TEST_F(MusicFolders, AnUnreadableFolderIsPassedOver) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root, which reads every folder; the refusal itself is "
                                        "covered by an injected error in the music panel's tests";
    const fs::path root = fs::path(KW_FAULTS_BINARY_DIR) / "music_locked";
    fs::remove_all(root);
    Tracks::Made().CopyBase(root);
    fs::create_directories(root / "locked");
    fs::copy_file(Tracks::Made().just31(), root / "locked" / "hidden.mp3");
    fs::permissions(root / "locked", fs::perms::none);
    SearchFromThePanel(root, {});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"just31.mp3", "untagged40.mp3"}));
    fs::permissions(root / "locked", fs::perms::owner_all);
    fs::remove_all(root);
}

// The whole program over a folder of odd names: the panel's label and the log
// carry them, and every line the script writes is still well-formed JSON.
TEST(MusicFolderProgram, OddTrackNamesReachTheScreenAndTheOutputCleanly) {
    ASSERT_TRUE(Tracks::Made().made()) << "lame is missing or failed: run scripts/setup.sh";
    const fs::path scratch = fs::path(KW_FAULTS_BINARY_DIR) / "music_program";
    fs::remove_all(scratch);
    fs::create_directories(scratch / "music");
    fs::copy_file(Tracks::Made().just31(), scratch / "music" / "bad\xff\xfe\nname.mp3");
    const std::string script =
        "pref-int PlayerInfo 1\nlevel 1\nscene GamePlay\nclick OkObjectiveButton_OnClick\nclick musicButton\n"
        "frames 5\nwait-writes\nframes 5\nclick musicPlayer/PlayButton\nprint musicPlayer/text\nlog\n";
    const Finished done = RunGameProgram(scratch, {"--headless", "--data-dir", (scratch / "data").string(),
                                                   "--music-dir", (scratch / "music").string(), "--script", "-"},
                                         script);
    ASSERT_FALSE(done.signalled) << "killed by signal " << done.status << "\n" << done.err.substr(0, 2000);
    EXPECT_EQ(done.status, 0) << done.out.substr(0, 2000);
    EXPECT_NE(done.out.find("name.mp3"), std::string::npos) << done.out.substr(0, 2000);
    ExpectJsonLines(done.out);
    ExpectCleanText(done.out, U"\n");
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace kw::testing
