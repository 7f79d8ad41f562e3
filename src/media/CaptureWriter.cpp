#include "media/CaptureWriter.h"

#include <fmt/format.h>

#include <algorithm>

#include "media/SelfieNames.h"

namespace kw {

namespace {

bool DeleteAsked(CaptureJob& job) {
    const std::lock_guard lock(job.settle);
    return job.deleteAsked;
}

void EncodeAndWrite(CaptureJob& job) {
    const auto encoded = EncodeCapture(job.picture, job.format, job.jpegQuality);
    if (!encoded) {
        job.outcome = fmt::format("Screenshot {} not written: the picture could not be encoded", job.path);
        return;
    }
    // Another writer may take the name before the link: then the next number.
    const auto nameFor = [&job](int step) {
        return SelfieFileName(job.folder, job.width, job.height, job.number + step, job.format);
    };
    job.saved = WriteNewFileUnderFreeName(nameFor, CaptureWriter::kNameTries, {encoded->header, encoded->data});
    if (job.saved.written())
        job.outcome = fmt::format("Wrote screenshot {} of size {}", job.saved.path.string(), encoded->data.size());
    else if (job.saved.status == NewFileStatus::Exists)
        job.outcome = fmt::format("Screenshot {} not written: it and the {} numbers after it are taken", job.path,
                                  CaptureWriter::kNameTries - 1);
    else
        job.outcome = fmt::format("Screenshot {} not written: {}", job.path, job.saved.error);
}

// One job on the writer: encode, write under a new name, report. A capture
// deleted meanwhile is removed here, as the recorder may be switched off by
// then and run no frames; one deleted before its turn is not written.
void WriteCapture(CaptureJob& job) {
    if (DeleteAsked(job)) job.outcome = fmt::format("Screenshot {} deleted before it was written", job.path);
    else EncodeAndWrite(job);
    const std::lock_guard lock(job.settle);
    if (job.deleteAsked && job.saved.written() && RemoveFileIfSame(job.saved.path, job.saved.identity))
        job.outcome = fmt::format("Deleted screenshot {} as it was written", job.saved.path.string());
    job.done.store(true, std::memory_order_release);
}

}  // namespace

bool CaptureWriter::Write(std::shared_ptr<CaptureJob> job) {
    if (!writer_.TrySubmit([job] { WriteCapture(*job); })) return false;
    jobs_.push_back(std::move(job));
    return true;
}

bool CaptureWriter::DeleteWhenWritten(const std::string& path) {
    if (jobs_.empty() || jobs_.back()->path != path) return false;
    CaptureJob& latest = *jobs_.back();
    const std::lock_guard lock(latest.settle);
    if (latest.finished()) return false;
    latest.deleteAsked = true;
    return true;
}

std::vector<std::shared_ptr<CaptureJob>> CaptureWriter::TakeFinished() {
    std::vector<std::shared_ptr<CaptureJob>> taken;
    std::erase_if(jobs_, [&taken](const std::shared_ptr<CaptureJob>& job) {
        if (!job->finished()) return false;
        taken.push_back(job);
        return true;
    });
    return taken;
}

bool CaptureWriter::finished() const {
    // A job marks itself done just before the worker lets go of it; until then
    // the worker still counts it, and a capture right after would find less room.
    return writer_.pending() == 0 && std::all_of(jobs_.begin(), jobs_.end(), [](const std::shared_ptr<CaptureJob>& job) { return job->finished(); });
}

}  // namespace kw
