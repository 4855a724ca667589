// Moving the current path: 1 GoToPath, 22 GoToRoot, 23 GoToKey,
// 24 GoToParent, 25 JumpToPath.
#include <gtest/gtest.h>

#include "tests/document/ActionCase.h"

using namespace quorvel;

namespace quorvel::actions_test {
namespace {

const std::string NotAContainer = "Error: Cannot access objects of type 'pair'";
const std::string NoSuchPlace = "Error: The specified key or path does not exist in the JSON document";
const std::string NoSlash =
    "Error: [json.exception.parse_error.107] parse error at byte 1: JSON pointer must be empty or begin with "
    "'/' - was: 'a'";

TEST(NavigationActions, Table) {
  const std::vector<ActionCase> cases = {
      // GoToPath creates an empty object where nothing exists.
      {R"({})", "", 1, {"/a/b"}, R"({"a":{"b":{}}})", "", {57, 58}, "/a/b"},
      {R"({"a":5})", "", 1, {"/a"}, R"({"a":5})", "", {57, 58}, "/a"},
      {R"({"a":5})", "/a", 1, {"a"}, R"({"a":5})", NoSlash, {0}, "/a"},
      {R"({"list":[]})", "", 1, {"/list/-"}, R"({"list":[{}]})", "", {57, 58}, "/list/-"},
      {R"({"x":5})", "", 1, {"/x/y"}, R"({"x":5})",
       "Error: [json.exception.out_of_range.404] unresolved reference token 'y'", {0}, ""},
      {R"({"l":[1]})", "", 1, {"/l/01"}, R"({"l":[1]})",
       "Error: [json.exception.parse_error.106] parse error: array index '01' must not begin with '0'", {0}, ""},
      // GoToRoot.
      {R"({"a":{}})", "/a/b", 22, {}, R"({"a":{}})", "", {57, 58}, ""},
      // GoToKey steps into arrays and objects only.
      {R"({"a":{"b":[1]}})", "", 23, {"a"}, R"({"a":{"b":[1]}})", "", {57, 58}, "/a"},
      {R"({"a":{"b":[1]}})", "/a", 23, {"b"}, R"({"a":{"b":[1]}})", "", {57, 58}, "/a/b"},
      {R"({"a":{"b":[1]}})", "/a/b", 23, {"0"}, R"({"a":{"b":[1]}})", "Error: Key '0' not found in /a/b", {0},
       "/a/b"},
      {R"({"a":1})", "", 23, {"a"}, R"({"a":1})", NotAContainer, {0}, ""},
      {R"({})", "", 23, {"x"}, R"({})", "Error: Key 'x' not found in ", {0}, ""},
      {R"({"a/b":{}})", "", 23, {"a/b"}, R"({"a/b":{}})", "", {57, 58}, "/a~1b"},
      {R"({"m~n":{"k":[]}})", "/m~0n", 23, {"x/y"}, R"({"m~n":{"k":[]}})", "Error: Key 'x/y' not found in /m~0n",
       {0}, "/m~0n"},
      // A stale current path is recreated by the walk, or fails.
      {R"({})", "/gone", 23, {"k"}, R"({"gone":null})", "Error: Key 'k' not found in /gone", {0}, "/gone"},
      {R"({"a":5})", "/a/b", 23, {"k"}, R"({"a":5})",
       "Error: [json.exception.out_of_range.404] unresolved reference token 'b'", {0}, "/a/b"},
      // GoToParent.
      {R"({})", "/a/b", 24, {}, R"({})", "", {59, 58}, "/a"},
      {R"({})", "", 24, {}, R"({})", "Error: [json.exception.out_of_range.405] JSON pointer has no parent", {0},
       ""},
      // JumpToPath: a pointer from the root to an existing array or object; creates nothing.
      {R"({"a":{"b":[]}})", "/a", 25, {"/a/b"}, R"({"a":{"b":[]}})", "", {60, 58}, "/a/b"},
      {R"({"a":{"b":[]}})", "/a", 25, {""}, R"({"a":{"b":[]}})", "", {60, 58}, ""},
      {R"({"a":{"b":[{}]}})", "", 25, {"/a/b/0"}, R"({"a":{"b":[{}]}})", "", {60, 58}, "/a/b/0"},
      {R"({"a":{}})", "", 25, {"/a/x"}, R"({"a":{}})", NoSuchPlace, {0}, ""},
      {R"({"l":[]})", "", 25, {"/l/-"}, R"({"l":[]})", NoSuchPlace, {0}, ""},
      {R"({"a":5})", "", 25, {"/a/b"}, R"({"a":5})", NoSuchPlace, {0}, ""},
      {R"({"a":1})", "", 25, {"/a"}, R"({"a":1})", NotAContainer, {0}, ""},
      {R"({"a":{}})", "/a", 25, {"a"}, R"({"a":{}})", NoSlash, {0}, "/a"},
  };
  ASSERT_EQ(cases.size(), 26u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i << ", action " << cases[i].id);
    RunCase(cases[i]);
  }
}

// Every successful move stores the new path before it raises anything, so
// the handlers of 57/59/60 and of 58 already read it.
TEST(NavigationActions, HandlersSeeTheNewPath) {
  struct Move {
    int id;
    std::vector<Arg> args;
    std::string start;
    std::string seen;
  };
  const std::vector<Move> moves = {
      {1, {"/a/b"}, "", "/a/b"}, {22, {}, "/a", ""},   {23, {"a"}, "", "/a"},
      {24, {}, "/a/b", "/a"},    {25, {"/a"}, "", "/a"},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.id);
    HeadlessObject obj;
    Prepare(obj, R"({"a":{"b":{}}})", m.start);
    std::vector<std::string> seen;
    obj.onRaise = [&](int) { seen.emplace_back(obj.ext.CurrentPathString()); };
    obj.Action(m.id, m.args);
    EXPECT_EQ(seen, std::vector<std::string>(2, m.seen));
  }
}

// A handler may move the path again while the first move announces itself;
// the action does not undo that afterwards.
TEST(NavigationActions, HandlerMayMoveThePathAgain) {
  HeadlessObject obj;
  Prepare(obj, R"({"a":{"b":{}}})", "");
  obj.onRaise = [&](int id) {
    if (id == 57 && obj.ext.CurrentPathString() == "/a") obj.Action(23, {"b"});
  };
  obj.Action(23, {"a"});
  EXPECT_EQ(obj.ext.CurrentPathString(), "/a/b");
  EXPECT_EQ(obj.RaisedIds(), (std::vector<int>{57, 57, 58, 58}));
}

// Every walk of a current path that ends in "-" appends another element.
TEST(NavigationActions, AppendTokenInCurrentPathAppendsOnEveryWalk) {
  HeadlessObject obj;
  Prepare(obj, R"({"list":[]})", "");
  obj.Action(1, {"/list/-"});
  obj.Action(23, {"k"});
  EXPECT_EQ(std::string(obj.ext.document.dump()), R"({"list":[{},null]})");
  EXPECT_EQ(obj.ext.lastError, "Error: Key 'k' not found in /list/-");
}

}  // namespace
}  // namespace quorvel::actions_test
