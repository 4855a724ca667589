// The insert actions: 2-7 at the current path, 26-31 with a path.
#include <gtest/gtest.h>

#include "tests/document/ActionCase.h"

using namespace quorvel;

namespace quorvel::actions_test {
namespace {

const std::string Duplicate = "Error: A duplicate object name has been detected";

TEST(InsertActions, Table) {
  const std::vector<ActionCase> cases = {
      // Each kind of value, with a path.
      {R"({})", "", 26, {"", "k"}, R"({"k":{}})", "", {29}, ""},
      {R"({})", "", 27, {"/a", "k"}, R"({"a":{"k":[]}})", "", {}, ""},
      {R"({})", "", 28, {"", "n", 4.0f}, R"({"n":4})", "", {}, ""},
      {R"({})", "", 28, {"", "n", 4.5f}, R"({"n":4.5})", "", {}, ""},
      {R"({})", "", 28, {"", "n", -0.0f}, R"({"n":0})", "", {}, ""},
      {R"({})", "", 29, {"", "s", "h\xC3\xA9"}, "{\"s\":\"h\xC3\xA9\"}", "", {}, ""},
      {R"({})", "", 30, {"", "b", 7}, R"({"b":true})", "", {}, ""},
      {R"({})", "", 30, {"", "b", 0}, R"({"b":false})", "", {}, ""},
      {R"({})", "", 31, {"", "z"}, R"({"z":null})", "", {}, ""},
      // New members go to the end; keys are plain names.
      {R"({"b":1,"a":2})", "", 30, {"", "a/b~", 1}, R"({"b":1,"a":2,"a/b~":true})", "", {}, ""},
      // Never overwritten; the object inserts still raise 29.
      {R"({"k":1})", "", 26, {"", "k"}, R"({"k":1})", Duplicate, {0, 29}, ""},
      {R"({"k":1})", "", 28, {"", "k", 2.0f}, R"({"k":1})", Duplicate, {0}, ""},
      // Arrays take the value at their end; the key is not used.
      {R"([])", "", 28, {"", "k", 1.0f}, R"([1])", "", {}, ""},
      {R"({"list":[1]})", "", 31, {"/list", "k"}, R"({"list":[1,null]})", "", {}, ""},
      // A null on the path becomes an object holding the member.
      {R"({"a":null})", "", 30, {"/a", "k", 1}, R"({"a":{"k":true}})", "", {}, ""},
      // Every one of the three walks appends to the list.
      {R"({"list":[]})", "", 28, {"/list/-", "k", 1.0f}, R"({"list":[null,null,{"k":1}]})", "", {}, ""},
      {R"({"list":[]})", "", 26, {"/list/-", "k"}, R"({"list":[null,null,{"k":{}}]})", "", {29}, ""},
      // Library failures.
      {R"({"a":"s"})", "", 29, {"/a", "k", "v"}, R"({"a":"s"})",
       "Error: [json.exception.type_error.305] cannot use operator[] with a string argument with string", {0}, ""},
      {R"({})", "", 26, {"x", "k"}, R"({})",
       "Error: [json.exception.parse_error.107] parse error at byte 1: JSON pointer must be empty or begin with "
       "'/' - was: 'x'",
       {0, 29}, ""},
      // Current-path forms.
      {R"({})", "", 2, {"k"}, R"({"k":{}})", "", {29}, ""},
      {R"({"k":{}})", "", 2, {"k"}, R"({"k":{}})", Duplicate, {0, 29}, ""},
      {R"({"o":{}})", "/o", 3, {"a"}, R"({"o":{"a":[]}})", "", {}, "/o"},
      {R"({"o":{}})", "/o", 4, {"n", 2.5f}, R"({"o":{"n":2.5}})", "", {}, "/o"},
      {R"({"list":[]})", "/list", 5, {"ignored", "s"}, R"({"list":["s"]})", "", {}, "/list"},
      {R"({"o":{}})", "/o", 6, {"b", -3}, R"({"o":{"b":true}})", "", {}, "/o"},
      {R"({})", "/new", 7, {"z"}, R"({"new":{"z":null}})", "", {}, "/new"},
  };
  ASSERT_EQ(cases.size(), 26u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i << ", action " << cases[i].id);
    RunCase(cases[i]);
  }
}

}  // namespace
}  // namespace quorvel::actions_test
