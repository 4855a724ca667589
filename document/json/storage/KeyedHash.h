#pragma once
// A keyed hash for indexes over names that come from untrusted texts. The
// key is drawn at random once per process, so a text cannot be prepared
// offline with names that share their hash bits: without the key, finding
// names that collide is as hard as guessing it.
#include <cstdint>
#include <string_view>

namespace quorvel {

struct HashKey {
  std::uint64_t k0;
  std::uint64_t k1;
};

// SipHash-1-3 of `bytes` under this process's key, drawn on first use.
std::uint64_t KeyedHash(std::string_view bytes);
// The same under a given key (for measuring what a guessed key would buy).
std::uint64_t KeyedHash(std::string_view bytes, const HashKey& key);

}  // namespace quorvel
