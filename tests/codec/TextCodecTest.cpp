/*
 * Table tests for converting UTF-8 to modified UTF-8 and back. Modified UTF-8 writes a character
 * above U+FFFF as two surrogates of three bytes each. The two directions treat bad input
 * differently: one stops at it, the other substitutes and goes on.
 */
#include "android/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* name;
  std::string in;
  std::string out;
};

// U+1F600 is the pair D83D DE00, hence ED A0 BD ED B8 80. In text with a four-byte lead, a bad
// sequence ends the output with one question mark and the rest is dropped; without such a lead,
// even a stray byte is handed over unchanged.
TEST(TextCodecTest, ToModifiedUtf8) {
  // A literal such as "a\x80" "b" is split because the hex escape would otherwise take the b as
  // another digit.
  const Case cases[] = {
      {"ascii unchanged", "plain text", "plain text"},
      {"two and three bytes unchanged", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"U+1F600 becomes a surrogate pair", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
      {"U+10000, lowest supplementary", "\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},
      {"U+10FFFF, highest", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
      {"sequences around it are copied", "a\xC3\xA9\xF0\x9F\x98\x80z", "a\xC3\xA9\xED\xA0\xBD\xED\xB8\x80z"},
      {"stray continuation stops with ?", "a\x80" "b\xF0\x9F\x98\x80", "a?"},
      {"overlong lead C1 stops with ?", "\xF0\x9F\x98\x80\xC1\x81", "\xED\xA0\xBD\xED\xB8\x80?"},
      {"lead F5 stops with ?", "x\xF5\x80\x80\x80", "x?"},
      {"stray byte without a four-byte lead is handed over", "a\x80" "b", "a\x80" "b"},
      {"four bytes cut short by the end", "\xE2\x82\xAC\xF0\x9F\x98", "\xE2\x82\xAC?"},
      {"two bytes cut short by the end", "\xF0\x9F\x98\x80\xC3", "\xED\xA0\xBD\xED\xB8\x80?"},
      {"three bytes cut short by the end", "\xF0\x9F\x98\x80\xE2\x82", "\xED\xA0\xBD\xED\xB8\x80?"},
      {"empty", "", ""},
  };
  ASSERT_EQ(std::size(cases), 14u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToModifiedUtf8(c.in), c.out);
  }
}

// A bad byte becomes one U+FFFD and reading resumes at the next byte, so C1 81 gives two. A lone
// surrogate is a complete three-byte sequence and gives just one.
TEST(TextCodecTest, FromModifiedUtf8) {
  const std::string fffd = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"ascii unchanged", "plain text", "plain text"},
      {"two and three bytes unchanged", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"surrogate pair becomes four bytes", "\xED\xA0\xBD\xED\xB8\x80", "\xF0\x9F\x98\x80"},
      {"highest pair", "\xED\xAF\xBF\xED\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"C0 80 becomes the substitute, the rest kept", "ab\xC0\x80" "cd", "ab\x1A" "cd"},
      {"lone high surrogate", "a\xED\xA0\xBD" "b", "a" + fffd + "b"},
      {"lone low surrogate", "\xED\xB8\x80", fffd},
      {"high surrogate twice, then low", "\xED\xA0\xBD\xED\xA0\xBD\xED\xB8\x80", fffd + "\xF0\x9F\x98\x80"},
      {"stray continuation", "a\x80" "b", "a" + fffd + "b"},
      {"four-byte sequence is not modified UTF-8", "\xF0\x9F\x98\x80", fffd + fffd + fffd + fffd},
      {"overlong two bytes", "\xC1\x81", fffd + fffd},
      {"overlong three bytes", "\xE0\x81\x81", fffd + fffd + fffd},
      {"cut short by the end", "a\xE2\x82", "a" + fffd + fffd},
      {"lead without continuation", "\xC3" "a", fffd + "a"},
      {"lead F8", "\xF8", fffd},
  };
  ASSERT_EQ(std::size(cases), 15u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FromModifiedUtf8(c.in), c.out);
  }
}

// The text has characters of one to four bytes, with U+10FFFF and U+FFFF as limits. It has no NUL,
// since C0 80 would come back as 1A.
TEST(TextCodecTest, RoundTripsEveryKindOfCharacter) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xEF\xBF\xBF~";
  EXPECT_EQ(FromModifiedUtf8(ToModifiedUtf8(text)), text);
}

}  // namespace
