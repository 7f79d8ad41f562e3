#pragma once
#include <cstdint>
#include <limits>

namespace kw {

// Cash and the saved counters never wrap around: a sum past the largest 32-bit
// value stays there, so a gift claimed without end cannot turn the player's
// money negative, nor one more unlock at the largest value lock every level.
constexpr std::int32_t SaturatingAdd(std::int32_t cash, std::int32_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(cash) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace kw
