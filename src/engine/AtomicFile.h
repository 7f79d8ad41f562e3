#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace kw {

// Writes `bytes` to `path` so that a crash at any instant leaves either the old
// complete file or the new one: a temp file beside it, flushed, then renamed.
// `beforeRename` runs between the two (tests use it to simulate a kill).
// Returns false, leaving no temp file, when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const std::function<void()>& beforeRename = {});

// The process id of the writer of `fileName` when it is one of
// WriteFileAtomically's temp files for `path` ("<name>.tmp<pid>"), none otherwise.
std::optional<long> AtomicTempWriter(const std::filesystem::path& path, std::string_view fileName);

}  // namespace kw
