#pragma once
// The embedded descriptor, exported as read-only data: the text (UTF-8, not
// NUL-terminated as far as readers are concerned) and its length in bytes.

#include <cstdint>

#define QUORVEL_EXPORTED __attribute__((visibility("default")))

extern "C" {
QUORVEL_EXPORTED extern const char vantrelExtJSON[];
QUORVEL_EXPORTED extern const std::uint32_t vantrelExtJSONSize;
}
