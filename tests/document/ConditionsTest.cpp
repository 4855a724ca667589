// The value conditions (30-34), the current-path test (58) and the
// current-path forms' use of the current path.
#include <gtest/gtest.h>

#include "tests/document/QueryCase.h"

using namespace quorvel;

namespace quorvel::queries {
namespace {

// A failed assertion inside Check returns from Check alone, so the loop still goes on to the later
// rows. The trace counts rows from 0.
void CheckAll(const std::vector<QueryCase>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i << ", ID " << cases[i].id << " on " << cases[i].document);
    Check(cases[i]);
  }
}

// ID 33 holds for the boolean true and nothing else, and 34 is its plain negation, so a number or
// a missing key makes 34 true. The third argument of 31 names the wanted value the other way round
// from C: 0 asks for true and 1 for false, while 2 and -1 match neither.
TEST(Conditions, TruthAndBooleanMatch) {
  // The last column is the document afterwards where the call changes it, and nullptr elsewhere.
  // In the final row the path /x/y is created with null at its end, but the key k is not added.
  const std::vector<QueryCase> cases = {
      {R"({"flag":true})", "", 33, {"", "flag"}, true, {}, nullptr},
      {R"({"flag":true})", "", 34, {"", "flag"}, false, {}, nullptr},
      {R"({"flag":true})", "", 31, {"", "flag", 0}, true, {}, nullptr},
      {R"({"flag":true})", "", 31, {"", "flag", 1}, false, {}, nullptr},
      {R"({"flag":true})", "", 31, {"", "flag", 2}, false, {}, nullptr},
      {R"({"flag":true})", "", 31, {"", "flag", -1}, false, {}, nullptr},
      {R"({"flag":false})", "", 33, {"", "flag"}, false, {}, nullptr},
      {R"({"flag":false})", "", 34, {"", "flag"}, true, {}, nullptr},
      {R"({"flag":false})", "", 31, {"", "flag", 1}, true, {}, nullptr},
      {R"({"flag":false})", "", 31, {"", "flag", 0}, false, {}, nullptr},
      // A number is not a boolean, even 1.
      {R"({"flag":1})", "", 33, {"", "flag"}, false, {}, nullptr},
      {R"({"flag":1})", "", 34, {"", "flag"}, true, {}, nullptr},
      {R"({"flag":1})", "", 31, {"", "flag", 0}, false, {}, nullptr},
      {R"({"flag":"true"})", "", 33, {"", "flag"}, false, {}, nullptr},
      // Missing: 33 and 34 never report, 31 goes through the type test and does.
      {"{}", "", 33, {"", "zz"}, false, {}, nullptr},
      {"{}", "", 34, {"", "zz"}, true, {}, nullptr},
      {"{}", "", 31, {"", "zz", 0}, false, {UnableToVerify}, nullptr},
      // A malformed path: HasKey's report, and 34 still answers true.
      {"{}", "", 34, {"abc", "k"}, true,
       {"Error: [json.exception.parse_error.107] parse error at byte 1: JSON pointer must be empty or "
        "begin with '/' - was: 'abc'"},
       nullptr},
      {"{}", "", 34, {"/x/y", "k"}, true, {}, R"({"x":{"y":null}})"},
  };
  // A wrong count ends the test before a single row runs, so change the number together with the
  // table.
  ASSERT_EQ(cases.size(), 19u);
  CheckAll(cases);
}

TEST(Conditions, StringEqualsIsByteForByte) {
  const std::vector<QueryCase> cases = {
      {R"({"name":"Bob"})", "", 32, {"", "name", "Bob"}, true, {}, nullptr},
      {R"({"name":"Bob"})", "", 32, {"", "name", "bob"}, false, {}, nullptr},
      {R"({"name":"Bob"})", "", 32, {"", "name", "Bob "}, false, {}, nullptr},
      {R"({"name":"Bob"})", "", 32, {"", "name", ""}, false, {}, nullptr},
      {R"({"name":""})", "", 32, {"", "name", ""}, true, {}, nullptr},
      {R"({"name":"Bob\u0000x"})", "", 32, {"", "name", "Bob"}, false, {}, nullptr},
      {R"({"name":"\u00e9"})", "", 32, {"", "name", "\xc3\xa9"}, true, {}, nullptr},
      {R"({"name":"e\u0301"})", "", 32, {"", "name", "\xc3\xa9"}, false, {}, nullptr},
      {R"({"name":1})", "", 32, {"", "name", "1"}, false, {}, nullptr},
      {"{}", "", 32, {"", "zz", "x"}, false, {UnableToVerify}, nullptr},
      {R"({"name":"Bob"})", "", 53, {"", "name"}, true, {}, nullptr},
  };
  ASSERT_EQ(cases.size(), 11u);
  CheckAll(cases);
}

// The empty string, 0 and false are values, not empty containers, so they answer false. A missing
// key answers false too, and without a report.
TEST(Conditions, EmptyMeansNullOrNoElements) {
  // In l0 the single element is 0, which still makes the array non-empty.
  const char* doc = R"({"n":null,"o":{},"l":[],"s":"","z":0,"f":false,"l0":[0],"o1":{"a":1}})";
  const std::vector<QueryCase> cases = {
      {doc, "", 30, {"", "n"}, true, {}, nullptr},   {doc, "", 30, {"", "o"}, true, {}, nullptr},
      {doc, "", 30, {"", "l"}, true, {}, nullptr},   {doc, "", 30, {"", "s"}, false, {}, nullptr},
      {doc, "", 30, {"", "z"}, false, {}, nullptr},  {doc, "", 30, {"", "f"}, false, {}, nullptr},
      {doc, "", 30, {"", "l0"}, false, {}, nullptr}, {doc, "", 30, {"", "o1"}, false, {}, nullptr},
      {doc, "", 30, {"", "zz"}, false, {}, nullptr},
  };
  ASSERT_EQ(cases.size(), 9u);
  CheckAll(cases);
}

// ID 58 appends the key to the path and wants exactly the current path: "/a" with "b" matches
// /a/b, while "" with "a" is just a prefix of it. The root cannot match, because the key always
// adds one token.
TEST(Conditions, CurrentPathIsPathFollowedByKey) {
  // The names x/y and m~n contain both characters that pointer text must escape, as ~1 and ~0.
  const char* doc = R"({"a":{"b":{}},"x/y":{"m~n":1}})";
  const std::vector<QueryCase> cases = {
      {doc, "/a/b", 58, {"/a", "b"}, true, {}, nullptr},
      {doc, "/a/b", 58, {"", "a"}, false, {}, nullptr},
      {doc, "/a/b", 58, {"/a", "c"}, false, {}, nullptr},
      {doc, "/a", 58, {"", "a"}, true, {}, nullptr},
      {doc, "", 58, {"", "a"}, false, {}, nullptr},
      // The key is one token taken as it is; the path is escaped pointer text.
      {doc, "/x~1y/m~0n", 58, {"/x~1y", "m~n"}, true, {}, nullptr},
      {doc, "/x~1y/m~0n", 58, {"", "x/y"}, false, {}, nullptr},
      // Missing path parts are created by the lookup; a malformed path is reported.
      {doc, "/a/b", 58, {"/q", "b"}, false, {}, R"({"a":{"b":{}},"x/y":{"m~n":1},"q":null})"},
      {doc, "/a/b", 58, {"a", "b"}, false,
       {"Error: [json.exception.parse_error.107] parse error at byte 1: JSON pointer must be empty or "
        "begin with '/' - was: 'a'"},
       nullptr},
  };
  ASSERT_EQ(cases.size(), 9u);
  CheckAll(cases);
}

// These IDs take no path argument, so the same key can succeed at /a and fail at the root. There
// 25 reports the missing key, while 1 at /gone answers false silently but leaves a null member
// behind.
TEST(Conditions, CurrentPathFormsUseTheCurrentPath) {
  const std::vector<QueryCase> cases = {
      {R"({"a":{"k":"v"}})", "/a", 25, {"k"}, true, {}, nullptr},
      {R"({"a":{"k":"v"}})", "/a", 1, {"k"}, true, {}, nullptr},
      {R"({"a":{"k":"v"}})", "/a", 4, {"k", "v"}, true, {}, nullptr},
      {R"({"a":{"k":"v"}})", "", 25, {"k"}, false, {UnableToVerify}, nullptr},
      {R"({"a/b":{"k":true}})", "/a~1b", 5, {"k"}, true, {}, nullptr},
      // A current path that no longer exists is created by the walk, like any path.
      {R"({})", "/gone", 1, {"k"}, false, {}, R"({"gone":null})"},
  };
  ASSERT_EQ(cases.size(), 6u);
  CheckAll(cases);
}

}  // namespace
}  // namespace quorvel::queries
