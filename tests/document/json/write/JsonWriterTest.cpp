// Our writer gives the library's dump byte for byte (strings as UTF-8,
// strict errors), and leaves to the library exactly the values the library
// refuses, so the error stays the library's own.
#include <dirent.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/Json.h"
#include "document/json/write/JsonText.h"
#include "document/json/write/JsonWriter.h"

using namespace quorvel;

namespace {

constexpr int Indents[] = {-1, -2, 0, 1, 2, 4, 13, 256};

// Our text for `value`, or "(left to the library)".
std::string Ours(const Json& value, int indent, std::size_t expectedSize) {
  std::string text = "stale";
  return WriteJson(value, indent, expectedSize, text) == WriteOutcome::Written ? text : "(left to the library)";
}

std::string Library(const Json& value, int indent) { return std::string(value.dump(indent, ' ', false, Json::error_handler_t::strict)); }

// The same text from an exact expectation (the measured size), one far too
// short (the buffer grows) and none.
void ExpectLibrarysText(const Json& value, int indent) {
  const std::string expected = Library(value, indent);
  const auto exact = static_cast<std::size_t>(WrittenSize(value, indent));
  for (const std::size_t expectedSize : {exact, exact / 4, std::size_t{0}}) {
    EXPECT_EQ(Ours(value, indent, expectedSize), expected) << "expected size " << expectedSize;
  }
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(JsonWriter, WritesTheLibrarysText) {
  const std::string everyControl = [] {
    std::string s;
    for (int c = 0; c < 0x20; ++c) s.push_back(static_cast<char>(c));
    return s + "\x7f";
  }();
  const std::vector<Json> values = {
      Json::parse("{}"),
      Json::parse("[]"),
      Json::parse("null"),
      Json::parse("true"),
      Json::parse(R"({"a":{},"b":[],"c":[{}],"d":[[]],"e":{"f":{"g":[1,[2,[3,{}]]]}}})"),
      Json::parse(R"([[[[[{"deep":[1,[2,[3]]]}]]]]])"),
      Json::parse(R"({"":[""],"q\"b\\s/":"\b\t\n\f\r x"})"),
      Json(everyControl),
      Json::object({{everyControl, everyControl}}),
      // Plain runs are copied a word at a time: escapes and multi-byte
      // characters at every position of a word, across words and in the tail.
      Json::array({"abcdefgh\"ijklmnop\x01rstuvwx\xc3\xa9yz012345\\", std::string(64, '\\'), std::string(17, '\0'),
                   "1234567\"", "12345678\"", "123456789\"", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9x",
                   "\xe2\x82\xac\xf0\x9f\x98\x80ok\t", "1234567\xf0\x9f\x98\x80", std::string(1000, 'x') + "\n"}),
      // Every length of UTF-8 sequence, at the edges of what is well formed.
      Json::array({"\xc2\x80\xdf\xbf", "\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf",
                   "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", "\xf3\xbf\xbf\xbf"}),
      Json::parse(R"([0,-1,9,10,99,100,-10,4294967295,4294967296,-4294967296])"),
      Json::array({std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                   std::numeric_limits<std::uint64_t>::max(), std::uint64_t{0}, std::int64_t{0}}),
      Json::array({-0.0, 0.0, 1e308, -1.7976931348623157e308, 5e-324, 2.2250738585072014e-308, 1.0, -2.0, 1e15,
                   1e16, 123456789012345.0, 1234567890123456.0, 1e-4, 1e-5, 0.001, 1.5e300, 1e21, 1e22, 0.1, 1e100,
                   3.14159, 100.5, -0.000123}),
      Json::array({std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}),
  };
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (const int indent : Indents) {
      SCOPED_TRACE("value " + std::to_string(i) + ", indent " + std::to_string(indent));
      ExpectLibrarysText(values[i], indent);
    }
  }
}

// Doubles over the whole range of bit patterns and of decimal forms.
TEST(JsonWriter, WritesEveryDoubleAsTheLibraryDoes) {
  std::mt19937_64 random(20240611);
  Json values = Json::array();
  for (int i = 0; i < 200000; ++i) {
    values.push_back(FromBits(random()));
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 80));
    values.push_back(static_cast<double>(random() % 100000000) / 1000.0);
  }
  for (std::uint64_t bits = 0; bits < 64; ++bits) {
    values.push_back(FromBits(bits));
    values.push_back(FromBits(0x7fefffffffffffffu - bits));
    values.push_back(FromBits(0x0010000000000000u + bits));
  }
  EXPECT_EQ(Ours(values, -1, 0), Library(values, -1));
}

TEST(JsonWriter, LeavesToTheLibraryWhatItRefuses) {
  const std::vector<std::string> invalid = {
      "\x80",              // a continuation byte alone
      "ab\xbf",            // another, after plain text
      "\xc0\xaf",          // overlong two-byte form
      "\xc1\xbf",          //
      "\xe0\x80\xaf",      // overlong three-byte form
      "\xe0\x9f\xbf",      //
      "\xf0\x80\x80\xaf",  // overlong four-byte form
      "\xf0\x8f\xbf\xbf",  //
      "\xed\xa0\x80",      // a surrogate
      "\xed\xbf\xbf",      //
      "\xf4\x90\x80\x80",  // past U+10FFFF
      "\xf5\x80\x80\x80",  // bytes that never start a sequence
      "\xf8\x88\x80\x80\x80",
      "\xfe",
      "\xff",
      "\xc3",              // cut short at the end
      "\xe2\x82",          //
      "\xf0\x9f\x98",      //
      "\xc3x",             // cut short by a plain byte
      "\xe2\x82x",         //
      "\xf0\x9f\x98x",     //
      "\xe2\xc3\xa9",      // cut short by another sequence
      "0123456789\xff",    // after a word of plain text
  };
  for (const std::string& bytes : invalid) {
    for (const Json& value : {Json(bytes), Json::array({"ok", bytes}), Json::object({{bytes, 1}})}) {
      SCOPED_TRACE(value.dump(-1, ' ', false, Json::error_handler_t::replace));
      EXPECT_THROW(Library(value, -1), Json::type_error);
      EXPECT_EQ(Ours(value, -1, 0), "(left to the library)");
      EXPECT_EQ(Ours(value, 2, 0), "(left to the library)");
    }
  }
  // The library writes these; ours leaves them to it.
  for (const Json& value : {Json::binary({1, 2}), Json::array({Json::binary({}, 7)}), Json(Json::value_t::discarded)}) {
    EXPECT_EQ(Ours(value, -1, 0), "(left to the library)");
  }
}

TEST(JsonWriter, WritesTheSampleFilesAsTheLibraryDoes) {
  for (const char* name : {"twitter.json", "citm_catalog.json", "canada.json"}) {
    SCOPED_TRACE(name);
    const std::string text = FileText(std::string(QUORVEL_TEST_DATA "/json/") + name);
    ASSERT_FALSE(text.empty()) << "sample data missing from tests/data/json";
    const Json document = Json::parse(text);
    for (const int indent : {-1, 2, 4}) ExpectLibrarysText(document, indent);
  }
}

TEST(JsonWriter, WritesTheTestSuitesDocumentsAsTheLibraryDoes) {
  const std::string dir = QUORVEL_TEST_DATA "/JSONTestSuite/test_parsing";
  DIR* d = opendir(dir.c_str());
  ASSERT_NE(d, nullptr) << dir;
  int written = 0;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
    const Json document = Json::parse(FileText(dir + "/" + name), nullptr, false);
    if (document.is_discarded()) continue;
    SCOPED_TRACE(name);
    for (const int indent : {-1, 3}) ExpectLibrarysText(document, indent);
    ++written;
  }
  closedir(d);
  EXPECT_GT(written, 100);
}

}  // namespace
