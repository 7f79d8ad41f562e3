/*
 * Export asks the journal for the file and keeps the future; Update polls it and hands over the
 * finished file.
 */
#include "menus/JournalDownload.h"

#include <chrono>
#include <system_error>

#include "journal/Journal.h"
#include "engine/Engine.h"

namespace kw {

void JournalDownload::Awake() {
    if (!file.empty()) return;
    std::error_code ec;
    file = std::filesystem::temp_directory_path(ec) / kName;
}

void JournalDownload::Export() {
    if (pending_ || !journal) return;
    pending_ = journal->RequestExport(file);
}

void JournalDownload::Update() {
    // A zero wait asks whether the result is there without blocking the frame.
    if (!pending_ || pending_->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const bool whole = pending_->get();
    // Cleared before the result is judged, so a failed export can be requested again.
    pending_.reset();
    if (!whole) {
        engine().log().Write("Journal: the export could not be written to " + file.string());
        return;
    }
    engine().log().Write("Journal: exported to " + file.string());
    engine().app().files().Download(file, kName);
}

}  // namespace kw
