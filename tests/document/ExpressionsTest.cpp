// The value expressions on one document, the member count, the current path
// text, the last error and the whole document as text.
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/document/QueryCase.h"

using namespace quorvel;

namespace quorvel::queries {
namespace {

using namespace std::string_literals;

// The order of the members matters: s is at 0, n at 1, f at 2 and l at 5, and there are six of
// them. The position, count and JSON text cases below depend on that.
const char* const Doc = R"({"a":{"s":"x","n":2,"f":2.5,"b":true,"o":{},"l":[1,2]}})";
const std::string Malformed =
    "Error: [json.exception.parse_error.107] parse error at byte 1: JSON pointer must be empty or "
    "begin with '/' - was: 'abc'";
// The report for /a/s/q: s holds a string, so the walk has nothing to step into for the token q.
const std::string IntoPrimitive = "Error: [json.exception.out_of_range.404] unresolved reference token 'q'";

// All rows of a table fail at the same source line, so the trace carries the row's index and ID to
// tell them apart.
void CheckAll(const std::vector<QueryCase>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i << ", ID " << cases[i].id);
    Check(cases[i]);
  }
}

// Each expression answers for one kind of member: 18 strings, 17 numbers, 19 booleans, 15 objects
// and 16 arrays. A member of another kind, or none, gives the empty text or zero without a report.
// Reading can still create: the walk to /x/y leaves {"y":null} under x.
TEST(Expressions, MemberValues) {
  // The large numbers show the narrowing to float. 16777217 is 2^24 + 1, one more than a float's
  // 24-bit significand can hold, and comes back as 16777216; 2^64 - 1 rounds up to 2^64; 1e300 is
  // beyond the float range and becomes infinity.
  const std::vector<QueryCase> cases = {
      {Doc, "", 18, {"/a", "s"}, "x"s, {}, nullptr},
      {Doc, "", 18, {"/a", "n"}, ""s, {}, nullptr},
      {Doc, "", 18, {"/a", "zz"}, ""s, {}, nullptr},
      {Doc, "", 18, {"/x/y", "k"}, ""s, {}, R"({"a":{"s":"x","n":2,"f":2.5,"b":true,"o":{},"l":[1,2]},"x":{"y":null}})"},
      {Doc, "", 18, {"abc", "s"}, ""s, {Malformed}, nullptr},
      {Doc, "", 17, {"/a", "n"}, 2.0f, {}, nullptr},
      {Doc, "", 17, {"/a", "f"}, 2.5f, {}, nullptr},
      {Doc, "", 17, {"/a", "b"}, 0.0f, {}, nullptr},
      {Doc, "", 17, {"/a", "s"}, 0.0f, {}, nullptr},
      {Doc, "", 17, {"/a/s/q", "k"}, 0.0f, {IntoPrimitive}, nullptr},
      {R"({"big":16777217,"u":18446744073709551615,"d":1e300})", "", 17, {"", "big"}, 16777216.0f, {}, nullptr},
      {R"({"big":16777217,"u":18446744073709551615,"d":1e300})", "", 17, {"", "u"}, 18446744073709551616.0f, {}, nullptr},
      {R"({"big":16777217,"u":18446744073709551615,"d":1e300})", "", 17, {"", "d"}, HUGE_VALF, {}, nullptr},
      {Doc, "", 19, {"/a", "b"}, 1, {}, nullptr},
      {Doc, "", 19, {"/a", "n"}, 0, {}, nullptr},
      {R"({"b":false})", "", 19, {"", "b"}, 0, {}, nullptr},
      {Doc, "", 19, {"abc", "b"}, 0, {Malformed}, nullptr},
      // Objects and arrays come back as compact JSON text, members in stored order.
      {Doc, "", 15, {"/a", "o"}, "{}"s, {}, nullptr},
      {Doc, "", 15, {"", "a"}, R"({"s":"x","n":2,"f":2.5,"b":true,"o":{},"l":[1,2]})"s, {}, nullptr},
      {Doc, "", 15, {"/a", "l"}, ""s, {}, nullptr},
      {Doc, "", 15, {"/a", "zz"}, ""s, {}, nullptr},
      {Doc, "", 16, {"/a", "l"}, "[1,2]"s, {}, nullptr},
      {R"({"l":[{"z":"\u00e9\n"},null]})", "", 16, {"", "l"}, "[{\"z\":\"\xc3\xa9\\n\"},null]"s, {}, nullptr},
      {Doc, "", 16, {"/a", "o"}, ""s, {}, nullptr},
      {Doc, "", 16, {"abc", "l"}, ""s, {Malformed}, nullptr},
  };
  // Without the fixed count, a row lost in an edit would narrow the test unnoticed.
  ASSERT_EQ(cases.size(), 25u);
  CheckAll(cases);
}

TEST(Expressions, PositionAndKindName) {
  // For 22 the answer 0 is ambiguous: it is the position of s and also the failure value, so only
  // the report tells them apart. An array element has no position, and a malformed path is
  // reported twice, first for the path and then for the index. 23 calls integers and floats alike
  // "number", and keeps a stored null ("null") apart from a missing member ("Undefined").
  const std::vector<QueryCase> cases = {
      {Doc, "", 22, {"/a", "f"}, 2, {}, nullptr},
      {Doc, "", 22, {"/a", "s"}, 0, {}, nullptr},
      {Doc, "", 22, {"/a", "l"}, 5, {}, nullptr},
      {Doc, "", 22, {"/a", "zz"}, 0, {"Error GetIndex"}, nullptr},
      {Doc, "", 22, {"/a/l", "0"}, 0, {"Error GetIndex"}, nullptr},
      {Doc, "", 22, {"abc", "s"}, 0, {Malformed, "Error GetIndex"}, nullptr},
      {Doc, "", 23, {"/a", "l"}, "array"s, {}, nullptr},
      {Doc, "", 23, {"/a", "n"}, "number"s, {}, nullptr},
      {Doc, "", 23, {"/a", "f"}, "number"s, {}, nullptr},
      {Doc, "", 23, {"/a", "s"}, "string"s, {}, nullptr},
      {Doc, "", 23, {"/a", "b"}, "boolean"s, {}, nullptr},
      {Doc, "", 23, {"/a", "o"}, "object"s, {}, nullptr},
      {R"({"z":null})", "", 23, {"", "z"}, "null"s, {}, nullptr},
      {Doc, "", 23, {"/a", "zz"}, "Undefined"s, {}, nullptr},
      {Doc, "", 23, {"abc", "s"}, "Undefined"s, {Malformed}, nullptr},
  };
  ASSERT_EQ(cases.size(), 15u);
  CheckAll(cases);
}

// The member count never adds anything, whatever the path names.
TEST(Expressions, MemberCountNeverCreates) {
  // Objects and arrays count their elements, a scalar counts as 1 and null as 0. A path that leads
  // nowhere gives 0 silently, and so do index 2 of a two-element array, "-" and "01". Only a
  // malformed path and an empty token inside an array are reported.
  const std::vector<QueryCase> cases = {
      {Doc, "", 24, {"/a"}, 6, {}, nullptr},
      {Doc, "", 24, {"/a/s"}, 1, {}, nullptr},
      {Doc, "", 24, {"/a/o"}, 0, {}, nullptr},
      {Doc, "", 24, {"/a/l"}, 2, {}, nullptr},
      {Doc, "", 24, {"/a/l/1"}, 1, {}, nullptr},
      {Doc, "", 24, {""}, 1, {}, nullptr},
      {"null", "", 24, {""}, 0, {}, nullptr},
      {R"({"z":null})", "", 24, {"/z"}, 0, {}, nullptr},
      {Doc, "", 24, {"/nope"}, 0, {}, nullptr},
      {Doc, "", 24, {"/nope/deeper/2"}, 0, {}, nullptr},
      {Doc, "", 24, {"/a/l/2"}, 0, {}, nullptr},
      {Doc, "", 24, {"/a/l/-"}, 0, {}, nullptr},
      {Doc, "", 24, {"/a/l/01"}, 0, {}, nullptr},
      {Doc, "", 24, {"/a/s/q"}, 0, {}, nullptr},
      {Doc, "", 24, {"abc"}, 0, {Malformed}, nullptr},
      {Doc, "", 24, {"/a/l/"}, 0, {"Error: [json.exception.out_of_range.404] unresolved reference token ''"}, nullptr},
      {Doc, "/a", 13, {}, 6, {}, nullptr},
      {Doc, "/nope", 13, {}, 0, {}, nullptr},
  };
  ASSERT_EQ(cases.size(), 18u);
  CheckAll(cases);
}

// `count` spaces.
std::string Indented(std::size_t count) { return std::string(count, ' '); }

// A negative indent gives compact text, 0 gives line breaks without leading spaces, and a positive
// one that many spaces per level. Empty containers stay on one line at any indent.
TEST(Expressions, WholeDocumentText) {
  const char* doc = R"({"b":1,"a":[true,{}],"c":"\u00e9","d":2.5})";
  // The three inner lines are indented by one, two and one steps, so an indent of 300 adds 1200
  // spaces. INT_MAX would need 14 + 4 * 2147483647 = 8589934602 bytes, which is over the bound and
  // gives the empty text with a report. The sum is done in 64 bits because it overflows an int.
  const char* small = R"({"a":[1]})";  // pretty, 14 bytes and 4 steps of indentation
  const std::vector<QueryCase> cases = {
      {doc, "", 34, {-1}, "{\"b\":1,\"a\":[true,{}],\"c\":\"\xc3\xa9\",\"d\":2.5}"s, {}, nullptr},
      {doc, "", 34, {INT_MIN}, "{\"b\":1,\"a\":[true,{}],\"c\":\"\xc3\xa9\",\"d\":2.5}"s, {}, nullptr},
      {doc, "", 34, {0}, "{\n\"b\": 1,\n\"a\": [\ntrue,\n{}\n],\n\"c\": \"\xc3\xa9\",\n\"d\": 2.5\n}"s, {}, nullptr},
      {doc, "", 34, {2},
       "{\n  \"b\": 1,\n  \"a\": [\n    true,\n    {}\n  ],\n  \"c\": \"\xc3\xa9\",\n  \"d\": 2.5\n}"s, {}, nullptr},
      {"[]", "", 34, {4}, "[]"s, {}, nullptr},
      {"null", "", 34, {-1}, "null"s, {}, nullptr},
      // The whole document, not the node at the current path.
      {doc, "/a", 34, {-1}, "{\"b\":1,\"a\":[true,{}],\"c\":\"\xc3\xa9\",\"d\":2.5}"s, {}, nullptr},
      // Any indent is taken; only the text's length is bounded. Past 1024,
      // where the library's own dump can no longer indent, as well.
      {doc, "", 34, {256}, std::string(Json::parse(doc).dump(256)), {}, nullptr},
      {small, "", 34, {300}, "{\n" + Indented(300) + "\"a\": [\n" + Indented(600) + "1\n" + Indented(300) + "]\n}", {},
       nullptr},
      {small, "", 34, {5000}, "{\n" + Indented(5000) + "\"a\": [\n" + Indented(10000) + "1\n" + Indented(5000) + "]\n}",
       {}, nullptr},
      {small, "", 34, {INT_MAX}, ""s,
       {"Error: the JSON text would take up to " + std::to_string(14 + 4 * std::uint64_t{INT_MAX}) +
        " bytes; the most is 67108864"},
       nullptr},
  };
  ASSERT_EQ(cases.size(), 11u);
  CheckAll(cases);
}

TEST(Expressions, CurrentPathText) {
  // The text keeps its escapes, ~1 for a slash and ~0 for a tilde, and a trailing slash stays
  // because it names an empty last token. None of these paths exists in the document, and asking
  // does not create them.
  const std::vector<QueryCase> cases = {
      {"{}", "", 14, {}, ""s, {}, nullptr},
      {"{}", "/a~1b", 14, {}, "/a~1b"s, {}, nullptr},
      {"{}", "/a~1b/m~0n/0/", 14, {}, "/a~1b/m~0n/0/"s, {}, nullptr},
  };
  ASSERT_EQ(cases.size(), 3u);
  CheckAll(cases);
}

TEST(Expressions, LastErrorOutlivesLaterSuccesses) {
  HeadlessObject object;
  Load(object, Doc);
  // Expression 0 reads the last error, which is empty after loading. The failed position query
  // sets it, and neither the successful queries after it nor reading it clears it.
  EXPECT_EQ(Ask(object, 0, {}, ""s), Answer(""s));
  EXPECT_EQ(Ask(object, 22, {"/a", "zz"}, 0), Answer(0));
  EXPECT_EQ(Ask(object, 18, {"/a", "s"}, ""s), Answer("x"s));
  EXPECT_TRUE(std::get<bool>(Ask(object, 29, {"/a", "s"}, false)));
  EXPECT_EQ(Ask(object, 0, {}, ""s), Answer("Error GetIndex"s));
  EXPECT_EQ(Ask(object, 0, {}, ""s), Answer("Error GetIndex"s));
}

TEST(Expressions, StringWithNulComesBackCut) {
  HeadlessObject object;
  Load(object, R"({"z":"ab\u0000cd"})");
  // The document holds all five characters, a, b, NUL, c and d, so the parser is not what shortens
  // the string. Only the text handed back ends at the NUL, and nothing is raised about it.
  EXPECT_EQ(object.ext.document["z"].get<std::string>().size(), 5u);
  EXPECT_EQ(Ask(object, 18, {"", "z"}, ""s), Answer("ab"s));
  EXPECT_TRUE(object.raised.empty());
}

}  // namespace
}  // namespace quorvel::queries
