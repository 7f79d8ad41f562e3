#pragma once
#include <string_view>
#include <vector>

namespace kw {

// The code points of a UTF-8 string. A malformed byte becomes U+FFFD and
// decoding goes on with the next byte, so bad input never stops drawing.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace kw
