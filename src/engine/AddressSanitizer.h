#pragma once

// KW_ADDRESS_SANITIZER is 1 where this build runs under AddressSanitizer, which
// keeps freed memory aside and checks for leaks at exit. GCC says so through
// __SANITIZE_ADDRESS__; Clang (before 16) only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KW_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef KW_ADDRESS_SANITIZER
#define KW_ADDRESS_SANITIZER 0
#endif
