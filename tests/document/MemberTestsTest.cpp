// Member lookup (condition 29) and the type tests (conditions 41-56) on
// their shared creating path walk.
#include <gtest/gtest.h>

#include "tests/document/QueryCase.h"

using namespace quorvel;

namespace quorvel::queries {
namespace {

// The library quotes the offending path in its message, so this text fits only rows whose path is
// "abc".
const std::string PointerMustBeginWithSlash =
    "Error: [json.exception.parse_error.107] parse error at byte 1: JSON pointer must be empty or "
    "begin with '/' - was: 'abc'";

TEST(MemberTests, LookupWalksAndCompares) {
  // What a token means depends on the value it meets. In {} the token 0 is a key and gives
  // {"0":null}, while on a null it makes an array, [null]. Index 2 on [1] fills up to length three
  // with nulls. A row has a document text as its last field where the walk adds something. Paths
  // use pointer escapes, so /a~1b reaches the member a/b, but the key c~d is passed as it is.
  const std::vector<QueryCase> cases = {
      // The walk creates what is missing and keeps it, also when the answer is false.
      {"{}", "", 29, {"/a/b", "k"}, false, {}, R"({"a":{"b":null}})"},
      {"{}", "", 29, {"/0", "k"}, false, {}, R"({"0":null})"},
      {R"({"a":null})", "", 29, {"/a/0", "k"}, false, {}, R"({"a":[null]})"},
      {R"({"a":[1]})", "", 29, {"/a/2", "k"}, false, {}, R"({"a":[1,null,null]})"},
      // A walk into a primitive or a malformed path: the library's message, once.
      {R"({"a":5})", "", 29, {"/a/b", "k"}, false,
       {"Error: [json.exception.out_of_range.404] unresolved reference token 'b'"}, nullptr},
      {"{}", "", 29, {"abc", "k"}, false, {PointerMustBeginWithSlash}, nullptr},
      {"{}", "", 29, {"/~2", "k"}, false,
       {"Error: [json.exception.parse_error.108] parse error: escape character '~' must be followed "
        "with '0' or '1'"},
       nullptr},
      {R"({"a":[1]})", "", 29, {"/a/01", "k"}, false,
       {"Error: [json.exception.parse_error.106] parse error: array index '01' must not begin with '0'"},
       nullptr},
      // Keys are plain names compared byte for byte; arrays have no members.
      {R"({"k":1})", "", 29, {"", "k"}, true, {}, nullptr},
      {R"({"k":1})", "", 29, {"", "K"}, false, {}, nullptr},
      {R"({"k":1})", "", 29, {"", "k "}, false, {}, nullptr},
      {R"({"a/b":1})", "", 29, {"", "a/b"}, true, {}, nullptr},
      {R"({"a/b":{"c~d":1}})", "", 29, {"/a~1b", "c~d"}, true, {}, nullptr},
      {R"({"":1})", "", 29, {"", ""}, true, {}, nullptr},
      {R"({"k":[1,2]})", "", 29, {"/k", "0"}, false, {}, nullptr},
      {R"({"s":"text"})", "", 29, {"/s", "t"}, false, {}, nullptr},
  };
  ASSERT_EQ(cases.size(), 16u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The ID is 29 in every row, so the path tells the rows apart. The first argument must be
    // text, or std::get throws.
    SCOPED_TRACE(testing::Message() << "case " << i << ", path " << std::get<std::string>(cases[i].args[0]));
    Check(cases[i]);
  }
}

TEST(MemberTests, TypeTestsFollowTheStoredKind) {
  // ID -> test code: 41:0 42:1 43:2 49:3 50:4 52:5 51:6 53:7 54:8 55:9 56:10
  const std::vector<QueryCase> cases = {
      {R"({"k":1})", "", 49, {"", "k"}, true, {}, nullptr},
      {R"({"k":1})", "", 50, {"", "k"}, true, {}, nullptr},
      {R"({"k":1})", "", 41, {"", "k"}, false, {}, nullptr},
      {R"({"k":1})", "", 42, {"", "k"}, false, {}, nullptr},
      {R"({"k":1})", "", 52, {"", "k"}, false, {}, nullptr},
      {R"({"k":1})", "", 51, {"", "k"}, false, {}, nullptr},
      {R"({"k":18446744073709551615})", "", 50, {"", "k"}, true, {}, nullptr},
      {R"({"k":1.0})", "", 49, {"", "k"}, true, {}, nullptr},
      {R"({"k":1.0})", "", 52, {"", "k"}, true, {}, nullptr},
      {R"({"k":1.0})", "", 51, {"", "k"}, true, {}, nullptr},
      {R"({"k":1.0})", "", 50, {"", "k"}, false, {}, nullptr},
      {R"({"k":[]})", "", 41, {"", "k"}, true, {}, nullptr},
      {R"({"k":[]})", "", 43, {"", "k"}, true, {}, nullptr},
      {R"({"k":[]})", "", 42, {"", "k"}, false, {}, nullptr},
      {R"({"k":{}})", "", 41, {"", "k"}, true, {}, nullptr},
      {R"({"k":{}})", "", 42, {"", "k"}, true, {}, nullptr},
      {R"({"k":{}})", "", 43, {"", "k"}, false, {}, nullptr},
      {R"({"k":"1"})", "", 53, {"", "k"}, true, {}, nullptr},
      {R"({"k":"1"})", "", 49, {"", "k"}, false, {}, nullptr},
      {R"({"k":false})", "", 54, {"", "k"}, true, {}, nullptr},
      {R"({"k":false})", "", 49, {"", "k"}, false, {}, nullptr},
      {R"({"k":null})", "", 55, {"", "k"}, true, {}, nullptr},
      {R"({"k":null})", "", 41, {"", "k"}, false, {}, nullptr},
      {R"({"k":null})", "", 56, {"", "k"}, false, {}, nullptr},
      // A missing member is reported; a malformed path is reported twice.
      {"{}", "", 53, {"", "k"}, false, {UnableToVerify}, nullptr},
      {R"({"a":{"b":null}})", "", 53, {"/a/b", "k"}, false, {UnableToVerify}, nullptr},
      {"{}", "", 53, {"/x", "k"}, false, {UnableToVerify}, R"({"x":null})"},
      {R"({"k":[1]})", "", 49, {"/k", "0"}, false, {UnableToVerify}, nullptr},
      {"{}", "", 53, {"abc", "k"}, false, {PointerMustBeginWithSlash, UnableToVerify}, nullptr},
  };
  ASSERT_EQ(cases.size(), 29u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i << ", ID " << cases[i].id << " on " << cases[i].document);
    Check(cases[i]);
  }
}

// No ID uses the binary test (code 10) on values that parsing can make, and
// none a code past it; the member itself is asked here.
TEST(MemberTests, BinaryAndUnknownCodes) {
  HeadlessObject object;
  // JSON text has no binary kind, so the value is put straight into the document instead of being
  // loaded.
  object.ext.document["bin"] = Json::binary({1, 2, 3});
  object.ext.document["n"] = 1;
  EXPECT_TRUE(object.ext.CheckMemberType(MemberTest::Binary, "", "bin"));
  EXPECT_FALSE(object.ext.CheckMemberType(MemberTest::ObjectOrArray, "", "bin"));
  EXPECT_TRUE(std::get<bool>(Ask(object, 56, {"", "bin"}, false)));
  // 11 is the first code after the last one in use and 200 lies far beyond it. Both members exist,
  // so the false comes from the code and not from a failed lookup.
  EXPECT_FALSE(object.ext.CheckMemberType(static_cast<MemberTest>(11), "", "n"));
  EXPECT_FALSE(object.ext.CheckMemberType(static_cast<MemberTest>(200), "", "bin"));
  // This covers all five calls above: an unknown code or a kind that does not match is a plain
  // false, not an error.
  EXPECT_TRUE(object.raised.empty());
}

}  // namespace
}  // namespace quorvel::queries
