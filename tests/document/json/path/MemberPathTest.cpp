#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/Json.h"
#include "document/json/Limits.h"
#include "document/json/path/MemberPath.h"

using namespace quorvel;

namespace {

// Where the short walk answers, the creating walk reaches the same value and
// changes nothing; where it declines, it has changed nothing either.
TEST(MemberPath, LandsWhereTheCreatingWalkLandsOrDeclines) {
  const Json start = Json::parse(
      R"({"a":{"b":{"c":1},"":{"x":true},"~k":3,"s/t":4},"list":[{"n":1}],"v":null,"s":"text"})");
  struct Case {
    std::string path;
    bool answered;
  };
  const std::vector<Case> cases = {
      {"", true},           {"/a", true},       {"/a/b", true},       {"/a/b/c", true},
      {"/a/", true},        {"/a//x", true},    {"/s", true},         {"/v", true},
      {"/a/~0k", false},    {"/a/s~1t", false}, {"/list/0", false},   {"/list/0/n", false},
      {"/missing", false},  {"/a/b/zz", false}, {"/v/new", false},    {"a", false},
      {"/s/inside", false}, {"/a/b/c/d", false},
  };
  ASSERT_EQ(cases.size(), 18u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Json doc = start;
    const Json* found = ExistingMember(doc, c.path);
    EXPECT_EQ(found != nullptr, c.answered);
    EXPECT_EQ(doc, start);
    if (found == nullptr) continue;
    EXPECT_EQ(found, &doc[Json::json_pointer(JsonString(c.path))]);
    EXPECT_EQ(doc, start);
  }
}

// A path of as many tokens as the nesting limit is left to the creating
// walk, which refuses it, even where the members exist.
TEST(MemberPath, DeclinesAtTheNestingLimit) {
  Json doc = Json::object();
  Json* node = &doc;
  std::string path;
  for (std::size_t i = 0; i < MaxNestingDepth; ++i) {
    node = &(*node)["a"];
    path += "/a";
  }
  EXPECT_EQ(ExistingMember(doc, path), nullptr);
  const std::string shorter = path.substr(2);
  EXPECT_NE(ExistingMember(doc, shorter), nullptr);
}

}  // namespace
