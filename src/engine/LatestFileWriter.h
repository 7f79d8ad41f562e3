#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Worker.h"

namespace kw {

// Keeps one file up to date with the newest state handed to it, on a worker of
// its own, so that no frame waits on a disk. States are numbered in the order
// they were made; one handed over while an older one waits replaces it, so a
// run of changes costs one write, not one each. Each write is atomic
// (WriteFileAtomically): a kill at any moment leaves the last complete file.
//
// Threads: every call is the owner's; `render` runs on the writer (a Worker,
// engine/Worker.h) and must carry a copy of what it renders.
class LatestFileWriter {
public:
    // Makes the file's bytes for one state (on the writer).
    using Render = std::function<std::string()>;

    struct Outcome {
        std::uint64_t written = 0;   // the newest state known to be on storage
        std::uint64_t attempted = 0; // the newest state a write was tried for
        bool failing = false;        // that try failed
        std::string failure;         // why
    };

    LatestFileWriter(std::filesystem::path file, std::uintmax_t maxBytes);
    LatestFileWriter(const LatestFileWriter&) = delete;
    LatestFileWriter& operator=(const LatestFileWriter&) = delete;
    // Writes the state still waiting, then ends the writer.
    ~LatestFileWriter();

    // Hands over state number `state` (higher than any handed before).
    void Offer(std::uint64_t state, Render render);
    // Blocks until every state handed over has been tried.
    void WaitUntilIdle() { writer_->Drain(); }
    Outcome outcome() const;
    bool idle() const { return writer_->pending() == 0; }

    // Runs between the temp write and the rename of every write, on the writer
    // (tests kill the process there). Set before the first Offer.
    void setBeforeRename(std::function<void()> hook) { beforeRename_ = std::move(hook); }

private:
    // On the writer.
    void Write(std::uint64_t state, const Render& render);
    std::string TryWrite(const std::string& bytes) const;

    const std::filesystem::path file_;
    const std::uintmax_t maxBytes_;
    std::function<void()> beforeRename_;

    mutable std::mutex mutex_;  // the outcome, which the writer sets
    Outcome outcome_;
    std::unique_ptr<Worker> writer_ = MakeWorker();
};

}  // namespace kw
