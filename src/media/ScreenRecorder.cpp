#include "media/ScreenRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "media/SelfieNames.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/PictureFiles.h"
#include "engine/RenderDevice.h"
#include "engine/StaleTemps.h"

namespace kw {

namespace fs = std::filesystem;

namespace {

Sprite CentredSprite(std::shared_ptr<const Picture> picture) {
    return Sprite{.picture = std::move(picture), .pivotX = 0.5f, .pivotY = 0.5f, .pixelsPerUnit = 100.0f};
}

}  // namespace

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
    if (files_.full()) {
        // A picture asked for once, a selfie, is never dropped: it waits for the
        // writer (in play only on a disk slower than a picture a second; often in a
        // headless script, whose frames take no time). A frame of "v" held is refused.
        if (!asked) return RefuseCapture();
        files_.WaitForRoom();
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

    auto job = std::make_shared<CaptureJob>();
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
    if (!files_.Write(job)) return RefuseCapture();
    filename = job->path;
    filenameIdentity_.reset();
    StartCoroutine(LoadCurrentImage(std::move(job)));
}

void ScreenRecorder::RefuseCapture() {
    engine().log().Write(
        fmt::format("Screenshot not taken: {} captures are still being written", kMaxPendingWrites));
}

std::string ScreenRecorder::uniqueFilename(int width, int height) {
    if (!counted_) {
        counter = CountSelfies(folder, width, height, format);
        counted_ = true;
    }
    return NextFreeSelfieName(folder, width, height, format, counter);
}

Routine ScreenRecorder::LoadCurrentImage(std::shared_ptr<const CaptureJob> capture) {
    pendingPreview_ = capture;
    co_await WaitForSeconds{0.2};
    // A slow disk may still be writing: wait for this file's worker rather than
    // read a file that is not there yet. (Named, and capturing the frame's own
    // pointer: g++ 12 freed a lambda's copied string twice when the temporary
    // sat in the co_await expression.)
    const WaitUntil written{[&capture] { return capture->finished(); }};
    co_await written;
    const std::string path = capture->saved.path.string();  // empty when nothing was written
    auto decoding = decoding_ = decoder_.TryDecode(path);
    // Only "v" held long enough fills the decoder: that preview is decoded here, as it is soon replaced.
    if (!decoding) {
        ShowPreview(std::move(capture), DecodePreview(path));
        co_return;
    }
    const WaitUntil decoded{[&decoding] { return decoding->finished(); }};
    co_await decoded;
    ShowPreview(std::move(capture), std::move(decoding->picture));
}

void ScreenRecorder::ShowPreview(std::shared_ptr<const CaptureJob> capture, std::optional<Picture> picture) {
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
    if (!pendingPreview_ || !pendingPreview_->finished()) return;
    // Switched off with the preview's decode under way: waiting for it costs less
    // than decoding again. It is the last decode handed over, so it ends with them.
    if (decoding_ && decoding_->path == pendingPreview_->saved.path.string()) {
        decoder_.Wait();
        ShowPreview(pendingPreview_, std::move(decoding_->picture));
        return;
    }
    ShowPreview(pendingPreview_, DecodePreview(pendingPreview_->saved.path));
}

void ScreenRecorder::DeleteCurrentImage() {
    if (filename.empty()) return;
    // The last capture still on its way: its writer removes it (or never writes it).
    if (files_.DeleteWhenWritten(filename)) return;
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
    for (const std::shared_ptr<CaptureJob>& job : files_.TakeFinished()) {
        engine().log().Write(job->outcome);
        if (optimizeForManyScreenshots && sparePixels_.empty()) sparePixels_ = std::move(job->picture.pixels);
        const bool latest = job->path == filename;
        if (latest && job->saved.written() && !job->deleteAsked) filenameIdentity_ = job->saved.identity;
        // From here on the last capture's name is the one its file got (none if it failed).
        if (latest) filename = job->saved.path.string();
    }
}

void ScreenRecorder::OnDestroy() {
    // The previews not decoded yet will never be shown; every capture is still written.
    decoder_.Stop();
    files_.Drain();
    ReapFinishedJobs();
}

}  // namespace kw
