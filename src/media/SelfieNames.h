#pragma once
#include <string>

#include "media/CaptureEncoding.h"

namespace kw {

// The names of the selfie files: "{folder}/screen_{width}x{height}_{number}.{extension}".
std::string SelfieFileName(const std::string& folder, int width, int height, int number, CaptureFormat format);

// The files of that size and format already in `folder`, whatever their numbers.
int CountSelfies(const std::string& folder, int width, int height, CaptureFormat format);

// The name numbered `counter`, or the first after it that no file holds: counting
// cannot see the gaps that deletions leave, so a capture steps past every name
// taken and never replaces an earlier picture. `counter` ends past the name.
std::string NextFreeSelfieName(const std::string& folder, int width, int height, CaptureFormat format, int& counter);

}  // namespace kw
