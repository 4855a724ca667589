// Hostile shapes: nesting at and past the limit, paths as deep as the limit,
// and indices that would grow an array without bound. Each failure is a
// clear error with the document unchanged, and everything accepted can be
// serialised on a small thread stack.
#include <pthread.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "document/json/Limits.h"
#include "tests/support/HostileTexts.h"
#include "host/headless/HeadlessObject.h"

using namespace quorvel;

namespace {

using headless::HeadlessObject;

const std::string TooDeep = "JSON nesting deeper than 512 levels is not supported";

using hostile::Repeat;

std::string Arrays(std::size_t depth) { return Repeat("[", depth) + Repeat("]", depth); }

// A path of `tokens` tokens, each "a".
std::string PathOf(std::size_t tokens) { return Repeat("/a", tokens); }

// Runs `work` on a thread with a 1 MiB stack, as a game's worker might have.
void OnSmallStack(const std::function<void()>& work) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 1 << 20);
  pthread_t thread;
  auto trampoline = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST(Limits, ParseAcceptsTheLimitAndRejectsOneLevelMore) {
  HeadlessObject object;
  object.Parse(Arrays(MaxNestingDepth));
  EXPECT_EQ(object.RaisedIds(), std::vector<int>{63});
  std::string dumped;
  OnSmallStack([&] { dumped = object.Dump(2).substr(0, 3); });
  EXPECT_EQ(dumped, "[\n ");

  object.Parse("{\"keep\":1}");
  object.ClearRaised();
  for (std::size_t depth : {MaxNestingDepth + 1, std::size_t{100000}}) {
    object.Parse(Arrays(depth));
    EXPECT_EQ(object.ext.lastError, TooDeep);
    EXPECT_EQ(object.Dump(), "{\"keep\":1}");
  }
  EXPECT_EQ(object.RaisedIds(), (std::vector<int>{0, 0}));
}

TEST(Limits, PathWalksStopAtTheLimitWithTheDocumentUnchanged) {
  HeadlessObject object;
  // The deepest path whose walk leaves room for a value: 511 tokens.
  object.Action(1, {PathOf(MaxNestingDepth - 1)});  // GoToPath
  EXPECT_EQ(object.ext.lastError, "");
  EXPECT_EQ(object.RaisedIds(), (std::vector<int>{57, 58}));
  std::string copy;
  OnSmallStack([&] { copy = object.Dump(); });
  EXPECT_EQ(copy.size(), std::string("{\"a\":").size() * (MaxNestingDepth - 1) + 2 + (MaxNestingDepth - 1));

  HeadlessObject fresh;
  const std::string pastLimit = PathOf(MaxNestingDepth);
  fresh.Action(1, {pastLimit});                        // GoToPath
  EXPECT_EQ(fresh.ext.lastError, "Error: " + TooDeep);
  EXPECT_FALSE(fresh.Condition(29, {pastLimit, "k"}));  // HasMember
  EXPECT_EQ(fresh.ext.lastError, "Error: " + TooDeep);
  EXPECT_EQ(fresh.Dump(), "{}");
  EXPECT_EQ(std::get<std::string>(fresh.Expression(14)), "");
}

TEST(Limits, InsertsAndCopiesCannotNestPastTheLimit) {
  HeadlessObject object;
  const std::string deepest = PathOf(MaxNestingDepth - 2);
  object.Action(26, {deepest, "k"});  // InsertObject: {} at level 511 is the 512th container
  EXPECT_EQ(object.ext.lastError, "");
  object.Action(26, {deepest + "/k", "k"});
  EXPECT_EQ(object.ext.lastError, "Error: " + TooDeep);
  object.Action(29, {deepest + "/k", "s", "text"});  // InsertString: a scalar still fits
  EXPECT_EQ(object.ext.lastError, "Error: " + TooDeep);

  HeadlessObject copier;
  copier.Parse("{\"tree\":" + Arrays(MaxNestingDepth - 1) + "}");
  copier.Action(43, {"", "tree", PathOf(1), "copy"});  // CopyMember one level down: 513 deep
  EXPECT_EQ(copier.ext.lastError, "Error: " + TooDeep);
  EXPECT_EQ(copier.Dump().find("\"copy\""), std::string::npos);
  copier.ClearRaised();
  copier.Action(43, {"", "tree", "", "copy"});  // beside it: 512 deep, fine
  EXPECT_TRUE(copier.raised.empty());
  EXPECT_TRUE(copier.Condition(29, {"", "copy"}));
}

TEST(Limits, AnIndexFarPastTheEndIsRefusedInsteadOfFillingMemory) {
  HeadlessObject object;
  object.Parse("{\"list\":[1]}");
  object.ClearRaised();
  const std::string farIndex = std::to_string(MaxArrayGrowth + 1);
  for (const std::string& path : std::vector<std::string>{"/list/" + farIndex, "/list/4000000000", "/fresh/9999999999999999999"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(object.Condition(29, {path, "k"}));
    EXPECT_EQ(object.ext.lastError.rfind("Error: array index ", 0), 0u) << object.ext.lastError;
  }
  EXPECT_EQ(object.Dump(), "{\"list\":[1]}");

  // Growth up to the bound still fills with nulls as before.
  object.Condition(29, {"/list/3", "k"});
  EXPECT_EQ(object.Dump(), "{\"list\":[1,null,null,null]}");
  // A leading zero is still the library's own error.
  object.Condition(29, {"/list/01", "k"});
  EXPECT_NE(object.ext.lastError.find("parse_error.106"), std::string::npos);
}

}  // namespace
