#include "platform/Mp3Info.h"

#include <mpg123.h>

namespace kw {

namespace {

class Mpg123 {
public:
    Mpg123() {
        // Needed once per process before the first handle on older libmpg123.
        static const bool initialised = mpg123_init() == MPG123_OK;
        if (initialised) handle_ = mpg123_new(nullptr, nullptr);
        if (handle_) mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    }
    ~Mpg123() {
        if (handle_) mpg123_delete(handle_);  // closes the file too
    }
    Mpg123(const Mpg123&) = delete;
    Mpg123& operator=(const Mpg123&) = delete;
    mpg123_handle* get() const { return handle_; }

private:
    mpg123_handle* handle_ = nullptr;
};

// The encoder delay is read from the same Info tag that holds the frame count,
// so a known delay means the length is already exact without a scan.
bool HasInfoTag(mpg123_handle* handle) {
    long delay = -1;
    return mpg123_getstate(handle, MPG123_ENC_DELAY, &delay, nullptr) == MPG123_OK && delay >= 0;
}

}  // namespace

std::optional<Mp3Duration> ReadMp3Duration(const std::filesystem::path& file) {
    Mpg123 mpg;
    mpg123_handle* handle = mpg.get();
    if (!handle || mpg123_open(handle, file.c_str()) != MPG123_OK) return std::nullopt;
    long rate = 0;
    int channels = 0, encoding = 0;
    // Reading the format finds the first frame (and the Info tag); no frame, no mp3.
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) return std::nullopt;
    if (!HasInfoTag(handle) && mpg123_scan(handle) != MPG123_OK) return std::nullopt;
    const off_t samples = mpg123_length(handle);
    if (samples <= 0) return std::nullopt;
    return Mp3Duration{.samples = static_cast<std::int64_t>(samples), .rate = rate};
}

}  // namespace kw
