// The document parser must give exactly what the library's own parse gives:
// the same values, member order, duplicate handling, and error texts.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "document/json/DocumentParser.h"
#include "document/json/Limits.h"

using namespace quorvel;

namespace {

// Folds both results into one string, so a single comparison covers values and error texts alike.
// The dump runs inside the try as well, so an exception it throws is also reported as "error";
// exceptions not derived from Json::exception pass through.
std::string Outcome(const std::function<Json()>& parse) {
  try {
    return "ok " + parse().dump();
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
    // With duplicates and n = 40 the name is (i * 7) % 21, which cycles through 0, 7, 14: forty
    // members share three names, and the last values are k0:39, k7:37 and k14:38.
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

TEST(DocumentParser, MatchesTheLibraryOnTheSampleFiles) {
  for (const char* name : {"twitter.json", "citm_catalog.json", "canada.json"}) {
    std::ifstream in(std::string(QUORVEL_TEST_DATA "/json/") + name, std::ios::binary);
    // Stops here because an empty buffer would only make both parsers throw.
    ASSERT_TRUE(in) << "sample data missing from tests/data/json: " << name;
    std::stringstream buffer;
    buffer << in.rdbuf();
    SCOPED_TRACE(name);
    EXPECT_EQ(ParseDocument(buffer.str()), Json::parse(buffer.str()));
  }
}

TEST(DocumentParser, AcceptsNestingUpToTheLimitAndRejectsOneMore) {
  const std::string atLimit = Repeat("[", MaxNestingDepth) + Repeat("]", MaxNestingDepth);
  // Nested empty arrays dump without spaces, so equal length shows that no level was lost.
  EXPECT_EQ(ParseDocument(atLimit).dump().size(), atLimit.size());

  // The innermost 1 is a scalar and opens no level, so this text sits exactly at the limit.
  const std::string objects = Repeat("{\"a\":", MaxNestingDepth) + "1" + Repeat("}", MaxNestingDepth);
  EXPECT_NO_THROW(ParseDocument(objects));

  const std::string past = "[" + atLimit + "]";
  EXPECT_THROW(ParseDocument(past), NestingTooDeep);
  // Far beyond the limit, the refusal must still arrive as the same exception.
  const std::string huge = Repeat("[", 100000) + Repeat("]", 100000);
  EXPECT_THROW(ParseDocument(huge), NestingTooDeep);
}

}  // namespace
