/*
 * Offer queues a job on the worker; the job renders the bytes, tries the write and records how it
 * went. The mutex guards only that record, which outcome() copies out, so the owner can ask while
 * a write is under way.
 */
#include "engine/LatestFileWriter.h"

#include <fmt/format.h>

#include "engine/AtomicFile.h"

namespace kw {

LatestFileWriter::LatestFileWriter(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

// Its writes go through this object's members: done before any of them goes.
LatestFileWriter::~LatestFileWriter() { writer_->Stop(Worker::Waiting::Run); }

void LatestFileWriter::Offer(std::uint64_t state, Render render) {
    writer_->SubmitLatest([this, state, render = std::move(render)] { Write(state, render); });
}

LatestFileWriter::Outcome LatestFileWriter::outcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

// Why `bytes` could not be written to `file`; empty when they were.
std::string LatestFileWriter::TryWrite(const std::string& bytes) const {
    if (bytes.size() > maxBytes_)
        return fmt::format("it would be {} bytes, over the {} that are read back", bytes.size(), maxBytes_);
    std::error_code ec;
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return "its folder cannot be made: " + ec.message();
    if (!WriteFileAtomically(file_, bytes, beforeRename_)) return "the file could not be written";
    return {};
}

void LatestFileWriter::Write(std::uint64_t state, const Render& render) {
    std::string failure = TryWrite(render());
    // Locked only after the render and the write, so outcome() never waits on the disk.
    std::lock_guard lock(mutex_);
    outcome_.attempted = state;
    outcome_.failing = !failure.empty();
    outcome_.failure = std::move(failure);
    // A failure keeps the last good number: 5 written, then 6 failing, leaves attempted 6 and
    // written 5.
    if (!outcome_.failing) outcome_.written = state;
}

}  // namespace kw
