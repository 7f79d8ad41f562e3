#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "media/CaptureEncoding.h"
#include "engine/BoundedWorker.h"
#include "engine/Picture.h"
#include "engine/PictureFiles.h"

namespace kw {

// One capture on its way to its file. The writer owns everything but `done`,
// `outcome` and `deleteAsked` from the hand-off on; the main thread reads
// `saved` and `outcome` only after it has seen `done`. `settle` orders a delete
// against the write's end: the delete is asked for while the writer is still at
// work, or the write has ended and the main thread removes the file itself.
struct CaptureJob {
    std::string path;  // the name picked for it
    std::string folder;
    int width = 0, height = 0, number = 0;  // of that name
    CaptureFormat format = CaptureFormat::PPM;
    int jpegQuality = 90;
    Picture picture;
    NewFileResult saved;  // the name the file got, and which file it is
    std::string outcome;  // the log line
    std::mutex settle;
    bool deleteAsked = false;  // under `settle`
    std::atomic<bool> done{false};

    bool finished() const { return done.load(std::memory_order_acquire); }
};

// Encodes and writes the recorder's captures in turn on a worker of its own
// (engine/Worker.h), started by the first. At most kMaxPending of them wait or
// are being written, each holding one frame's pixels, so threads and memory stay
// bounded however long "v" is held and however slow the disk.
// Nothing is ever overwritten or left half-written: each file is written under
// a hidden name and only then linked to its own; should another writer take the
// name picked before the link, the file takes the next free number instead. A
// delete asked for while a capture is being written is done by its writer when
// the write ends (one not begun is never written), so it holds with the
// recorder switched off, running no frames. The writer never touches the
// engine's log, which is main-thread only: a job's outcome line comes back in
// the job. Every call is the main thread's.
class CaptureWriter {
public:
    static constexpr std::size_t kMaxPending = 3;
    // How many numbers from the one picked a capture tries before giving up.
    static constexpr int kNameTries = 1000;

    bool full() const { return writer_.pending() >= writer_.capacity(); }
    void WaitForRoom() { writer_.WaitForRoom(); }
    // Hands `job` to the writer; false, and nothing handed over, when it is full.
    bool Write(std::shared_ptr<CaptureJob> job);
    // Has the last capture handed over, if it is named `path` and not finished,
    // deleted as its write ends; false, and nothing asked, otherwise.
    bool DeleteWhenWritten(const std::string& path);
    // The finished captures not taken yet, in the order they were handed over.
    std::vector<std::shared_ptr<CaptureJob>> TakeFinished();
    // Whether every capture handed over so far has finished (written or failed).
    bool finished() const;
    // Captures handed over that the writer has not finished yet.
    std::size_t pending() const { return writer_.pending(); }
    // Blocks until every capture handed over has finished.
    void Drain() { writer_.Drain(); }

private:
    std::vector<std::shared_ptr<CaptureJob>> jobs_;  // handed over, not taken yet
    BoundedWorker writer_{kMaxPending};
};

}  // namespace kw
