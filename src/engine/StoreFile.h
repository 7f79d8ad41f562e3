#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace kw {

// What is at a store's path in the data folder, judged before anything opens it:
// a pipe in its place would hang the start, a link to a device or a file
// elsewhere would be read (or grown) without end.
struct StoreFileCheck {
    enum class Verdict { Missing, Fit, Refused };
    Verdict verdict = Verdict::Missing;
    std::string refusal;  // why it is refused, as a phrase: "a named pipe, not a file"

    bool fit() const { return verdict == Verdict::Fit; }
    bool refused() const { return verdict == Verdict::Refused; }
};

// Fit: a regular file, reached directly or by links that stay within the folder
// that holds `file`. Missing: nothing there, or a link to nothing within it.
StoreFileCheck CheckStoreFile(const std::filesystem::path& file);

struct StoreFileRead : StoreFileCheck {
    std::string bytes;
};

// Reads the whole file when CheckStoreFile finds it fit and it holds at most
// `maxBytes`; refuses it otherwise (too large, or unreadable). Never blocks on
// a pipe, never reads more than `maxBytes` + 1 bytes.
StoreFileRead ReadStoreFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace kw
