#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kw {

// A font file on this machine, and the face inside it (a .ttc holds several).
struct FontFace {
    std::string file;
    int index = 0;
    std::string family;
    // Where a fuller file of the same face will appear, if `file` holds only some of its
    // glyphs (the browser starts on a cut of the font and fetches the whole later); empty
    // when `file` is the whole.
    std::string fullerFile;
    int fullerIndex = 0;
};

// Asks fontconfig for a font that covers Chinese (lang=zh-cn) and checks that
// the match really has glyphs for every character of `mustCover` (UTF-8):
// fontconfig always answers with some font, and one without Chinese glyphs
// would draw boxes. Looks through fontconfig's sorted fallbacks before giving
// up; empty when no installed font covers the text.
std::optional<FontFace> FindChineseFont(std::string_view mustCover);

}  // namespace kw
