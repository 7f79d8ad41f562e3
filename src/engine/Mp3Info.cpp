#include "engine/Mp3Info.h"

#include <mpg123.h>

#include <algorithm>
#include <system_error>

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

// The least a frame of this kind can carry: a claim needs at least this many bytes a second.
int LowestKilobitsPerSecond(const mpg123_frameinfo& info) {
    return info.version == MPG123_1_0 || info.layer == 1 ? 32 : 8;
}

// An Info tag's frame count is only a claim: a cut-off download keeps the tag
// of the whole file. The claimed length must fit in the bytes that follow the
// first frame at the frames' own rate (constant bit rate) or at the lowest rate
// their kind allows (variable), with a frame or two and 1 % to spare.
bool ClaimFitsTheFile(mpg123_handle* handle, const std::filesystem::path& file, off_t samples, long rate) {
    mpg123_frameinfo info{};
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || mpg123_info(handle, &info) != MPG123_OK) return false;
    const int kilobits = info.vbr == MPG123_CBR && info.bitrate > 0 ? info.bitrate : LowestKilobitsPerSecond(info);
    const double claimedBytes = static_cast<double>(samples) / static_cast<double>(rate) * kilobits * 1000.0 / 8.0;
    const double audioBytes = static_cast<double>(size) - static_cast<double>(std::max<off_t>(0, mpg123_framepos(handle)));
    return claimedBytes <= audioBytes * 1.01 + 2.0 * std::max(info.framesize + 4, 0);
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
    // Without a tag, or with one the file cannot hold, only a walk over every frame tells.
    const bool trusted = HasInfoTag(handle) && ClaimFitsTheFile(handle, file, mpg123_length(handle), rate);
    if (!trusted && mpg123_scan(handle) != MPG123_OK) return std::nullopt;
    const off_t samples = mpg123_length(handle);
    if (samples <= 0) return std::nullopt;
    return Mp3Duration{.samples = static_cast<std::int64_t>(samples), .rate = rate};
}

}  // namespace kw
