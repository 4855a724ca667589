#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "tests/support/Utf8Check.h"
#include "tests/support/VmText.h"

using namespace quorvel;

namespace {

using jvm_test::EscapedBytes;
using jvm_test::VmDialect;
using jvm_test::VmModifiedUtf8;

struct Case {
  const char* name;
  // A std::string, so that a case can hold a NUL byte: std::string("ab\0cd", 5) keeps all five
  // bytes, where the bare literal would end after "ab".
  std::string in;
  std::string out;
};

const std::string emoji = "\xF0\x9F\x98\x80";             // U+1F600
// U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
// give DE00. Each half is then written as three bytes: ED A0 BD and ED B8 80.
const std::string emojiPair = "\xED\xA0\xBD\xED\xB8\x80";  // its surrogate pair, as HotSpot writes it

TEST(TextCodecTest, ToModifiedUtf8) {
  // Literals are split after an escape such as "\x80" "b" because b is a hex digit and would be
  // read as part of the escape. A well-formed character behind the bad byte is dropped too, as the
  // emoji after the stray continuation shows.
  const Case cases[] = {
      {"ascii unchanged", "plain text", "plain text"},
      {"two and three bytes unchanged", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"edges of the 2- and 3-byte ranges unchanged", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
       "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
      {"U+1F600 becomes a surrogate pair", emoji, emojiPair},
      {"U+10000, lowest supplementary", "\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},
      {"U+10FFFF, highest", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
      {"sequences around it are copied", "a\xC3\xA9" + emoji + "z", "a\xC3\xA9" + emojiPair + "z"},
      {"stray continuation stops with ?", "a\x80" "b" + emoji, "a?"},
      {"stray continuation without a four-byte lead", "a\x80" "b", "a?"},
      {"overlong lead C0 (even C0 80)", "a\xC0\x80", "a?"},
      {"overlong lead C1", emoji + "\xC1\x81", emojiPair + "?"},
      {"lead F5", "x\xF5\x80\x80\x80", "x?"},
      {"lead F8", "x\xF8\x80\x80\x80\x80", "x?"},
      {"byte FF", "x\xFF", "x?"},
      {"two-byte lead before a quote", "last read: '\xC3'", "last read: '?"},
      {"three-byte lead before a letter", "tru\xE2" "e", "tru?"},
      {"three-byte lead and one continuation before a letter", "\xE4\xB8" "a", "?"},
      {"four-byte lead and two continuations before a letter", "\xF0\x9F\x98" "a", "?"},
      {"overlong three bytes", "a\xE0\x9F\xBF", "a?"},
      {"surrogate written in three bytes", "a\xED\xA0\xBD" "b", "a?"},
      {"surrogate pair written in three bytes each", emojiPair, "?"},
      {"overlong four bytes", "a\xF0\x8F\xBF\xBF", "a?"},
      {"above U+10FFFF", "a\xF4\x90\x80\x80", "a?"},
      {"two bytes cut short by the end", emoji + "\xC3", emojiPair + "?"},
      {"three bytes cut short by the end", "\xE2\x82\xAC\xE2\x82", "\xE2\x82\xAC?"},
      {"four bytes cut short by the end", "\xE2\x82\xAC\xF0\x9F\x98", "\xE2\x82\xAC?"},
      {"empty", "", ""},
  };
  ASSERT_EQ(std::size(cases), 27u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToModifiedUtf8(c.in), c.out);
    // The table answers this as well: conversion is needed exactly when it changes the text, so
    // malformed text needs it and the empty text does not.
    EXPECT_EQ(NeedsModifiedUtf8(c.in), c.in != c.out);
  }
}

// The ASCII run is read in overlapping reads of a short text whole, and of
// a longer one a word at a time and its last word: a byte at or above 0x80
// is found wherever it stands, in texts of every length around the widths
// and the short size, and nothing past the text is read (each text is its
// own exact-size heap block, for the sanitizers).
TEST(TextCodecTest, AsciiPrefixStopsAtTheFirstHighByteWhereverItStands) {
  for (std::size_t size = 0; size <= 40; ++size) {
    for (std::size_t high = 0; high <= size; ++high) {  // `size`: none
      for (const char byte : {'\x80', '\xC3', '\xFF'}) {
        std::string text(size, 'a');
        if (high < size) text[high] = byte;
        if (high + 1 < size) text[high + 1] = byte;  // a second one after it changes nothing
        const auto exact = std::make_unique<char[]>(size);
        std::copy(text.begin(), text.end(), exact.get());
        SCOPED_TRACE(EscapedBytes(text));
        EXPECT_EQ(AsciiPrefix(std::string_view(exact.get(), size)), high);
      }
    }
  }
}

// Every text of up to four bytes drawn from the bytes at the edges of the
// sequence ranges: what goes out is the longest well-formed start of the text
// (the VM's form of it), and "?" exactly when something was left behind.
TEST(TextCodecTest, ToModifiedUtf8KeepsTheLongestWellFormedStart) {
  const std::string edges("\x27\x7F\x80\x8F\x90\x9F\xA0\xBF\xC0\xC1\xC2\xDF\xE0\xE1\xED\xEF\xF0\xF4\xF5\xF8\xFF", 21);
  long checked = 0;
  std::string text;
  auto check = [&] {
    ++checked;
    const std::string out = ToModifiedUtf8(text);
    const bool cut = !out.empty() && out.back() == '?';  // no edge byte is '?'
    const std::string kept = FromModifiedUtf8(cut ? out.substr(0, out.size() - 1) : out);
    ASSERT_TRUE(utf8::IsWellFormedUtf8(kept)) << EscapedBytes(text);
    ASSERT_EQ(text.compare(0, kept.size(), kept), 0) << EscapedBytes(text);
    ASSERT_EQ(cut, kept.size() < text.size()) << EscapedBytes(text);
    for (std::size_t more = kept.size() + 1; more <= text.size(); ++more) {
      ASSERT_FALSE(utf8::IsWellFormedUtf8(text.substr(0, more))) << EscapedBytes(text) << " cut too early";
    }
    for (char byte : out) ASSERT_LT(static_cast<unsigned char>(byte), 0xF0) << EscapedBytes(text);
  };
  for (char a : edges) {
    for (char b : edges) {
      for (char c : edges) {
        for (char d : edges) {
          text = {a, b, c, d};
          check();
          text = {a, b, c};
          check();
        }
      }
    }
  }
  EXPECT_EQ(checked, 2 * 21 * 21 * 21 * 21);
}

// Both VMs' forms: HotSpot writes a character outside the BMP as a surrogate
// pair, ART as a 4-byte sequence.
TEST(TextCodecTest, FromModifiedUtf8) {
  const std::string fffd = "\xEF\xBF\xBD";
  // A lone surrogate gives one U+FFFD for its three bytes, while other malformed input gives one
  // for each byte. After a high surrogate without its partner, reading resumes right behind it, so
  // a pair that follows is still joined.
  const Case cases[] = {
      {"ascii unchanged", "plain text", "plain text"},
      {"two and three bytes unchanged", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"surrogate pair becomes four bytes", emojiPair, emoji},
      {"four bytes are kept", emoji, emoji},
      {"highest pair", "\xED\xAF\xBF\xED\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"highest four bytes", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"lowest four bytes", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
      {"both forms side by side", emoji + emojiPair + emoji, emoji + emoji + emoji},
      {"C0 80 becomes the substitute, the rest kept", "ab\xC0\x80" "cd", "ab\x1A" "cd"},
      {"a NUL byte ends the text", std::string("ab\0cd", 5), "ab"},
      {"lone high surrogate", "a\xED\xA0\xBD" "b", "a" + fffd + "b"},
      {"lone low surrogate", "\xED\xB8\x80", fffd},
      {"high surrogate twice, then low", "\xED\xA0\xBD" + emojiPair, fffd + emoji},
      {"high surrogate, then four bytes", "\xED\xA0\xBD" + emoji, fffd + emoji},
      {"high surrogate cut short by the end", "\xED\xA0\xBD\xED\xB8", fffd + fffd + fffd},
      {"stray continuation", "a\x80" "b", "a" + fffd + "b"},
      {"overlong two bytes", "\xC1\x81", fffd + fffd},
      {"overlong three bytes", "\xE0\x81\x81", fffd + fffd + fffd},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", fffd + fffd + fffd + fffd},
      {"four bytes above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"lead F5", "\xF5\x80\x80\x80", fffd + fffd + fffd + fffd},
      {"lead F8", "\xF8", fffd},
      {"three bytes cut short by the end", "a\xE2\x82", "a" + fffd + fffd},
      {"four bytes cut short by the end", "a\xF0\x9F\x98", "a" + fffd + fffd + fffd},
      {"four bytes cut short by a letter", "\xF0\x9F\x98" "a", fffd + fffd + fffd + "a"},
      {"lead without continuation", "\xC3" "a", fffd + "a"},
  };
  ASSERT_EQ(std::size(cases), 26u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FromModifiedUtf8(c.in), c.out);
  }
}

// A Java string comes in as the same UTF-8 whichever VM handed it over.
TEST(TextCodecTest, BothVmFormsOfAStringComeInAlike) {
  struct StringCase {
    // UTF-16 units can hold a lone surrogate, which well-formed UTF-8 cannot.
    std::u16string java;
    std::string utf8;
  };
  // In the last case the units are D83D, D83D DE00, DE00: the middle two form the emoji and the
  // outer ones are left alone, each becoming U+FFFD. The NUL is added as a single character
  // because a literal would end at it.
  const StringCase cases[] = {
      {u"smile \U0001F600", "smile \xF0\x9F\x98\x80"},
      {u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
      {u"\U0001F44D\U0001F3FD caf\u00e9 \u4e2d", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD caf\xC3\xA9 \xE4\xB8\xAD"},
      {std::u16string(u"a") + u'\0' + u"b", "a\x1A" "b"},
      {u"\xD83D\U0001F600\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80\xEF\xBF\xBD"},
  };
  ASSERT_EQ(std::size(cases), 5u);
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(FromModifiedUtf8(VmModifiedUtf8(c.java, VmDialect::HotSpot)), c.utf8);
    EXPECT_EQ(FromModifiedUtf8(VmModifiedUtf8(c.java, VmDialect::Art)), c.utf8);
  }
}

TEST(TextCodecTest, RoundTripsEveryKindOfCharacter) {
  // Characters of one to four bytes, with U+10FFFF and U+FFFF among them. Only well-formed text
  // without NUL comes back whole: "a\x80" would return as "a?".
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\xEF\xBF\xBF~";
  EXPECT_EQ(FromModifiedUtf8(ToModifiedUtf8(text)), text);
}

}  // namespace
