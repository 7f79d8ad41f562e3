#pragma once
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/BoundedWorker.h"
#include "engine/Picture.h"

namespace kw {

// One preview picture being decoded. The decoder owns `picture` until it sets `done`.
struct PreviewDecoding {
    std::string path;
    std::optional<Picture> picture;
    std::atomic<bool> done{false};

    bool finished() const { return done.load(std::memory_order_acquire); }
};

// The file at `path` as the preview panel shows it: a picture over 960×540 is
// shrunk to fit. None when the file does not decode (only PNG and JPEG do).
std::optional<Picture> DecodePreview(const std::filesystem::path& path);

// Decodes the recorder's previews on a worker of its own (engine/Worker.h),
// one picture at a time: a full-HD one takes tens of milliseconds. A decode's
// job holds nothing but its PreviewDecoding, shared with the caller, so the
// decoder may go in any order with what the caller keeps. Every call is the
// main thread's.
class PreviewDecoder {
public:
    explicit PreviewDecoder(std::size_t capacity) : worker_(capacity) {}

    // Hands the decode of `path` over; null when `capacity` decodes wait or are
    // under way already.
    std::shared_ptr<PreviewDecoding> TryDecode(std::string path);
    // Blocks until every decode handed over has ended.
    void Wait() { worker_.Drain(); }
    // Waits for the decode under way; those not begun are never done. For the end.
    void Stop() { worker_.Stop(Worker::Waiting::Drop); }

private:
    BoundedWorker worker_;
};

}  // namespace kw
