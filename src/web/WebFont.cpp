// The page packs a cut of the WenQuanYi face with the characters of the game's own texts, so
// that the first screen need not wait for the whole font; the page fetches the whole font
// afterwards (scripts/web/site/loader.js writes it to kWholeFetched), for whatever a player
// types. Under node the game reads the machine's own files, where Debian installs the whole.
#include <filesystem>

#include "desktop/FontLocator.h"

namespace kw {

std::optional<FontFace> FindChineseFont(std::string_view) {
    constexpr const char* kCut = "/usr/share/fonts/truetype/wqy/wqy-microhei-texts.ttf";
    constexpr const char* kWholeFetched = "/fonts/wqy-microhei.ttc";
    constexpr const char* kWholeInstalled = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    constexpr const char* kFamily = "WenQuanYi Micro Hei";
    std::error_code error;
    if (std::filesystem::exists(kCut, error)) return FontFace{kCut, 0, kFamily, kWholeFetched, 0};
    if (std::filesystem::exists(kWholeInstalled, error)) return FontFace{kWholeInstalled, 0, kFamily, {}, 0};
    return std::nullopt;
}

}  // namespace kw
