/*
 * Formats picture file names from size, number and format, and searches for an unused number from
 * a counter the caller keeps between calls.
 */
#include "media/SelfieNames.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "engine/PictureFiles.h"

namespace kw {

std::string SelfieFileName(const std::string& folder, int width, int height, int number, CaptureFormat format) {
    return fmt::format("{}/screen_{}x{}_{}.{}", folder, width, height, number, FileExtension(format));
}

int CountSelfies(const std::string& folder, int width, int height, CaptureFormat format) {
    return CountFilesMatching(folder, fmt::format("screen_{}x{}*.{}", width, height, FileExtension(format)));
}

std::string NextFreeSelfieName(const std::string& folder, int width, int height, CaptureFormat format, int& counter) {
    std::string name;
    std::error_code ec;
    do {
        name = SelfieFileName(folder, width, height, counter, format);
        // The counter moves on for the free name too: started at 3 with 3 and 4 taken, it gives
        // the name numbered 5 and ends at 6.
        ++counter;
    } while (std::filesystem::exists(name, ec));
    return name;
}

}  // namespace kw
