#pragma once
#include <cstring>

namespace kw {

// Bit for bit, so that a change between 0 and -0 (or to another NaN) still
// counts: for caches that must notice every write to the values they were made from.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace kw
