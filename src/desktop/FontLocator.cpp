/*
 * Finds an installed font fit for Simplified Chinese that has a glyph for each required character.
 * Fontconfig's best match is tried first; if it lacks a character, the sorted list of the other
 * candidates is walked and the first that covers the text wins. The result is empty if the
 * configuration cannot load or no font qualifies.
 */
#include "desktop/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include "engine/Utf8.h"

namespace kw {
namespace {

bool Covers(FcPattern* font, const std::vector<char32_t>& text) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) return false;
    // Spaces and control characters need no glyph and are skipped, so an empty text is covered by
    // any font with a character set. The set belongs to the pattern and is not freed here.
    for (char32_t c : text)
        if (c > U' ' && !FcCharSetHasChar(charset, c)) return false;
    return true;
}

std::optional<FontFace> FaceOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FontFace face;
    face.file = reinterpret_cast<const char*>(file);
    int index = 0;
    // A collection file holds several faces, and the index tells which one is meant.
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family)
        face.family = reinterpret_cast<const char*>(family);
    return face;
}

}  // namespace

std::optional<FontFace> FindChineseFont(std::string_view mustCover) {
    // A configuration of its own, freed after the look-up: fontconfig's shared
    // one is never freed, and would be the leak a sanitized run ends on.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    const std::vector<char32_t> text = DecodeUtf8(mustCover);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    // Both substitutions must run before matching: they fill in the configuration's rules and the
    // defaults that the matcher compares by.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::optional<FontFace> found;
    FcResult result = FcResultNoMatch;
    if (FcPattern* best = FcFontMatch(config, pattern, &result)) {
        if (Covers(best, text)) found = FaceOf(best);
        FcPatternDestroy(best);
    }
    if (!found) {
        // FcFalse leaves the list untrimmed. Trimming drops fonts that add no characters beyond
        // the earlier ones, and one of those may be the only font covering the whole text alone.
        FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result);
        for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
            FcPattern* candidate = FcFontRenderPrepare(config, pattern, fonts->fonts[i]);
            if (candidate && Covers(candidate, text)) found = FaceOf(candidate);
            // Each prepared candidate is a new pattern of ours, apart from the set freed below.
            if (candidate) FcPatternDestroy(candidate);
        }
        if (fonts) FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

}  // namespace kw
