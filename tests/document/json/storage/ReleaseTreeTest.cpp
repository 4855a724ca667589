// Freeing a replaced document from its leaves up: every container ends
// empty, and a tree nested past the depth the release descends to is left
// whole to the library's teardown (no deep recursion, nothing leaked).
#include <gtest/gtest.h>

#include "document/json/Json.h"
#include "document/json/Limits.h"
#include "document/json/storage/ReleaseTree.h"

using namespace quorvel;

namespace {

TEST(ReleaseTree, EmptiesEveryContainerAndLeavesScalars) {
  const Json cases[] = {
      Json::parse(R"({"a":[1,{"b":"text","c":[[],{}]}],"d":{"e":null}})"),
      Json::parse(R"([{"x":1},[2,[3,[4]]],"s"])"),
      Json::parse(R"({})"),
      Json("text"),
      Json(2.5),
  };
  for (const Json& original : cases) {
    Json value = original;
    ReleaseTree(value);
    if (original.is_structured()) {
      EXPECT_EQ(value.type(), original.type());
      EXPECT_TRUE(value.empty());
    } else {
      EXPECT_EQ(value, original);
    }
  }
}

TEST(ReleaseTree, LeavesWhatLiesPastTheNestingLimitToTheLibrary) {
  constexpr std::size_t Depth = MaxNestingDepth * 8;
  Json root = Json::array();
  Json* level = &root;
  for (std::size_t i = 0; i < Depth; ++i) {
    Json next = i % 2 ? Json::array() : Json::object();
    if (level->is_array()) {
      level->push_back(std::move(next));
      level = &level->back();
    } else {
      level = &((*level)["k"] = std::move(next));
    }
  }
  ReleaseTree(root);
  EXPECT_TRUE(root.empty());
}

}  // namespace
