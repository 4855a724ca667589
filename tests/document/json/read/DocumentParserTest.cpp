// The document parser must give exactly what the library's own parse gives:
// the same values, member order, duplicate handling, and error texts.
#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/read/DocumentParser.h"
#include "document/json/read/TreeFromText.h"
#include "document/json/storage/KeyedHash.h"
#include "document/json/Limits.h"
#include "document/json/storage/ReleaseTree.h"
#include "tests/support/ReferenceParse.h"
#include "tests/support/TypedDump.h"

using namespace quorvel;

namespace {

std::string Outcome(const std::function<Json()>& parse) {
  try {
    return "ok " + std::string(parse().dump());
  } catch (const Json::exception& e) {
    return std::string("error ") + e.what();
  }
}

std::string Library(const std::string& text) {
  return Outcome([&] { return Json::parse(text, nullptr, true, false); });
}
std::string Ours(const std::string& text) {
  return Outcome([&] { return ParseDocument(text); });
}

std::string Repeat(const std::string& s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

std::string ManyMembers(std::size_t n, bool withDuplicates) {
  std::string text = "{";
  for (std::size_t i = 0; i < n; ++i) {
    if (i) text += ",";
    const std::size_t name = withDuplicates ? (i * 7) % (n / 2 + 1) : i;
    text += "\"k" + std::to_string(name) + "\":" + std::to_string(i);
  }
  return text + "}";
}

TEST(DocumentParser, MatchesTheLibraryOnEveryShapeAndError) {
  const std::string cases[] = {
      "{\"b\":1,\"a\":2}",
      "{\"a\":1,\"b\":2,\"a\":3}",
      "{\"a\":{\"x\":1},\"a\":[true,null]}",
      "[1,-2,3.5,1e400,18446744073709551615,-9223372036854775808,\"\\u00e9\\ud83d\\ude00\"]",
      "null",
      "  \"text\"  ",
      "[[],{},[{}],{\"\":{\"\":[]}}]",
      ManyMembers(40, true),
      ManyMembers(300, false),
      "",
      "{} x",
      "{\"a\":1 /* c */}",
      "[1,]",
      "{\"a\" 1}",
      "\"\\ud800\"",
      "[\"\xff\"]",
      "01",
      "{\"a\":",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    EXPECT_EQ(Ours(text), Library(text));
  }
}

// A sample file of tests/data/json, whole ("" and a failure when missing).
std::string SampleFile(const char* name) {
  std::ifstream in(std::string(QUORVEL_TEST_DATA "/json/") + name, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "sample data missing from tests/data/json: " << name;
    return {};
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

TEST(DocumentParser, MatchesTheLibraryOnTheSampleFiles) {
  for (const char* name : {"twitter.json", "citm_catalog.json", "canada.json"}) {
    SCOPED_TRACE(name);
    const std::string text = SampleFile(name);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(ParseDocument(text), Json::parse(text));
  }
}

TEST(DocumentParser, AcceptsNestingUpToTheLimitAndRejectsOneMore) {
  const std::string atLimit = Repeat("[", MaxNestingDepth) + Repeat("]", MaxNestingDepth);
  EXPECT_EQ(ParseDocument(atLimit).dump().size(), atLimit.size());

  const std::string objects = Repeat("{\"a\":", MaxNestingDepth) + "1" + Repeat("}", MaxNestingDepth);
  EXPECT_NO_THROW(ParseDocument(objects));

  const std::string past = "[" + atLimit + "]";
  EXPECT_THROW(ParseDocument(past), NestingTooDeep);
  const std::string huge = Repeat("[", 100000) + Repeat("]", 100000);
  EXPECT_THROW(ParseDocument(huge), NestingTooDeep);
}

// Whatever reads the text first, ParseDocument gives what the library's
// parser gives: the same kinds of numbers, the same strings, the same
// errors. These are the corners where a faster reader differs most easily.
TEST(DocumentParser, TextReaderMatchesTheLibrarysParserInEveryCorner) {
  using namespace std::string_literals;
  const std::string cases[] = {
      // number kinds: unsigned without a minus, signed with one
      "0", "-0", "[-0]", "{\"a\":-0}", "[-0,0]", "-0.0", "[-0.0e0]", "0.0", "5", "-5", "[1,-1,1.0,-1.0,1e0]",
      "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
      "18446744073709551615", "18446744073709551616", "123456789012345678901234567890",
      "-123456789012345678901234567890",
      // doubles: limits, rounding, exponents
      "1.7976931348623157e308", "1.7976931348623159e308", "4.9e-324", "2.4703282292062327e-324",
      "2.2250738585072011e-308", "1e400", "-1e400", "1e-400", "-1e-400", "1E+2", "0.1", "3.141592653589793238462643383279",
      "[0.30000000000000004,9007199254740993,1e23,8.98846567431158e307]",
      "0.000000000000000000000000000000000000000000000000000000000000000000000000000001e78",
      // strings: escapes, surrogates, NUL, invalid UTF-8
      "\"\\\"\\/\\b\\f\\n\\r\\t\\u0000\\u001f\\u00e9\"", "\"\\ud83d\\ude00\"", "\"\\ud800\"",
      "\"\\ud800\\ud800\"", "\"\\ud800\\u0041\"", "\"\\udc00\"", "\"\\udbff\\udfff\"", "\"\\uD83D\\uDE00\"",
      "\"\\\\ud800\"", "\"\\u12\"", "\"\\x\"", "\"\xed\xa0\x80\"", "\"\xc0\x80\"", "\"\xf4\x90\x80\x80\"",
      "\"\xe2\x82\"", "\"\xff\"", "\"\x01\"", "\"\t\"", "\"caf\xc3\xa9\"", "{\"\\u0000\":1,\"\":2}",
      "\"-0\"", "[\"x-0\",1]",
      // what the library accepts around the value
      "\xef\xbb\xbf{}", "\xef\xbb\xbf", "\xef\xbb{}", "1\0"s, "[1]\0garbage"s, "\"a\"\0\0"s, "\0"s, " \n\r\t[ ] ",
      "\x0c[]", "[1]]", "[1] [2]", "",
      // literals and structure
      "true", "false", "null", "nul", "tru", "[true,false,null]", "{\"a\":1,\"a\":{\"b\":2},\"c\":[],\"a\":3}",
      "{\"a\"}", "{1:2}", "[,]", "[01]", "[1.]", "[.5]", "[+1]", "[1e]", "[-]", "[NaN]", "[Infinity]",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    EXPECT_EQ(typed_dump::TypedOutcome([&] { return ParseDocument(text); }),
              typed_dump::TypedOutcome([&] { return reference::ReferenceParse(text); }));
  }
}

// Which texts the reader takes itself and which it leaves to the library's
// parser, to word the error: every text the library takes is the reader's
// (a byte order mark, -0, a NUL after the value, where the library's lexer
// ends the input, 512 levels), every error is declined (a number past the
// largest double, a plus sign, 513 levels).
// The out-of-memory tests and the fuzzer rely on this split.
TEST(DocumentParser, TheReaderTakesWhatTheLibraryTakesAndDeclinesTheRest) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    bool takes;
  };
  const Case cases[] = {
      {"\xef\xbb\xbf{\"a\":[1]}", true},
      {"\xef\xbb\xbf 7", true},
      {"-0", true},
      {"[-0.0,-0]", true},
      {Repeat("[", MaxNestingDepth) + Repeat("]", MaxNestingDepth), true},
      {"{\"a\":1,\"a\":2}", true},
      {"\xef\xbb{}", false},
      {" \xef\xbb\xbf{}", false},
      {"[1]\0"s, true},
      {"\"a\" \0garbage"s, true},
      {"\0"s, false},
      {"[1,\0]"s, false},
      {"1e400", false},
      {"[-1e400]", false},
      {"[+1]", false},
      {Repeat("[", MaxNestingDepth + 1) + Repeat("]", MaxNestingDepth + 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    OwnedTree read;
    EXPECT_EQ(TryReadTree(c.text, read.value), c.takes);
    EXPECT_EQ(typed_dump::TypedOutcome([&] { return ParseDocument(c.text); }),
              typed_dump::TypedOutcome([&] { return reference::ReferenceParse(c.text); }));
  }
}

// Past 512 levels the library's parser stops at the 513th opening, before
// whatever error comes later; the text reader must not change which error
// a deep text gets.
TEST(DocumentParser, TextReaderKeepsTheNestingErrorAndItsOrder) {
  const std::string cases[] = {
      Repeat("[", MaxNestingDepth + 1) + Repeat("]", MaxNestingDepth + 1),
      Repeat("[", MaxNestingDepth + 1) + "x",
      Repeat("[", MaxNestingDepth) + "x" + Repeat("]", MaxNestingDepth),
      Repeat("{\"a\":", MaxNestingDepth) + "[]" + Repeat("}", MaxNestingDepth),
      Repeat("{\"a\":", MaxNestingDepth - 1) + "[]" + Repeat("}", MaxNestingDepth - 1),
      Repeat("[", 2000) + Repeat("]", 2000),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(text.size() - 20));
    EXPECT_EQ(typed_dump::TypedOutcome([&] { return ParseDocument(text); }),
              typed_dump::TypedOutcome([&] { return reference::ReferenceParse(text); }));
  }
}

// The text reader takes the sample files itself and gives the library's
// trees, the kind of every number included.
TEST(DocumentParser, TextReaderTakesTheSampleFiles) {
  for (const char* name : {"twitter.json", "citm_catalog.json", "canada.json"}) {
    SCOPED_TRACE(name);
    const std::string text = SampleFile(name);
    ASSERT_FALSE(text.empty());
    OwnedTree read;
    ASSERT_TRUE(TryReadTree(text, read.value));
    EXPECT_EQ(typed_dump::TypedDump(read.value), typed_dump::TypedDump(reference::ReferenceParse(text)));
  }
}

// An object of `size` distinct members k0, k1, ... with `extra` appended:
// the names a repeat needs to fall before or after the reader starts its
// name index.
std::string ObjectOf(std::size_t size, const std::string& extra) {
  std::string text = "{";
  for (std::size_t i = 0; i < size; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  return text + extra + "}";
}

// An object of `size` members whose names differ only in their middle
// (the same length, the same first and last eight bytes), with `extra`
// appended: names the reader's first filter cannot tell apart.
std::string AlikeObjectOf(std::size_t size, const std::string& extra) {
  std::string text = "{";
  for (std::size_t i = 0; i < size; ++i) {
    const std::string middle = std::to_string(10000 + i);
    text += "\"headpart" + middle + "tailpart\":" + std::to_string(i) + ",";
  }
  return text + extra + "}";
}

// A repeated name keeps its first place and takes its last value, in small
// objects and in large ones, found by a scan or through the name index that
// takes over when names alike at both ends have cost too many scans.
TEST(DocumentParser, TextReaderResolvesRepeatedNamesAsTheLibraryDoes) {
  const std::string cases[] = {
      AlikeObjectOf(8, "\"headpart10003tailpart\":\"again\""),
      AlikeObjectOf(300, "\"headpart10003tailpart\":\"again\",\"headpart10299tailpart\":[1],\"x\":1,\"x\":2"),
      ObjectOf(0, "\"a\":1,\"a\":2"),
      ObjectOf(14, "\"k0\":\"last\",\"k13\":[1]"),
      ObjectOf(15, "\"k3\":{\"x\":1}"),
      ObjectOf(15, "\"new\":1,\"k14\":null,\"new\":[2]"),
      ObjectOf(16, "\"k0\":true,\"k15\":{}"),
      ObjectOf(17, "\"k16\":\"x\",\"k16\":\"y\",\"k2\":2.5"),
      ObjectOf(40, "\"k39\":{\"k39\":1,\"k39\":2},\"k0\":[{\"a\":1,\"a\":2}]"),
      "{\"a\":{\"b\":[1,2]},\"a\":\"scalar\"}",
      "{\"a\":\"scalar\",\"a\":{\"b\":{\"c\":[]}}}",
      "{\"\":1,\"\\u0000\":2,\"\":3,\"\\u00e9\":4,\"\xc3\xa9\":5}",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(text.size() > 60 ? text.size() - 60 : 0));
    OwnedTree read;
    EXPECT_TRUE(TryReadTree(text, read.value));
    EXPECT_EQ(typed_dump::TypedOutcome([&] { return ParseDocument(text); }),
              typed_dump::TypedOutcome([&] { return reference::ReferenceParse(text); }));
  }
}

// Names whose unkeyed std::hash agrees in its low `bits` bits: the names a
// text could carry to flood an index over that hash.
std::vector<std::string> NamesSharingLowHashBits(std::size_t count, int bits) {
  std::vector<std::string> names;
  const std::size_t mask = (std::size_t{1} << bits) - 1;
  for (std::uint64_t i = 0; names.size() < count; ++i) {
    std::string name = "n" + std::to_string(i);
    if ((std::hash<std::string_view>{}(name)&mask) == 0) names.push_back(std::move(name));
  }
  return names;
}

TEST(DocumentParser, NamesSharingUnkeyedHashBitsParseAndSpreadUnderTheKeyedHash) {
  const std::vector<std::string> names = NamesSharingLowHashBits(3000, 10);
  std::string text = "{";
  for (std::size_t i = 0; i < names.size(); ++i) text += "\"" + names[i] + "\":" + std::to_string(i) + ",";
  text += "\"" + names[7] + "\":\"again\"}";  // a repeated name is found through the index
  const Json document = ParseDocument(text);
  ASSERT_EQ(document.size(), names.size());
  EXPECT_EQ(document[std::string_view(names[7])], "again");
  EXPECT_EQ(std::string_view(document.items().begin().key()), names[0]);
  EXPECT_EQ(typed_dump::TypedDump(document), typed_dump::TypedDump(reference::ReferenceParse(text)));

  // The same names land in nearly every one of 1,024 buckets of the keyed
  // hash (about 1,000 of them for 3,000 random names).
  std::set<std::uint64_t> buckets;
  for (const std::string& name : names) buckets.insert(KeyedHash(name) & 1023);
  EXPECT_GT(buckets.size(), 900u);
}

}  // namespace
