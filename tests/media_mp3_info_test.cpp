#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "platform/Mp3Info.h"

extern char** environ;

namespace kw {
namespace {

namespace fs = std::filesystem;
using testing::WriteFile;

constexpr int kRate = 8000;

// Mono 16-bit little-endian samples, as `lame -r` reads them.
std::string Pcm(const std::vector<std::int16_t>& samples) {
    std::string bytes;
    for (const std::int16_t s : samples) {
        bytes.push_back(static_cast<char>(s & 0xFF));
        bytes.push_back(static_cast<char>((s >> 8) & 0xFF));
    }
    return bytes;
}

std::vector<std::int16_t> Tone(int seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(8000 * std::sin(0.3 * double(i)));
    return samples;
}

// Loud noise, then silence: a variable bitrate whose first frames say little about the rest.
std::vector<std::int16_t> NoiseThenSilence(int noiseSeconds, int seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate));
    std::mt19937 random(3);
    for (size_t i = 0; i < static_cast<size_t>(noiseSeconds * kRate); ++i)
        samples[i] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(-20000, 20000)(random));
    return samples;
}

// Runs lame with fixed arguments, its chatter sent to /dev/null; true when it succeeded.
bool RunLame(std::vector<std::string> args) {
    args.insert(args.begin(), {"lame", "--quiet", "-r", "-s", "8", "-m", "m", "--bitwidth", "16", "--signed",
                               "--little-endian"});
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "lame", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The mp3 files are made once for the suite: encoding is the slow part.
class Mp3DurationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("kw-mp3-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        WriteFile(folder_ / "tone31.raw", Pcm(Tone(31)));
        WriteFile(folder_ / "tone30.raw", Pcm(Tone(30)));
        WriteFile(folder_ / "vbr30.raw", Pcm(NoiseThenSilence(5, 30)));
        // 32 kbit/s: at lower rates a frame is too small for lame's Info tag.
        lameWorked_ = RunLame({"-b", "32", path("tone31.raw"), path("tone31.mp3")}) &&
                      RunLame({"-b", "32", path("tone30.raw"), path("tone30.mp3")}) &&
                      RunLame({"-t", "-V", "0", path("vbr30.raw"), path("vbr30-untagged.mp3")});
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    void SetUp() override { ASSERT_TRUE(lameWorked_) << "lame is missing or failed: run scripts/setup.sh"; }

    static std::string path(const std::string& name) { return folder_ / name; }

    static inline fs::path folder_;
    static inline bool lameWorked_ = false;
};

TEST_F(Mp3DurationTest, TaggedFilesGiveTheExactLength) {
    const auto tone31 = ReadMp3Duration(path("tone31.mp3"));
    ASSERT_TRUE(tone31);
    EXPECT_EQ(tone31->rate, kRate);
    EXPECT_EQ(tone31->samples, 31 * kRate);
    EXPECT_DOUBLE_EQ(tone31->seconds(), 31.0);
    EXPECT_TRUE(tone31->LongerThan(30));

    const auto tone30 = ReadMp3Duration(path("tone30.mp3"));
    ASSERT_TRUE(tone30);
    EXPECT_EQ(tone30->samples, 30 * kRate);
    EXPECT_FALSE(tone30->LongerThan(30));
}

// Without a tag, the first frames' bitrate would guess about 10 s; counting the
// frames gives the whole 30 s (plus the encoder's padding, which only a tag records).
TEST_F(Mp3DurationTest, UntaggedVariableBitrateFilesAreMeasuredByTheirFrames) {
    const auto vbr = ReadMp3Duration(path("vbr30-untagged.mp3"));
    ASSERT_TRUE(vbr);
    EXPECT_EQ(vbr->samples % 576, 0) << "whole frames of 576 samples";
    EXPECT_GE(vbr->seconds(), 30.0);
    EXPECT_LT(vbr->seconds(), 30.3);
}

TEST_F(Mp3DurationTest, NonMp3FilesHaveNoDuration) {
    WriteFile(folder_ / "text.mp3", std::string(4000, 'x'));
    WriteFile(folder_ / "zeros.mp3", std::string(4000, '\0'));
    WriteFile(folder_ / "empty.mp3", "");
    WriteFile(folder_ / "pcm.mp3", Pcm(Tone(1)));
    for (const char* name : {"text.mp3", "zeros.mp3", "empty.mp3", "pcm.mp3", "missing.mp3"})
        EXPECT_FALSE(ReadMp3Duration(path(name))) << name;
}

}  // namespace
}  // namespace kw
