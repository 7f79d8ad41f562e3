/*
 * Checks that a new picture file is written whole or not at all and never over an existing one,
 * that names are matched against star patterns, and that the files of a folder are counted and
 * listed. Most tests work in the fixture's folder and compare the names in it after the call, so
 * they see what was left behind as well as the returned status. The failed write is brought about
 * by a limit on the whole process, which FileSizeLimit holds for as long as it lives.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <set>
#include <string>
#include <thread>

#include "MediaTestSupport.h"
#include "engine/PictureFiles.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using testing::AsBytes;
using testing::NamesIn;
using testing::ReadFile;
using testing::WriteFile;

using Bytes = std::vector<std::uint8_t>;

using PictureFilesTest = testing::MediaFolderTest;

// The parts are joined with nothing between them: the eleven header bytes are followed at once by
// 1, 2 and 3.
TEST_F(PictureFilesTest, NewFileHoldsThePartsInOrderAndNoTempRemains) {
    const Bytes header = AsBytes("P6\n1 1\n255\n"), data = {1, 2, 3};
    const NewFileResult result = WriteNewFile(folder / "screen_1x1_0.ppm", {header, data});
    EXPECT_TRUE(result.written()) << result.error;
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(ReadFile(folder / "screen_1x1_0.ppm"), AsBytes("P6\n1 1\n255\n\x01\x02\x03"));
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"screen_1x1_0.ppm"});
}

// A taken name has a status of its own, apart from Failed, so a caller can tell when trying
// another name makes sense.
TEST_F(PictureFilesTest, ExistingNameIsReportedAndKept) {
    WriteFile(folder / "screen_1x1_0.ppm", "earlier picture");
    const NewFileResult result = WriteNewFile(folder / "screen_1x1_0.ppm", {AsBytes("new picture")});
    EXPECT_EQ(result.status, NewFileStatus::Exists);
    EXPECT_NE(result.error.find("exists"), std::string::npos) << result.error;
    EXPECT_EQ(ReadFile(folder / "screen_1x1_0.ppm"), AsBytes("earlier picture"));
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"screen_1x1_0.ppm"});
}

TEST_F(PictureFilesTest, MissingFolderFailsWithAReasonAndCreatesNothing) {
    // The folder "screenshots" does not exist and the writer must not create it; the error has to
    // name the path so that the reason can be understood.
    const NewFileResult result = WriteNewFile(folder / "screenshots" / "screen_1x1_0.ppm", {AsBytes("x")});
    EXPECT_EQ(result.status, NewFileStatus::Failed);
    EXPECT_NE(result.error.find("screenshots"), std::string::npos) << result.error;
    EXPECT_TRUE(NamesIn(folder).empty());
}

// The kernel refuses writes beyond a file-size limit just as a full disk does,
// so the failed-write path can be reached without filling a disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Going past the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write returns an error instead.
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, since an unprivileged process
        // could not raise it again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = nullptr;
};

TEST_F(PictureFilesTest, WriteCutShortLeavesNoFileBehind) {
    // One MiB is 1048576 bytes, far above the limit of 4096, so the write is refused after a part
    // of the data at most.
    const Bytes big(1 << 20, 0x7F);
    NewFileResult result;
    {
        // The limit is lifted at the end of this block, before the checks run, so nothing they
        // write is cut short.
        FileSizeLimit limit(4096);
        result = WriteNewFile(folder / "screen_1x1_0.raw", {big});
    }
    EXPECT_EQ(result.status, NewFileStatus::Failed);
    EXPECT_NE(result.error.find("screen_1x1_0.raw"), std::string::npos) << result.error;
    EXPECT_TRUE(NamesIn(folder).empty());
}

// Writers that step their number past taken names, as the selfie workers do,
// must never replace each other's files.
TEST_F(PictureFilesTest, ConcurrentWritersEachGetTheirOwnNames) {
    constexpr int kWriters = 8, kFilesEach = 25;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([this, w] {
            // Each writer has its own byte and its own length, from 1000 times 'a' for writer 0 to
            // 1007 times 'h' for writer 7, so a file mixed from two writers would show.
            const Bytes payload(1000 + static_cast<size_t>(w), static_cast<std::uint8_t>('a' + w));
            // The counter moves on after every attempt but written only after a success. All
            // writers start at 0 and so compete for the same names.
            for (int written = 0, counter = 0; written < kFilesEach; ++counter) {
                const auto name = folder / ("screen_8x8_" + std::to_string(counter) + ".raw");
                if (WriteNewFile(name, {payload}).written()) ++written;
            }
        });
    for (auto& writer : writers) writer.join();

    const auto names = NamesIn(folder);
    // 8 writers with 25 files each make 200 names; one file replacing another would leave fewer.
    ASSERT_EQ(names.size(), size_t(kWriters * kFilesEach));
    std::vector<int> filesByWriter(kWriters);
    for (const auto& name : names) {
        const Bytes bytes = ReadFile(folder / name);
        ASSERT_FALSE(bytes.empty()) << name;
        // The first byte tells whose file it is; the range is checked before the number is used as
        // an index below.
        const int w = bytes[0] - 'a';
        ASSERT_TRUE(w >= 0 && w < kWriters) << name;
        EXPECT_EQ(bytes, Bytes(1000 + static_cast<size_t>(w), bytes[0])) << name;
        ++filesByWriter[static_cast<size_t>(w)];
    }
    EXPECT_EQ(filesByWriter, std::vector<int>(kWriters, kFilesEach));
}

TEST(Wildcard, MatchesStarAsAnyRunOfCharacters) {
    // The pattern must cover the whole name, a star may stand for nothing, and case counts.
    // "abcbd" fits "a*b*d" with the first star empty and the second taking "cb".
    const struct {
        std::string_view name, pattern;
        bool matches;
    } cases[] = {
        {"screen_1920x1080_0.ppm", "screen_1920x1080*.ppm", true},
        {"screen_1920x1080.ppm", "screen_1920x1080*.ppm", true},
        {"screen_1920x1080_12.ppm.ppm", "screen_1920x1080*.ppm", true},
        {"screen_1920x1080_0.png", "screen_1920x1080*.ppm", false},
        {"screen_640x480_0.ppm", "screen_1920x1080*.ppm", false},
        {"old_screen_1920x1080_0.ppm", "screen_1920x1080*.ppm", false},
        {"screen_1920x1080_0.ppm.part", "screen_1920x1080*.ppm", false},
        {"Screen_1920x1080_0.ppm", "screen_1920x1080*.ppm", false},
        {"abcbd", "a*b*d", true},
        {"abcbc", "a*b*d", false},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"x.ppm", "x.ppm", true},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;

    // A matcher that retried every split between the two stars would need about 200000 × 200000 /
    // 2, or 20 billion, steps here, and one that recursed for each character could exhaust the
    // stack.
    const std::string longName(200000, 'a');
    EXPECT_FALSE(MatchesWildcard(longName, "*a*b"));
    EXPECT_TRUE(MatchesWildcard(longName + "b", "*a*b"));
}

TEST_F(PictureFilesTest, CountsOnlyMatchingFilesDirectlyInTheFolder) {
    // Three of these count for the ppm pattern. The file in "sub" is not directly in the folder,
    // and the last name starts with a dot, which the pattern's first letter does not match.
    for (const char* name : {"screen_1920x1080_0.ppm", "screen_1920x1080_1.ppm", "screen_1920x1080_2.ppm",
                             "screen_1920x1080_0.png", "screen_640x480_0.ppm", "sub/screen_1920x1080_5.ppm",
                             ".screen_1920x1080_3.ppm.77-0.part"})
        WriteFile(folder / name, "x");
    // A folder whose name fits the pattern must not be counted as a file.
    fs::create_directories(folder / "screen_1920x1080_9.ppm");
    EXPECT_EQ(CountFilesMatching(folder, "screen_1920x1080*.ppm"), 3);
    EXPECT_EQ(CountFilesMatching(folder, "screen_1920x1080*.png"), 1);
    // A missing folder counts as an empty one, not as an error.
    EXPECT_EQ(CountFilesMatching(folder / "missing", "*"), 0);
}

TEST_F(PictureFilesTest, ListsRegularFilesInNameOrder) {
    for (const char* name : {"b.png", "c.jpg", "a.ppm", "sub/d.png"}) WriteFile(folder / name, "x");
    // The files are made in the order b, c, a, so the sorted result cannot be mere creation order;
    // the folder "sub" and what it holds are left out.
    EXPECT_EQ(ListFilesByName(folder), (std::vector<fs::path>{folder / "a.ppm", folder / "b.png", folder / "c.jpg"}));
    EXPECT_TRUE(ListFilesByName(folder / "missing").empty());
}

}  // namespace
}  // namespace kw
