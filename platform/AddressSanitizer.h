#pragma once
// Whether this build runs under AddressSanitizer (clang or GCC): the one
// place that is decided. QUORVEL_ADDRESS_SANITIZER is defined when it does.
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_ADDRESS_SANITIZER 1
#endif
#endif
