#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeDeviceFiles.h"
#include "GameFixture.h"
#include "gameplay/GamePlayScript.h"
#include "MediaTestSupport.h"
#include "media/PreviewDecoder.h"
#include "media/ScreenRecorder.h"
#include "engine/AddressSanitizer.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/PictureShrink.h"
#include "engine/RenderDevice.h"

namespace kw {
namespace {

namespace fs = std::filesystem;
using Format = ScreenRecorder::Format;
using testing::NamesIn;
using testing::ReadFile;
using testing::WriteFile;

// A scene with nothing but a recorder's camera and its preview image.
class RecorderTest : public testing::GameTest {
protected:
    void Open(Format format, int width = 1920, int height = 1080) {
        engine().RegisterScene("Recorder", [format, width, height](Scene& scene) {
            GameObject& camera = scene.CreateObject("selfieCamera");
            camera.transform().localPosition = {1, 2, 3};
            camera.AddComponent<Camera>();
            auto& recorder = camera.AddComponent<ScreenRecorder>();
            recorder.format = format;
            recorder.captureWidth = width;
            recorder.captureHeight = height;
            recorder.screenshotImage = &scene.CreateObject("screenshotImage").AddComponent<Image>();
        });
        LoadScene("Recorder");
        recorder_ = Find("selfieCamera")->GetComponent<ScreenRecorder>();
    }

    fs::path folder() const { return dataDir() / "screenshots"; }

    // Asks for one capture, lets its worker finish and its log line come back.
    void CaptureAndWait() {
        recorder_->CaptureScreenshot();
        Frames(1);
        WaitForWrites();
    }
    // The workers run on the wall clock, while headless frames take no time at all.
    void WaitForWrites() {
        ASSERT_TRUE(RunUntilOnTheWallClock([this] { return recorder_->WritesFinished(); }));
        Frames(1);
    }
    // Steps frames until `done` holds, at most 20 s of real time.
    template <class Condition>
    bool RunUntilOnTheWallClock(Condition done) {
        return RunUntilInRealTime(done, 20);
    }

    Picture Rendered(int width, int height) {
        Picture picture;
        engine().renderDevice().RenderCamera(*Find("selfieCamera")->GetComponent<Camera>(), width, height, picture);
        return picture;
    }

    ScreenRecorder* recorder_ = nullptr;
};

TEST_F(RecorderTest, NamesCountOnFirstUseAndNeverReplaceAPicture) {
    struct Case {
        std::vector<std::string> present;
        std::vector<std::string> next;  // the next two captures
    };
    const Case cases[] = {
        {{}, {"screen_1920x1080_0.ppm", "screen_1920x1080_1.ppm"}},
        // Another size or format does not count.
        {{"screen_1920x1080_0.ppm", "screen_1920x1080_1.ppm", "screen_1920x1080_2.ppm", "screen_1280x720_7.ppm",
          "screen_1920x1080_9.png"},
         {"screen_1920x1080_3.ppm", "screen_1920x1080_4.ppm"}},
        // A gap left by a deletion: one file counts 1, and _1 is taken.
        {{"screen_1920x1080_1.ppm"}, {"screen_1920x1080_2.ppm", "screen_1920x1080_3.ppm"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder());
        for (const auto& name : c.present) WriteFile(folder() / name, "earlier picture " + name);
        Open(Format::PPM);
        for (const auto& expected : c.next) {
            CaptureAndWait();
            EXPECT_EQ(fs::path(recorder_->filename), folder() / expected);
            EXPECT_TRUE(fs::exists(folder() / expected)) << expected;
        }
        for (const auto& name : c.present) {
            const auto bytes = ReadFile(folder() / name);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "earlier picture " + name) << name << " was replaced";
        }
    }
}

TEST_F(RecorderTest, ADeletedNumberIsNotUsedAgain) {
    Open(Format::PPM, 64, 32);
    CaptureAndWait();
    recorder_->DeleteCurrentImage();
    EXPECT_FALSE(fs::exists(folder() / "screen_64x32_0.ppm"));
    recorder_->DeleteCurrentImage();  // already gone: nothing happens
    CaptureAndWait();
    EXPECT_EQ(NamesIn(folder()), std::vector<std::string>{"screen_64x32_1.ppm"});
}

TEST_F(RecorderTest, ADeleteWhileThePictureIsStillBeingWrittenRemovesItOnceWritten) {
    Open(Format::PNG);
    recorder_->CaptureScreenshot();
    Frames(1);
    recorder_->DeleteCurrentImage();  // a full-HD PNG takes its worker far longer than this
    WaitForWrites();
    EXPECT_TRUE(NamesIn(folder()).empty());
}

// The gym switches the selfie camera off 1.1 s after its capture: a write that
// ends later ends while the recorder runs no frames, before or after the delete.
TEST_F(RecorderTest, ADeleteTakesEffectWhenTheWriteEndsWithTheRecorderSwitchedOff) {
    for (const bool deleteBeforeTheWriteEnds : {true, false}) {
        fs::remove_all(folder());
        Open(Format::PNG);
        recorder_->CaptureScreenshot();
        Frames(1);
        Find("selfieCamera")->SetActive(false);
        const auto writerIdle = [this] { return recorder_->PendingWrites() == 0; };
        if (deleteBeforeTheWriteEnds) {
            ASSERT_GT(recorder_->PendingWrites(), 0u);  // a full-HD PNG takes its worker far longer than a frame
            recorder_->DeleteCurrentImage();
        }
        // No frames: the switched-off recorder is not called meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!writerIdle() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(writerIdle());
        if (!deleteBeforeTheWriteEnds) recorder_->DeleteCurrentImage();
        EXPECT_TRUE(NamesIn(folder()).empty()) << (deleteBeforeTheWriteEnds ? "deleted while written" : "deleted once written");
        Find("selfieCamera")->SetActive(true);
        WaitForWrites();
        EXPECT_TRUE(NamesIn(folder()).empty());
    }
}

TEST_F(RecorderTest, ACaptureThatWasNotTakenLeavesThePictureBeforeAloneAndShowsNothing) {
    Open(Format::PNG, 160, 90);
    CaptureAndWait();
    ASSERT_TRUE(RunUntilOnTheWallClock([this] { return recorder_->screenshotImage->hasSprite(); }));
    const auto kept = NamesIn(folder());
    ASSERT_EQ(kept.size(), 1u);
    recorder_->rect.width = 0;  // the camera renders nothing of that size
    CaptureAndWait();
    ASSERT_TRUE(engine().log().Contains("Screenshot not taken: the camera did not render"));
    EXPECT_FALSE(recorder_->screenshotImage->hasSprite()) << "the picture before shown as this one";
    recorder_->DeleteCurrentImage();  // the player deletes what the preview shows
    EXPECT_EQ(NamesIn(folder()), kept);
}

TEST_F(RecorderTest, PpmHasItsHeaderAndTheTopRowFirstRawTheBottomRowFirst) {
    const int w = 1920, h = 1080;
    const size_t row = static_cast<size_t>(w) * 3;
    for (const Format format : {Format::PPM, Format::RAW}) {
        fs::remove_all(folder());
        Open(format);
        CaptureAndWait();
        const Picture expected = Rendered(w, h);
        const auto bytes = ReadFile(recorder_->filename);
        const size_t header = format == Format::PPM ? 17 : 0;
        ASSERT_EQ(bytes.size(), header + row * h) << ScreenRecorder::Extension(format);
        if (format == Format::PPM) { EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 17), "P6\n1920 1080\n255\n"); }
        const int firstRow = format == Format::PPM ? h - 1 : 0;  // the picture's rows are held bottom-up
        EXPECT_TRUE(std::equal(bytes.begin() + header, bytes.begin() + header + row, expected.row(firstRow)));
        EXPECT_TRUE(std::equal(bytes.end() - row, bytes.end(), expected.row(h - 1 - firstRow)));
        EXPECT_TRUE(engine().log().Contains(fmt::format("Wrote screenshot {} of size {}", recorder_->filename, row * h)));
    }
}

TEST_F(RecorderTest, PngAndJpegDecodeToTheCapturedPicture) {
    for (const Format format : {Format::PNG, Format::JPG}) {
        fs::remove_all(folder());
        Open(format, 320, 180);
        CaptureAndWait();
        const auto decoded = DecodePicture(ReadFile(recorder_->filename));
        ASSERT_TRUE(decoded) << ScreenRecorder::Extension(format);
        EXPECT_EQ(decoded->width, 320);
        EXPECT_EQ(decoded->height, 180);
        if (format == Format::PNG) { EXPECT_EQ(decoded->pixels, Rendered(320, 180).pixels); }
    }
}

TEST_F(RecorderTest, KeyAndRequestInOneFrameMakeOneCaptureAndHeldVOneEachFrameWhileTheQueueHasRoom) {
    Open(Format::PPM, 64, 32);
    recorder_->CaptureScreenshot();
    engine().input().QueueKeyDown(LetterKey('k'));
    Frames(1);
    engine().input().QueueKeyUp(LetterKey('k'));
    WaitForWrites();
    EXPECT_EQ(NamesIn(folder()).size(), 1u);

    engine().input().QueueKeyDown(LetterKey('v'));
    Frames(static_cast<long>(ScreenRecorder::kMaxPendingWrites));
    engine().input().QueueKeyUp(LetterKey('v'));
    Frames(1);
    WaitForWrites();
    const auto names = NamesIn(folder());
    ASSERT_EQ(names.size(), 1 + ScreenRecorder::kMaxPendingWrites);  // no temp file left either
    for (const auto& name : names) EXPECT_EQ(fs::file_size(folder() / name), 13u + 64 * 32 * 3) << name;
}

// What this process holds now: its threads and its resident memory.
struct ProcessUse {
    size_t threads = 0;
    size_t residentBytes = 0;
};

ProcessUse ProcessNow() {
    ProcessUse use;
    for ([[maybe_unused]] const auto& task : fs::directory_iterator("/proc/self/task")) ++use.threads;
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, residentPages = 0;
    statm >> pages >> residentPages;
    use.residentBytes = residentPages * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return use;
}

size_t LinesContaining(const Log& log, std::string_view part) {
    const auto& lines = log.lines();
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [part](const std::string& l) { return l.find(part) != std::string::npos; }));
}

TEST_F(RecorderTest, VHeldFor300FramesKeepsThreadsAndMemoryBoundedAndLeavesOnlyWholeFiles) {
    // A PNG of this size takes its writer far longer than a frame takes here.
    constexpr int w = 1280, h = 720;
    constexpr long kFrames = 300;
    Open(Format::PNG, w, h);
    // The store keeps the picture count on a writer thread of its own, started by
    // its first save: started here, so that only the recorder's threads are counted.
    engine().prefs().SetInt("threadsCountedFrom", 1);
    ASSERT_TRUE(engine().prefs().Save());
    const ProcessUse before = ProcessNow();
    ProcessUse most = before;
    size_t mostPending = 0;
    engine().input().QueueKeyDown(LetterKey('v'));
    for (long i = 0; i < kFrames; ++i) {
        Frames(1);
        const ProcessUse now = ProcessNow();
        most.threads = std::max(most.threads, now.threads);
        most.residentBytes = std::max(most.residentBytes, now.residentBytes);
        mostPending = std::max(mostPending, recorder_->PendingWrites());
    }
    engine().input().QueueKeyUp(LetterKey('v'));
    WaitForWrites();

    EXPECT_LE(most.threads, before.threads + 2);  // the one writer, and the preview's one decoder
    EXPECT_LE(mostPending, ScreenRecorder::kMaxPendingWrites);
#if !KW_ADDRESS_SANITIZER  // AddressSanitizer keeps freed memory aside, so its process only grows
    constexpr size_t frameBytes = size_t{w} * h * 3;
    // Pending captures hold a frame each; the read-back, an encoding and a preview a few more.
    EXPECT_LT(most.residentBytes, before.residentBytes + (3 * ScreenRecorder::kMaxPendingWrites + 6) * frameBytes);
#endif

    const size_t written = LinesContaining(engine().log(), "Wrote screenshot");
    const size_t refused = LinesContaining(
        engine().log(), fmt::format("Screenshot not taken: {} captures are still being written", ScreenRecorder::kMaxPendingWrites));
    EXPECT_EQ(written + refused, static_cast<size_t>(kFrames));  // every frame's capture taken or refused, out loud
    EXPECT_GT(refused, 0u);
    // The numbers run on with no gap: a refused capture takes none.
    std::vector<std::string> expected;
    for (size_t i = 0; i < written; ++i) expected.push_back(fmt::format("screen_{}x{}_{}.png", w, h, i));
    std::sort(expected.begin(), expected.end());
    const auto names = NamesIn(folder());
    ASSERT_EQ(names, expected);
    const Picture shot = Rendered(w, h);
    for (const auto& name : names) {
        const auto picture = DecodePicture(ReadFile(folder() / name));
        ASSERT_TRUE(picture) << name << " is not a whole picture";
        EXPECT_EQ(picture->pixels, shot.pixels) << name;
    }
}

TEST_F(RecorderTest, TheScenesEndWaitsForEveryQueuedWrite) {
    Open(Format::PNG, 1280, 720);
    engine().input().QueueKeyDown(LetterKey('v'));
    Frames(static_cast<long>(ScreenRecorder::kMaxPendingWrites));
    ASSERT_GT(recorder_->PendingWrites(), 0u);  // still writing: a PNG this size is slow
    engine().LoadSceneNow("Recorder");  // the old recorder goes with its scene
    const auto names = NamesIn(folder());
    ASSERT_EQ(names.size(), ScreenRecorder::kMaxPendingWrites);
    for (const auto& name : names) EXPECT_TRUE(DecodePicture(ReadFile(folder() / name))) << name;
    EXPECT_EQ(LinesContaining(engine().log(), "Wrote screenshot"), ScreenRecorder::kMaxPendingWrites);
}

TEST_F(RecorderTest, ThePreviewShowsTheFinishedPictureOrNothingWithOneLine) {
    Open(Format::PNG, 160, 90);
    recorder_->CaptureScreenshot();
    Frames(1);
    Seconds(0.1);
    EXPECT_FALSE(recorder_->screenshotImage->hasSprite());  // not before 0.2 s
    ASSERT_TRUE(RunUntilOnTheWallClock([this] { return recorder_->screenshotImage->hasSprite(); }));
    const Sprite& sprite = recorder_->screenshotImage->sprite;
    EXPECT_EQ(sprite.picture->width, 160);
    EXPECT_EQ(sprite.picture->pixels, Rendered(160, 90).pixels);
    EXPECT_FLOAT_EQ(sprite.pivotX, 0.5f);
    EXPECT_FLOAT_EQ(sprite.pixelsPerUnit, 100.0f);

    // A PPM cannot be shown: the old preview goes and one line says why.
    recorder_->format = Format::PPM;
    recorder_->CaptureScreenshot();
    Frames(1);
    Seconds(0.5);
    WaitForWrites();
    EXPECT_TRUE(RunUntilOnTheWallClock([this] { return !recorder_->screenshotImage->hasSprite(); }));
    const auto& lines = engine().log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("cannot be shown") != std::string::npos; }),
              1);
}

TEST_F(RecorderTest, AFullHdPreviewIsShownFromACopyThePanelsSize) {
    Open(Format::PNG);
    recorder_->CaptureScreenshot();
    ASSERT_TRUE(RunUntilOnTheWallClock([this] { return recorder_->screenshotImage->hasSprite(); }));
    const Picture& shown = *recorder_->screenshotImage->sprite.picture;
    ASSERT_EQ(shown.width, 960);
    ASSERT_EQ(shown.height, 540);
    // The picture taken, halved: each pixel the average of four.
    EXPECT_EQ(shown.pixels, Shrink(Rendered(1920, 1080), 960, 540).pixels);
}

TEST_F(RecorderTest, AFailedWriteLogsOneLineAndLeavesNoFile) {
    Open(Format::PPM, 64, 32);
    fs::remove_all(folder());  // the folder is gone (as root, a locked folder would still be written)
    CaptureAndWait();
    EXPECT_FALSE(fs::exists(folder()));
    const auto& lines = engine().log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("not written") != std::string::npos; }),
              1);
    EXPECT_FALSE(engine().log().Contains("Wrote screenshot"));
}

// The recorder's end: the previews not decoded yet will never be shown, and
// the decoder may go before the decodes' results. The first decode reads a pipe
// that is held shut until the others have been dropped (or 10 s have passed).
TEST(PreviewDecoder, ItsStopWaitsForTheDecodeUnderWayAndBeginsNoOther) {
    const testing::TempFolder folder = testing::FreshTestFolder();
    const fs::path pipe = folder.path() / "held.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto png = *EncodePng(testing::MakePicture(4, 4, [](int x, int y) { return std::tuple{x, y, 0}; }));
    testing::WriteFile(folder.path() / "small.png", std::string(png.begin(), png.end()));

    std::vector<std::shared_ptr<PreviewDecoding>> decodings;
    auto decoder = std::make_unique<PreviewDecoder>(4);
    decodings.push_back(decoder->TryDecode(pipe.string()));
    for (int i = 0; i < 3; ++i) decodings.push_back(decoder->TryDecode((folder.path() / "small.png").string()));
    std::atomic<bool> stopped{false};
    std::thread opener([&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const auto dropped = [&] { return decodings.back().use_count() == 1; };  // its job is gone
        while (!stopped) {
            if (dropped() || std::chrono::steady_clock::now() > giveUp) {
                // Fails while no decode has the pipe open (it was dropped too, or never begun).
                if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                    ::close(fd);
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    decoder->Stop();
    stopped = true;
    opener.join();
    EXPECT_EQ(decoder->TryDecode((folder.path() / "small.png").string()), nullptr);  // none after the stop
    decoder.reset();
    for (size_t i = 1; i < decodings.size(); ++i) EXPECT_FALSE(decodings[i]->finished()) << "decode " << i << " ran";
    EXPECT_FALSE(decodings[0]->picture);  // an empty pipe, if it was read at all
}

TEST_F(RecorderTest, TheAlbumTakesEveryPictureThatDecodesInNameOrder) {
    const auto png = [](int width) { return *EncodePng(testing::MakePicture(width, 4, [](int x, int y) {
        return std::tuple{x * 10, y * 10, 0};
    })); };
    for (int i = 0; i < 3; ++i) {
        const auto bytes = png(i + 1);
        WriteFile(folder() / fmt::format("screen_{}.png", i), std::string(bytes.begin(), bytes.end()));
    }
    WriteFile(folder() / "notes.txt", "not a picture");
    WriteFile(folder() / "screen_1920x1080_9.ppm", "P6\n1 1\n255\nabc");
    Open(Format::PNG);

    recorder_->GetAllImage();
    ASSERT_EQ(recorder_->image.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(recorder_->image[static_cast<size_t>(i)]->width, i + 1);
    EXPECT_TRUE(engine().log().Contains("2count"));
    recorder_->GetAllImage();
    EXPECT_EQ(recorder_->image.size(), 6u);
    recorder_->ResetAllImage();
    EXPECT_TRUE(recorder_->image.empty());
}

}  // namespace
}  // namespace kw

namespace kw {
namespace {

namespace fs = std::filesystem;
using testing::NamesIn;

// The selfie button in the gym: the pose, the flash, the capture and the preview.
class GymSelfieTest : public testing::GameTest {
protected:
    void SetUp() override {
        StartLevel(1);
        gamePlay_ = Live<GamePlayScript>();
        ASSERT_TRUE(gamePlay_ && gamePlay_->screenRecorder);
        gamePlay_->OkObjectiveButton_OnClick();  // the walking controls show
        Frames(1);
    }
    fs::path folder() const { return dataDir() / "screenshots"; }
    bool SelfiePose() { return gamePlay_->currentPlayer->GetComponent<Animator>()->GetBool("selfie"); }
    // Headless frames take no time, the worker does: give it the wall-clock
    // time that the sequence's second would give it in play.
    void LetTheWorkerFinish() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!gamePlay_->screenRecorder->WritesFinished() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(gamePlay_->screenRecorder->WritesFinished());
    }
    // Takes a selfie and waits until its preview is open and its file written.
    void TakeSelfie() {
        ASSERT_TRUE(Click("selfieButton"));
        Seconds(2.4);
        LetTheWorkerFinish();
        Seconds(1.1);
        ASSERT_TRUE(Active("selfieImage"));
    }

    GamePlayScript* gamePlay_ = nullptr;
};

TEST_F(GymSelfieTest, TheSequenceKeepsItsTimesAndBlocksTheButtonThroughout) {
    NewSounds();
    ASSERT_TRUE(Click("selfieButton"));
    EXPECT_TRUE(SelfiePose());
    EXPECT_TRUE(Active("phone"));

    // When each step is first seen, in seconds after the press.
    double flashOn = -1, flashOff = -1, shutter = -1, cameraOn = -1, preview = -1;
    bool workerFinished = false;
    const double frame = 1.0 / 60;
    for (int i = 1; i <= 240; ++i) {
        const double t = i * frame;
        if (i == 60 || i == 180) EXPECT_TRUE(Click("selfieButton"));  // pressed again mid-way: nothing happens
        else Frames(1);
        const auto heard = Heard(NewSounds());
        if (shutter < 0 && std::count(heard.begin(), heard.end(), "cameraClick")) shutter = t;
        if (flashOn < 0 && Active("pointLight")) flashOn = t;
        if (flashOn >= 0 && flashOff < 0 && !Active("pointLight")) flashOff = t;
        if (cameraOn >= 0 && !workerFinished) {  // the capture was taken this frame
            LetTheWorkerFinish();
            workerFinished = true;
        }
        if (cameraOn < 0 && Active("selfieCamera")) cameraOn = t;
        if (preview < 0 && Active("selfieImage")) preview = t;
    }
    EXPECT_NEAR(shutter, 2.3, 1.5 * frame);
    EXPECT_NEAR(flashOn, 2.3, 1.5 * frame);
    EXPECT_NEAR(cameraOn, 2.3, 1.5 * frame);
    EXPECT_NEAR(flashOff, 2.4, 1.5 * frame);
    EXPECT_NEAR(preview, 3.4, 1.5 * frame);
    EXPECT_FALSE(Active("selfieCamera"));
    EXPECT_FALSE(Active("phone"));
    EXPECT_FALSE(SelfiePose());

    EXPECT_EQ(NamesIn(folder()).size(), 1u);  // the presses during the sequence took nothing
    EXPECT_TRUE(gamePlay_->screenRecorder->screenshotImage->hasSprite());  // the game's selfies are PNG: they show
    // The open preview covers the button; even called, it does nothing.
    EXPECT_FALSE(Click("selfieButton"));
    gamePlay_->SelfieButtonOnClick();
    EXPECT_FALSE(SelfiePose());
    Seconds(4);
    LetTheWorkerFinish();
    EXPECT_EQ(NamesIn(folder()).size(), 1u);
}

// The capture target is made during the pose, so the capture's frame does not
// make it, and only when a selfie is taken (it holds 22 MB).
TEST_F(GymSelfieTest, TheCaptureTargetIsMadeDuringThePoseAheadOfTheCapture) {
    const ScreenRecorder& recorder = *gamePlay_->screenRecorder;
    Seconds(1);
    EXPECT_FALSE(recorder.renderTexture);
    ASSERT_TRUE(Click("selfieButton"));
    Frames(3);
    ASSERT_TRUE(recorder.renderTexture);
    EXPECT_EQ(recorder.renderTexture->width, 1920);
    ASSERT_TRUE(recorder.screenShot);
    EXPECT_EQ(recorder.screenShot->pixels.size(), 1920u * 1080u * 3u);
    EXPECT_TRUE(recorder.filename.empty());  // made, not used: no capture yet
}

TEST_F(GymSelfieTest, DeleteRemovesThePictureJustTakenAndKeepLeavesIt) {
    for (const auto& [button, kept] : {std::pair{"DeleteSelfieButton", false}, std::pair{"SaveSelfieButton", true}}) {
        TakeSelfie();
        const std::string file = gamePlay_->screenRecorder->filename;
        ASSERT_TRUE(fs::exists(file));
        ASSERT_TRUE(Click(button));
        EXPECT_EQ(fs::exists(file), kept) << button;
        EXPECT_FALSE(Active("selfieImage"));
        EXPECT_FALSE(gamePlay_->selfieCheck);
    }
    EXPECT_EQ(NamesIn(folder()), std::vector<std::string>{"screen_1920x1080_1.png"});
}

}  // namespace
}  // namespace kw

namespace kw {
namespace {

namespace fs = std::filesystem;

// The main menu's gallery of the saved selfies.
class GalleryTest : public testing::GameTest {
protected:
    fs::path folder() const { return dataDir() / "screenshots"; }
    void WritePng(const std::string& name, int width) {
        const auto bytes = *EncodePng(testing::MakePicture(width, 90, [](int x, int y) { return std::tuple{x, y, 50}; }));
        testing::WriteFile(folder() / name, std::string(bytes.begin(), bytes.end()));
    }
    int Thumbnails() {
        int count = 0;
        while (Active("thumbnail[" + std::to_string(count) + "]")) ++count;
        return count;
    }
};

TEST_F(GalleryTest, ShowsEveryPictureAndDeletesOnlyAfterConfirming) {
    WritePng("screen_1920x1080_0.png", 160);
    WritePng("screen_1920x1080_1.png", 1920);
    WritePng("screen_1920x1080_2.png", 320);
    testing::WriteFile(folder() / "screen_1920x1080_3.ppm", "P6\n1 1\n255\nabc");
    LoadScene("MainMenu");
    ASSERT_TRUE(Click("GalleryButton"));
    // The pictures are decoded on the gallery's own thread, in real time.
    EXPECT_TRUE(RunUntilInRealTime([this] { return Thumbnails() == 3; }, 10));
    EXPECT_FALSE(Active("galleryEmpty"));
    // A full-HD picture is shown from a small copy.
    const auto* big = Find("thumbnail[1]")->GetComponent<Image>();
    EXPECT_LE(big->sprite.picture->width, 240);

    ASSERT_TRUE(Click("thumbnail[1]/DeleteButton"));
    EXPECT_TRUE(Active("galleryConfirm"));
    ASSERT_TRUE(Click("GalleryConfirmNo"));
    EXPECT_FALSE(Active("galleryConfirm"));
    EXPECT_TRUE(fs::exists(folder() / "screen_1920x1080_1.png"));

    ASSERT_TRUE(Click("thumbnail[1]/DeleteButton"));
    ASSERT_TRUE(Click("GalleryConfirmYes"));
    ASSERT_TRUE(RunUntilInRealTime([this] { return Active("thumbnail[1]"); }, 10));
    EXPECT_FALSE(fs::exists(folder() / "screen_1920x1080_1.png"));
    EXPECT_TRUE(fs::exists(folder() / "screen_1920x1080_0.png"));
    EXPECT_TRUE(fs::exists(folder() / "screen_1920x1080_2.png"));
    EXPECT_EQ(Thumbnails(), 2);

    ASSERT_TRUE(Click("CloseGallery"));
    EXPECT_FALSE(Active("galleryPanel"));
}

// Where the device keeps downloads, each picture hands over a copy under its own name.
TEST_F(GalleryTest, EachPictureDownloadsUnderItsOwnNameWhereTheDeviceKeepsDownloads) {
    WritePng("screen_1920x1080_0.png", 160);
    testing::WriteFile(folder() / "screen_1920x1080_1.jpg", "not decodable, still the player's file");
    LoadScene("MainMenu");
    ASSERT_TRUE(Click("GalleryButton"));
    ASSERT_TRUE(RunUntilInRealTime([this] { return Thumbnails() == 2; }, 10));
    EXPECT_FALSE(Find("thumbnail[0]/DownloadButton")) << "a desktop player has the folder";
    ASSERT_TRUE(Click("CloseGallery"));

    auto& device = testing::FakeDeviceFiles::UseIn(engine());
    SetPref("lang", std::string("zh"));  // the thumbnails are made as the page shows, in the language of then
    ASSERT_TRUE(Click("GalleryButton"));
    ASSERT_TRUE(RunUntilInRealTime([this] { return Thumbnails() == 2; }, 10));
    EXPECT_EQ(Text("thumbnail[0]/DownloadButton/Text"), "下载");
    ASSERT_TRUE(Click("thumbnail[1]/DownloadButton"));
    ASSERT_TRUE(Click("thumbnail[0]/DownloadButton"));
    ASSERT_EQ(device.downloaded.size(), 2u);
    EXPECT_EQ(device.downloaded[0].name, "screen_1920x1080_0.png");
    const auto png = testing::ReadFile(folder() / "screen_1920x1080_0.png");
    EXPECT_EQ(device.downloaded[0].bytes, std::string(png.begin(), png.end()));
    EXPECT_EQ(device.downloaded[1].name, "screen_1920x1080_1.jpg");
    EXPECT_EQ(device.downloaded[1].bytes, "not decodable, still the player's file");
}

TEST_F(GalleryTest, SaysSoWhenThereAreNoSelfies) {
    LoadScene("MainMenu");
    ASSERT_TRUE(Click("GalleryButton"));
    Frames(2);
    EXPECT_EQ(Thumbnails(), 0);
    EXPECT_TRUE(Active("galleryEmpty"));
}

}  // namespace
}  // namespace kw
