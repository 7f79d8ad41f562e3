#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "MediaTestSupport.h"
#include "engine/Mp3Info.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using testing::kRate;
using testing::Pcm;
using testing::RunLame;
using testing::Tone;
using testing::WriteFile;

// Loud noise, then silence: a variable bitrate whose first frames say little about the rest.
std::vector<std::int16_t> NoiseThenSilence(int noiseSeconds, int seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * kRate));
    std::mt19937 random(3);
    for (size_t i = 0; i < static_cast<size_t>(noiseSeconds * kRate); ++i)
        samples[i] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(-20000, 20000)(random));
    return samples;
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

// A download cut off at a quarter keeps the Info tag of the whole 31 s: the
// frames actually there are counted instead, and a whole tagged file is still trusted.
TEST_F(Mp3DurationTest, ATagClaimingMoreThanTheFileHoldsIsNotBelieved) {
    const auto whole = testing::ReadFile(path("tone31.mp3"));
    const size_t cut = whole.size() * 77 / 310;
    WriteFile(folder_ / "cut.mp3", std::string(whole.begin(), whole.begin() + static_cast<long>(cut)));
    const auto duration = ReadMp3Duration(path("cut.mp3"));
    ASSERT_TRUE(duration);
    EXPECT_FALSE(duration->LongerThan(30));
    EXPECT_NEAR(duration->seconds(), 7.7, 0.2);
    EXPECT_EQ(ReadMp3Duration(path("tone31.mp3"))->samples, 31 * kRate);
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
