#pragma once
// What the input faults feed the game, and the check on what it writes back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/Utf8.h"

namespace kw::testing {

inline std::string Repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The same bytes for the same seed, on every machine.
inline std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 bytes(seed);
    std::string out(count, '\0');
    for (char& c : out) c = static_cast<char>(bytes() & 0xFF);
    return out;
}

// Text a user reads or a strict reader takes: well-formed UTF-8 whose only
// control characters are the line breaks in `allowed`.
inline void ExpectCleanText(const std::string& text, std::u32string_view allowed = U"") {
    EXPECT_FALSE(FirstMalformedByte(text)) << text.substr(0, 200);
    for (char32_t c : DecodeUtf8(text))
        EXPECT_TRUE(!IsControlCharacter(c) || allowed.find(c) != std::u32string_view::npos)
            << "U+" << std::hex << static_cast<unsigned>(c) << " in " << text.substr(0, 200);
}

}  // namespace kw::testing
