// The keyed hash behind large objects' name index: stable within the
// process, every byte counted (NUL bytes and lengths included). Its spread
// over names crafted against an unkeyed hash is checked with the parse that
// meets them (read/DocumentParserTest.cpp).
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "document/json/storage/KeyedHash.h"

using namespace quorvel;

namespace {

TEST(KeyedHash, IsStableWithinTheProcessAndSeesEveryByte) {
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(KeyedHash("name"), KeyedHash(std::string("name")));
  std::set<std::uint64_t> seen;
  for (const std::string_view s : {std::string_view(""), std::string_view("a"), std::string_view(withNul),
                                   std::string_view("a\0c", 3), std::string_view("a\0", 2), std::string_view("12345678"),
                                   std::string_view("123456789"), std::string_view("12345679")}) {
    seen.insert(KeyedHash(s));
  }
  EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
