/*
 * Copies the workout journal out as CSV to a file or standard output and returns the exit status.
 * The journal is opened before the target, so one that cannot be read never costs the user an
 * existing target file.
 */
#include "JournalExport.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "journal/JournalStore.h"
#include "journal/JournalSystem.h"
#include "platform/Utf8.h"

namespace kw {

namespace {

// Returns the failing exit status, so a caller can report and leave in one statement.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "kettlewick: %s\n", why.c_str());
    return 1;
}

}  // namespace

int ExportJournal(const std::filesystem::path& dataDir, const std::string& target) {
    const std::filesystem::path file = dataDir / JournalSystem::kFileName;
    std::unique_ptr<JournalStore> store;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string error;
        store = JournalStore::OpenForReading(file, error);
        if (!store) return Refuse(error);
    }
    std::ofstream toFile;
    if (target != "-") {
        // Truncates whatever the target held before.
        toFile.open(target, std::ios::binary | std::ios::trunc);
        if (!toFile) return Refuse("cannot write " + QuotedText(target, 200));
    }
    std::ostream& out = target == "-" ? std::cout : toFile;
    // A null `store` means no journal was found, and then the header is the whole output.
    const bool written = store ? store->ExportCsv(out) : bool(out << JournalStore::kCsvHeader);
    // Flushing first lets a late write error, such as a full disk, show in good().
    out.flush();
    return written && out.good() ? 0 : Refuse("the journal could not be written out in full to " + QuotedText(target, 200));
}

}  // namespace kw
