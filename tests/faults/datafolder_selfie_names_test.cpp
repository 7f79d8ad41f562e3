// Two selfie writers racing for one name: each picture is kept under a name
// of its own, and a delete removes only its own writer's picture.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameFixture.h"
#include "MediaTestSupport.h"
#include "media/ScreenRecorder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ImageCodec.h"

namespace kw::testing {
namespace {

namespace fs = std::filesystem;

// Two selfie cameras on one screenshots folder, each counting the folder's
// pictures on its first capture as a second game would: both pick the same
// names. A full-HD PNG takes its writer far longer than a frame, so neither
// sees the other's file before it has named its own.
class SelfieNameRace : public GameTest {
protected:
    void SetUp() override {
        engine().RegisterScene("TwoRecorders", [](Scene& scene) {
            for (const char* name : {"first", "second"}) {
                GameObject& camera = scene.CreateObject(name);
                camera.AddComponent<Camera>();
                camera.AddComponent<ScreenRecorder>().format = ScreenRecorder::Format::PNG;
            }
        });
        LoadScene("TwoRecorders");
        first_ = Find("first")->GetComponent<ScreenRecorder>();
        second_ = Find("second")->GetComponent<ScreenRecorder>();
    }

    // Both capture in one frame; their writers finish and are reaped.
    void CaptureTogether() {
        first_->CaptureScreenshot();
        second_->CaptureScreenshot();
        Frames(1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!(first_->WritesFinished() && second_->WritesFinished()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frames(1);
    }

    fs::path folder() const { return dataDir() / "screenshots"; }

    ScreenRecorder* first_ = nullptr;
    ScreenRecorder* second_ = nullptr;
};

TEST_F(SelfieNameRace, EveryPictureIsKeptAndADeleteRemovesOnlyItsOwn) {
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        CaptureTogether();
        EXPECT_NE(first_->filename, second_->filename) << "round " << round;
        for (const ScreenRecorder* recorder : {first_, second_}) {
            ASSERT_FALSE(recorder->filename.empty()) << "round " << round << ": a picture was dropped";
            EXPECT_TRUE(DecodePicture(ReadFile(recorder->filename))) << recorder->filename;
            EXPECT_TRUE(engine().log().Contains("Wrote screenshot " + recorder->filename)) << recorder->filename;
        }
    }
    EXPECT_EQ(NamesIn(folder()).size(), 2u * kRounds) << "a picture was dropped or left half written";

    const std::string kept = first_->filename, deleted = second_->filename;
    second_->DeleteCurrentImage();
    EXPECT_FALSE(fs::exists(deleted));
    EXPECT_TRUE(fs::exists(kept)) << "the second writer's delete removed the first's picture";
    EXPECT_EQ(NamesIn(folder()).size(), 2u * kRounds - 1);
}

TEST_F(SelfieNameRace, ADeleteLeavesAPictureThatHasSinceTakenTheDeletedFilesName) {
    CaptureTogether();
    const std::string name = second_->filename;
    // The picture goes by another hand (the gallery), and a new one comes under its name.
    fs::remove(name);
    WriteFile(name, "a later picture");
    second_->DeleteCurrentImage();
    EXPECT_TRUE(fs::exists(name)) << "a delete removed a file this writer never wrote";
}

}  // namespace
}  // namespace kw::testing
