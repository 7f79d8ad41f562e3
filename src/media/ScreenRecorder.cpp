#include "media/ScreenRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ImageCodec.h"
#include "platform/PictureFiles.h"
#include "platform/PictureShrink.h"
#include "platform/RenderDevice.h"
#include "platform/StaleTemps.h"

namespace kw {

namespace fs = std::filesystem;

// One capture on its way to a file. The writer owns everything but `done`,
// `outcome` and `deleteAsked` from the hand-off on; the main thread reads
// `outcome` only after it has seen `done`. `settle` orders a delete against the
// write's end: the delete is asked for while the writer is still at work, or
// the write has ended and the main thread removes the file itself.
struct ScreenRecorder::Job {
    std::string path;  // the name picked for it
    std::string folder;
    int width = 0, height = 0, number = 0;  // of that name
    Format format = Format::PPM;
    int jpegQuality = 90;
    Picture picture;
    NewFileResult saved;  // the name the file got, and which file it is
    std::string outcome;  // the log line
    std::mutex settle;
    bool deleteAsked = false;  // under `settle`
    std::atomic<bool> done{false};
};

// The preview of one capture. The decoder owns `picture` until it sets `done`.
struct ScreenRecorder::Decoding {
    std::string path;
    std::optional<Picture> picture;
    std::atomic<bool> done{false};
};

namespace {

std::string SelfieFileName(const std::string& folder, int width, int height, int number, const char* extension) {
    return fmt::format("{}/screen_{}x{}_{}.{}", folder, width, height, number, extension);
}

struct EncodedFile {
    Bytes header;
    Bytes data;
};

std::optional<EncodedFile> Encode(const Picture& picture, ScreenRecorder::Format format, int jpegQuality) {
    using Format = ScreenRecorder::Format;
    std::optional<Bytes> data;
    switch (format) {
        case Format::PPM:
            if (auto ppm = EncodePpm(picture)) return EncodedFile{std::move(ppm->header), std::move(ppm->data)};
            return std::nullopt;
        case Format::PNG: data = EncodePng(picture); break;
        case Format::JPG: data = EncodeJpeg(picture, jpegQuality); break;
        case Format::RAW: data = EncodeRaw(picture); break;
    }
    if (!data) return std::nullopt;
    return EncodedFile{{}, std::move(*data)};
}

bool DeleteAsked(ScreenRecorder::Job& job) {
    const std::lock_guard lock(job.settle);
    return job.deleteAsked;
}

void EncodeAndWrite(ScreenRecorder::Job& job) {
    const auto encoded = Encode(job.picture, job.format, job.jpegQuality);
    if (!encoded) {
        job.outcome = fmt::format("Screenshot {} not written: the picture could not be encoded", job.path);
        return;
    }
    // Another writer may take the name before the link: then the next number.
    const auto nameFor = [&job](int step) {
        return SelfieFileName(job.folder, job.width, job.height, job.number + step, ScreenRecorder::Extension(job.format));
    };
    job.saved = WriteNewFileUnderFreeName(nameFor, ScreenRecorder::kNameTries, {encoded->header, encoded->data});
    if (job.saved.written())
        job.outcome = fmt::format("Wrote screenshot {} of size {}", job.saved.path.string(), encoded->data.size());
    else if (job.saved.status == NewFileStatus::Exists)
        job.outcome = fmt::format("Screenshot {} not written: it and the {} numbers after it are taken", job.path,
                                  ScreenRecorder::kNameTries - 1);
    else
        job.outcome = fmt::format("Screenshot {} not written: {}", job.path, job.saved.error);
}

// One job on the writer's thread: encode, write under a new name, report. A
// capture deleted meanwhile is removed here, as the recorder may be switched
// off by then and run no frames; one deleted before its turn is not written.
void WriteCapture(const std::shared_ptr<ScreenRecorder::Job>& job) {
    if (DeleteAsked(*job)) job->outcome = fmt::format("Screenshot {} deleted before it was written", job->path);
    else EncodeAndWrite(*job);
    const std::lock_guard lock(job->settle);
    if (job->deleteAsked && job->saved.written() && RemoveFileIfSame(job->saved.path, job->saved.identity))
        job->outcome = fmt::format("Deleted screenshot {} as it was written", job->saved.path.string());
    job->done.store(true, std::memory_order_release);
}

// The preview panel is 800×450 pixels at 1280×720, 1200×675 at full HD: a
// bigger picture is shown from a 960×540 copy, whose texture goes up to the GPU
// within one frame's share (the whole picture's took four frames, the first 7 ms).
constexpr int kPreviewWidth = 960;
constexpr int kPreviewHeight = 540;

std::optional<Picture> DecodePreview(const fs::path& path) {
    std::optional<Picture> picture = DecodePictureFile(path);
    if (picture) picture = Shrink(*picture, kPreviewWidth, kPreviewHeight);
    return picture;
}

Sprite CentredSprite(std::shared_ptr<const Picture> picture) {
    return Sprite{.picture = std::move(picture), .pivotX = 0.5f, .pivotY = 0.5f, .pixelsPerUnit = 100.0f};
}

}  // namespace

const char* ScreenRecorder::Extension(Format format) {
    switch (format) {
        case Format::RAW: return "raw";
        case Format::JPG: return "jpg";
        case Format::PNG: return "png";
        case Format::PPM: return "ppm";
    }
    return "raw";
}

void ScreenRecorder::Start() {
    image.clear();
    folder = (engine().app().persistentDataPath() / "screenshots").string();
    if (!engine().app().ownsDataFolder()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) engine().log().Write(fmt::format("Cannot create the screenshots folder {}: {}", folder, ec.message()));
    // Writes that a kill cut short leave their hidden temp files behind.
    if (const int removed = RemoveStaleTemps(folder, PartFileWriter); removed > 0)
        engine().log().Write(fmt::format("Removed {} unfinished screenshot file{} in {}", removed, removed == 1 ? "" : "s", folder));
}

void ScreenRecorder::Update() {
    ReapFinishedJobs();
    const Input& input = engine().input();
    captureScreenshot = captureScreenshot || input.GetKeyDown(LetterKey('k'));
    captureVideo = input.GetKey(LetterKey('v'));
    if (!captureScreenshot && !captureVideo) return;
    const bool asked = captureScreenshot;
    captureScreenshot = false;
    Capture(asked);
}

void ScreenRecorder::MakeTarget() {
    if (renderTexture) return;
    rect = {0, 0, static_cast<float>(captureWidth), static_cast<float>(captureHeight)};
    renderTexture = RenderTarget{captureWidth, captureHeight, 24};
    screenShot.emplace(Picture{.width = captureWidth, .height = captureHeight, .channels = 3, .pixels = {}});
    // Taken now, so the read-back writes into memory that is already there.
    screenShot->pixels.resize(screenShot->rowBytes() * static_cast<size_t>(std::max(0, captureHeight)));
}

bool ScreenRecorder::PrepareCapture() {
    if (!renderTexture) {
        MakeTarget();
        return false;
    }
    if (!targetPrepared_)
        targetPrepared_ = engine().renderDevice().PrepareTarget(static_cast<int>(rect.width), static_cast<int>(rect.height));
    return targetPrepared_;
}

void ScreenRecorder::Capture(bool asked) {
    if (writer_.pending() >= writer_.capacity()) {
        // A picture asked for once, a selfie, is never dropped: it waits for the
        // writer (in play only on a disk slower than a picture a second; often in a
        // headless script, whose frames take no time). A frame of "v" held is refused.
        if (!asked) return RefuseCapture();
        writer_.WaitForRoom();
    }
    if (hideObject) hideObject->SetActive(false);
    MakeTarget();
    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    const Camera* camera = gameObject().GetComponent<Camera>();
    const bool rendered = camera && engine().renderDevice().RenderCamera(*camera, width, height, *screenShot);
    if (hideObject) hideObject->SetActive(true);
    if (!rendered) {
        engine().log().Write(fmt::format("Screenshot not taken: {}", camera ? "the camera did not render" : "no camera"));
        // Nothing was taken: neither the preview nor a delete may take the picture before for this one.
        filename.clear();
        filenameIdentity_.reset();
        ClearPreview();
        return;
    }
    if (!engine().app().ownsDataFolder()) {
        // Another game writes in the folder: the player still sees the picture, which is kept nowhere.
        engine().log().Write("Screenshot not saved: this run saves nothing");
        return ShowPicture(*screenShot);
    }

    auto job = std::make_shared<Job>();
    job->path = uniqueFilename(width, height);
    job->folder = folder;
    job->width = width;
    job->height = height;
    job->number = counter - 1;  // the one the name took
    job->format = format;
    job->jpegQuality = jpegQuality;
    if (optimizeForManyScreenshots) {
        // The read-back image goes with the job, uncopied; the next capture reads
        // into the pixels of one the writer has finished with.
        job->picture = std::move(*screenShot);
        screenShot->pixels = std::exchange(sparePixels_, {});
    } else {
        job->picture = std::move(*screenShot);
        renderTexture.reset();
        screenShot.reset();
    }
    // Only this thread hands jobs over and the writer only takes them away, so
    // the room checked above is still there.
    if (!writer_.TrySubmit([job] { WriteCapture(job); })) return RefuseCapture();
    filename = job->path;
    filenameIdentity_.reset();
    jobs_.push_back(job);
    StartCoroutine(LoadCurrentImage(std::move(job)));
}

void ScreenRecorder::RefuseCapture() {
    engine().log().Write(
        fmt::format("Screenshot not taken: {} captures are still being written", writer_.capacity()));
}

std::string ScreenRecorder::uniqueFilename(int width, int height) {
    const char* extension = Extension(format);
    if (!counted_) {
        counter = CountFilesMatching(folder, fmt::format("screen_{}x{}*.{}", width, height, extension));
        counted_ = true;
    }
    // Counting cannot see the gaps that deletions leave: step past every name
    // already taken, so that a capture never replaces an earlier picture.
    std::string name;
    std::error_code ec;
    do {
        name = SelfieFileName(folder, width, height, counter, extension);
        ++counter;
    } while (fs::exists(name, ec));
    return name;
}

bool ScreenRecorder::WritesFinished() const {
    return std::all_of(jobs_.begin(), jobs_.end(),
                       [](const std::shared_ptr<Job>& job) { return job->done.load(std::memory_order_acquire); });
}

Routine ScreenRecorder::LoadCurrentImage(std::shared_ptr<const Job> capture) {
    pendingPreview_ = capture;
    co_await WaitForSeconds{0.2};
    // A slow disk may still be writing: wait for this file's worker rather than
    // read a file that is not there yet. (Named, and capturing the frame's own
    // pointer: g++ 12 freed a lambda's copied string twice when the temporary
    // sat in the co_await expression.)
    const WaitUntil written{[&capture] { return capture->done.load(std::memory_order_acquire); }};
    co_await written;
    auto decoding = decoding_ = std::make_shared<Decoding>();
    decoding->path = capture->saved.path.string();  // empty when nothing was written
    const bool queued = decoder_.TrySubmit([decoding, &ending = ending_] {
        if (!ending.load(std::memory_order_relaxed)) decoding->picture = DecodePreview(decoding->path);
        decoding->done.store(true, std::memory_order_release);
    });
    // Only "v" held long enough fills the decoder: that preview is decoded here, as it is soon replaced.
    if (!queued) {
        decoding_.reset();
        ShowPreview(std::move(capture), DecodePreview(decoding->path));
        co_return;
    }
    const WaitUntil decoded{[&decoding] { return decoding->done.load(std::memory_order_acquire); }};
    co_await decoded;
    ShowPreview(std::move(capture), std::move(decoding->picture));
}

void ScreenRecorder::ShowPreview(std::shared_ptr<const Job> capture, std::optional<Picture> picture) {
    if (pendingPreview_ == capture) {
        pendingPreview_.reset();
        decoding_.reset();
    }
    const std::string path = capture->saved.path.string();
    if (!picture) {
        ClearPreview();
        if (!capture->deleteAsked)  // a deleted capture has nothing to show
            engine().log().Write(fmt::format("Selfie preview: {} cannot be shown", path));
        return;
    }
    ShowPicture(std::move(*picture));
}

void ScreenRecorder::ClearPreview() {
    tex.reset();
    screenshotSprite.reset();
    if (Image* widget = screenshotImage.get()) widget->sprite = {};
}

void ScreenRecorder::ShowPicture(Picture picture) {
    tex = std::make_shared<const Picture>(std::move(picture));
    screenshotSprite = CentredSprite(tex);
    if (Image* widget = screenshotImage.get()) widget->sprite = *screenshotSprite;
}

void ScreenRecorder::OnEnable() {
    if (pendingPreview_) StartCoroutine(LoadCurrentImage(pendingPreview_));
}

void ScreenRecorder::OnDisable() {
    ReapFinishedJobs();
    if (!pendingPreview_ || !pendingPreview_->done.load(std::memory_order_acquire)) return;
    // Switched off with the preview's decode under way: waiting for it costs less than decoding again.
    if (decoding_ && decoding_->path == pendingPreview_->saved.path.string()) {
        while (!decoding_->done.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::microseconds(200));
        ShowPreview(pendingPreview_, std::move(decoding_->picture));
        return;
    }
    ShowPreview(pendingPreview_, DecodePreview(pendingPreview_->saved.path));
}

void ScreenRecorder::DeleteCurrentImage() {
    if (filename.empty()) return;
    // The last capture still on its way: its writer removes it (or never writes it).
    if (!jobs_.empty() && jobs_.back()->path == filename) {
        Job& latest = *jobs_.back();
        const std::lock_guard lock(latest.settle);
        if (!latest.done.load(std::memory_order_acquire)) {
            latest.deleteAsked = true;
            return;
        }
    }
    // Written, but perhaps not yet reaped while the recorder was switched off: its name and identity first.
    ReapFinishedJobs();
    if (filenameIdentity_) RemoveFileIfSame(filename, *filenameIdentity_);
    filenameIdentity_.reset();
}

void ScreenRecorder::GetAllImage() {
    int index = 0;
    for (const fs::path& file : ListFilesByName(folder)) {
        // Hidden names are writes in progress (or not ours).
        if (file.filename().string().starts_with('.')) continue;
        auto picture = DecodePictureFile(file);
        if (!picture) continue;
        engine().log().Write(fmt::format("{}count", index++));
        image.push_back(std::make_shared<const Picture>(std::move(*picture)));
    }
}

void ScreenRecorder::ReapFinishedJobs() {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        Job& job = **it;
        if (!job.done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        engine().log().Write(job.outcome);
        if (optimizeForManyScreenshots && sparePixels_.empty()) sparePixels_ = std::move(job.picture.pixels);
        const bool latest = job.path == filename;
        if (latest && job.saved.written() && !job.deleteAsked) filenameIdentity_ = job.saved.identity;
        // From here on the last capture's name is the one its file got (none if it failed).
        if (latest) filename = job.saved.path.string();
        it = jobs_.erase(it);
    }
}

void ScreenRecorder::OnDestroy() {
    ending_.store(true, std::memory_order_relaxed);
    writer_.Drain();
    ReapFinishedJobs();
}

}  // namespace kw
