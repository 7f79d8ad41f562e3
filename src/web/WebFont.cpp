// The page packs the font at the path Debian installs it, where fontconfig would find it.
#include <filesystem>

#include "desktop/FontLocator.h"

namespace kw {

std::optional<FontFace> FindChineseFont(std::string_view) {
    constexpr const char* kPacked = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    std::error_code error;
    if (!std::filesystem::exists(kPacked, error)) return std::nullopt;
    return FontFace{kPacked, 0, "WenQuanYi Micro Hei"};
}

}  // namespace kw
