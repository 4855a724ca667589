// Removing members (18, 42) and copying them (19, 43).
#include <gtest/gtest.h>

#include "tests/document/ActionCase.h"

using namespace quorvel;

namespace quorvel::actions_test {
namespace {

TEST(DeleteCopyActions, Table) {
  const std::vector<ActionCase> cases = {
      {R"({"a":1,"b":2,"c":3})", "", 42, {"", "b"}, R"({"a":1,"c":3})", "", {}, ""},
      {R"({"a":1,"b":2,"c":3})", "", 42, {"", "z"}, R"({"a":1,"b":2,"c":3})", "", {}, ""},
      {R"({"l":[1,2]})", "", 42, {"/l", "0"}, R"({"l":[1,2]})", "", {}, ""},
      // The walk's creations stay even when there is nothing to delete.
      {R"({})", "", 42, {"/x/y", "k"}, R"({"x":{"y":null}})", "", {}, ""},
      {R"({"a":5})", "", 42, {"/a/b", "k"}, R"({"a":5})",
       "Error: [json.exception.out_of_range.404] unresolved reference token 'b'", {0}, ""},
      {R"({"o":{"a":1,"b":2}})", "/o", 18, {"a"}, R"({"o":{"b":2}})", "", {}, "/o"},
      // Copies.
      {R"({"a":[1],"t":{}})", "", 43, {"", "a", "/t", "a"}, R"({"a":[1],"t":{"a":[1]}})", "", {}, ""},
      {R"({"a":[1],"t":{"a":0}})", "", 43, {"", "a", "/t", "a"}, R"({"a":[1],"t":{"a":0}})", "", {}, ""},
      {R"({"a":1})", "", 43, {"", "a", "/x/y", "k"}, R"({"a":1,"x":{"y":{"k":1}}})", "", {}, ""},
      {R"({"a":1,"l":[]})", "", 43, {"", "a", "/l", "unused"}, R"({"a":1,"l":[1]})", "", {}, ""},
      // A missing source: the target is not even walked.
      {R"({"a":1})", "", 43, {"", "zz", "/t", "k"}, R"({"a":1})", "", {}, ""},
      // A malformed target path is reported by the test and by the insert.
      {R"({"a":1})", "", 43, {"", "a", "t", "k"}, R"({"a":1})",
       "Error: [json.exception.parse_error.107] parse error at byte 1: JSON pointer must be empty or begin with "
       "'/' - was: 't'",
       {0, 0}, ""},
      {R"({"s":{"a":{"deep":[1]}}})", "/s", 19, {"a", "", "c"}, R"({"s":{"a":{"deep":[1]}},"c":{"deep":[1]}})", "",
       {}, "/s"},
  };
  ASSERT_EQ(cases.size(), 13u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i << ", action " << cases[i].id);
    RunCase(cases[i]);
  }
}

TEST(DeleteCopyActions, CopyIsIndependentOfItsSource) {
  HeadlessObject obj;
  Prepare(obj, R"({"a":{"n":1,"l":[1]}})", "");
  obj.Action(43, {"", "a", "", "b"});
  obj.Action(33, {"/b", "n", 2.0f});
  obj.Action(28, {"/b/l", "", 3.0f});
  obj.Action(42, {"/a", "l"});
  EXPECT_EQ(std::string(obj.ext.document.dump()), R"({"a":{"n":1},"b":{"n":2,"l":[1,3]}})");
  EXPECT_TRUE(obj.raised.empty());
}

// A handler of the target test's report removes the source: the copy looks
// the source up again, reports it missing and does not bring it back.
TEST(DeleteCopyActions, SourceRemovedByHandlerIsNotRecreated) {
  HeadlessObject obj;
  Prepare(obj, R"({"a":1})", "");
  obj.onRaise = [&](int id) {
    if (id == 0 && obj.ext.document.contains("a")) obj.Parse(R"({"other":true})");
  };
  obj.Action(43, {"", "a", "bad", "k"});
  EXPECT_EQ(std::string(obj.ext.document.dump()), R"({"other":true})");
  EXPECT_EQ(obj.ext.lastError, "Error: [json.exception.out_of_range.403] key 'a' not found");
}

}  // namespace
}  // namespace quorvel::actions_test
