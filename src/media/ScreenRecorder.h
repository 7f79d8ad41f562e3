#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/CaptureEncoding.h"
#include "media/CaptureWriter.h"
#include "media/PreviewDecoder.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Lifetime.h"
#include "engine/Picture.h"
#include "engine/PictureFiles.h"

namespace kw {

class GameObject;

// Renders its object's camera into a picture of a fixed size on request ("k"
// once, "v" held, or CaptureScreenshot), writes it to a new numbered file in
// the app's "screenshots" folder and then shows it as a preview.
//
// The main thread only renders, reads back, names the file and hands off the
// read-back image (its pixels come back for a later capture once written); the
// off-screen target is made ahead of the first capture (PrepareCapture). The
// writing is CaptureWriter's and the preview's decoding PreviewDecoder's, each
// on a worker of its own (their headers say who owns what on which thread). A
// frame of "v" held while the writer is full is refused, with a log line,
// before anything is rendered: it starts no thread, takes no number and touches
// no file. A single picture (a selfie the player will be asked to keep) waits
// for room instead, so that every one asked for is written. The name is picked
// here, past every existing file; `filename` follows the name the file got once
// written. A delete removes only the file this recorder wrote, never one that
// has since come to carry its name. A process that does not own the data folder
// writes no file: its capture is shown as the preview straight from memory and
// kept nowhere. The recorder's end (a scene change, the program's end) waits for
// every queued write, so none is cut short or lost; during play nothing else
// waits for the writer, and a finished write's line is logged by the next frame
// step.
class ScreenRecorder : public Component {
public:
    using Format = CaptureFormat;

    // The size of the region read back, fixed when the off-screen target is made.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    // What the off-screen target is made with (the device keeps the target itself).
    struct RenderTarget {
        int width = 0, height = 0;
        int depthBits = 24;
    };

    int captureWidth = 1920;
    int captureHeight = 1080;
    GameObject* hideObject = nullptr;
    bool optimizeForManyScreenshots = true;
    Format format = Format::PPM;
    std::string folder;
    std::string filename;
    Rect rect;
    std::optional<RenderTarget> renderTexture;
    std::optional<Picture> screenShot;
    int counter = 0;
    bool captureScreenshot = false;
    bool captureVideo = false;
    std::shared_ptr<const Picture> tex;
    std::optional<Sprite> screenshotSprite;
    Ref<Image> screenshotImage;  // a reference that reads null once the widget has gone
    std::vector<std::shared_ptr<const Picture>> image;
    int jpegQuality = 90;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CaptureScreenshot() { captureScreenshot = true; }
    // Makes the read-back image, and on the next calls the off-screen target a
    // piece a call, ahead of the first capture, so that the capture's frame pays
    // for neither (on the software renderer the target alone takes 6-8 ms).
    // Call once a frame until it returns true.
    bool PrepareCapture();
    void DeleteCurrentImage();
    // Waits 0.2 s and for the capture's write, then shows the file it got.
    Routine LoadCurrentImage(std::shared_ptr<const CaptureJob> capture);
    void GetAllImage();
    void ResetAllImage() { image.clear(); }
    std::string uniqueFilename(int width, int height);

    // Captures waiting for the writer or being written, at most.
    static constexpr std::size_t kMaxPendingWrites = CaptureWriter::kMaxPending;

    static const char* Extension(Format format) { return FileExtension(format); }
    // Whether every capture handed to the writer so far has finished (written or failed).
    bool WritesFinished() const { return files_.finished(); }
    // Captures handed to the writer that it has not finished yet.
    std::size_t PendingWrites() const { return files_.pending(); }

private:
    // `asked`: a single picture (CaptureScreenshot or "k"), not a frame of "v" held.
    void Capture(bool asked);
    void RefuseCapture();
    // Logs the outcome of every finished write and forgets it.
    void ReapFinishedJobs();
    void MakeTarget();
    // Shows `picture`, decoded from the capture's file (none: it cannot be shown).
    void ShowPreview(std::shared_ptr<const CaptureJob> capture, std::optional<Picture> picture);  // by value: callers may pass the pending one it clears
    void ShowPicture(Picture picture);
    void ClearPreview();

    // The picture whose preview has not been shown yet. The selfie camera is
    // switched off about a second after its capture, which ends this object's
    // routines: the preview is then shown at once if its file is complete, or
    // when the recorder is next switched on.
    std::shared_ptr<const CaptureJob> pendingPreview_;
    // The file of the last capture, once written: what a delete may remove.
    std::optional<FileIdentity> filenameIdentity_;

    bool counted_ = false;
    bool targetPrepared_ = false;
    // A finished job's pixels, for the next capture to read into.
    std::vector<std::uint8_t> sparePixels_;
    CaptureWriter files_;
    PreviewDecoder decoder_{kMaxPendingWrites + 1};
    // The last decode handed over, while its preview is the pending one.
    std::shared_ptr<PreviewDecoding> decoding_;
};

}  // namespace kw
