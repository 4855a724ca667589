// Path walks against hostile paths: the array growth of a whole walk, which
// error wins when the library would stop the walk first, indices at the
// 32- and 64-bit edges (the same answers on both word sizes), and a path so
// long that splitting it into tokens would cost hundreds of megabytes.
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/Limits.h"
#include "tests/support/HeapBytes.h"
#include "tests/support/HostileTexts.h"
#include "host/headless/HeadlessObject.h"

using namespace quorvel;

namespace {

using headless::Arg;
using headless::HeadlessObject;

const std::string TooDeep = "Error: JSON nesting deeper than 512 levels is not supported";
const std::string NoSuchPlace = "Error: The specified key or path does not exist in the JSON document";

using hostile::Repeat;

std::string OneStepTooFar(const std::string& index) {
  return "Error: array index " + index + " is too far past the end of the array";
}

std::string WholeWalkTooFar(const std::string& index) {
  return "Error: array index " + index + " would make the path add more than 1048576 array elements";
}

// A member that walks a path, called with that path.
struct Walker {
  const char* name;
  char kind;  // 'A' action, 'C' condition, 'E' expression
  int id;
  std::vector<Arg> (*args)(const std::string& path);
};

std::vector<Arg> PathOnly(const std::string& path) { return {path}; }
std::vector<Arg> PathAndKey(const std::string& path) { return {path, "k"}; }
std::vector<Arg> PathKeyNumber(const std::string& path) { return {path, "k", 1.0f}; }

void Call(HeadlessObject& object, const Walker& w, const std::string& path) {
  if (w.kind == 'A') object.Action(w.id, w.args(path));
  if (w.kind == 'C') object.Condition(w.id, w.args(path));
  if (w.kind == 'E') object.Expression(w.id, w.args(path));
}

// Members over the creating walk, and the two pointer tests that create
// nothing (which answer "not there" where the walk would have to grow).
const std::vector<Walker> CreatingWalks = {
    {"GoToPath", 'A', 1, PathOnly},          {"InsertNumber", 'A', 28, PathKeyNumber},
    {"DeleteKey", 'A', 42, PathAndKey},      {"HasMember", 'C', 29, PathAndKey},
    {"IsEmpty", 'C', 30, PathAndKey},        {"GetString", 'E', 18, PathAndKey},
    {"GetArray", 'E', 16, PathAndKey},       {"GetType", 'E', 23, PathAndKey},
};
const Walker JumpToPath{"JumpToPath", 'A', 25, PathOnly};
const Walker GetCount{"GetCount", 'E', 24, PathOnly};

// 100 tokens of 1,048,575 each: every step alone is within the bound, the
// walk as a whole would add 100 million elements. Refused at the second,
// with nothing created and one report.
TEST(WalkBudget, AWalkOfManyAllowedStepsIsRefusedWholeBeforeAnythingIsCreated) {
  const std::string path = "/a" + Repeat("/1048575", 100);
  for (const Walker& w : CreatingWalks) {
    SCOPED_TRACE(w.name);
    HeadlessObject object;
    object.Parse(R"({"keep":[1,{"x":2}]})");
    const std::string before = object.Dump();
    object.ClearRaised();
    Call(object, w, path);
    EXPECT_EQ(object.ext.lastError, WholeWalkTooFar("1048575"));
    EXPECT_EQ(object.Dump(), before);
    ASSERT_FALSE(object.raised.empty());
    EXPECT_EQ(object.raised.front(), (headless::RaisedRecord{0, WholeWalkTooFar("1048575")}));
  }
}

// The bound counts every element the walk adds, existing arrays' gaps and
// new arrays alike, and a walk of exactly the bound still runs.
TEST(WalkBudget, TheBoundIsOnTheSumOfAllSteps) {
  struct Case {
    std::string path;
    std::string error;  // empty: the walk runs
  };
  const std::vector<Case> cases = {
      {"/list/524288/524286", ""},                        // 524288 more in the list, 524287 in a new array
      {"/list/524288/524287", ""},                        // the bound exactly
      {"/list/524288/524288", WholeWalkTooFar("524288")},  // one past it
      {"/list/-/-/1048573", ""},
      {"/list/-/-/1048574", WholeWalkTooFar("1048574")},
      {"/list/0/0/1048576", OneStepTooFar("1048576")},  // inside the list: nothing added until the last step
  };
  ASSERT_EQ(cases.size(), 6u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HeadlessObject object;
    object.Parse(R"({"list":[[[]]]})");
    object.Condition(29, {c.path, "k"});  // HasMember
    EXPECT_EQ(object.ext.lastError, c.error);
    if (!c.error.empty()) {
      EXPECT_EQ(object.Dump(), R"({"list":[[[]]]})");
    }
  }
}

// Where the library would stop the walk with an error of its own before the
// growth passes the bound, its error is the report, as without the bound,
// and what the walk made before it stays, as for any walk.
TEST(WalkBudget, TheLibrarysOwnErrorWinsWhereTheWalkWouldStopFirst) {
  const std::string parseError = "Error: [json.exception.parse_error.";
  const std::string unresolved = "Error: [json.exception.out_of_range.404] unresolved reference token ";
  struct Case {
    std::string document;
    std::string path;
    std::string error;
    std::string after;  // empty: unchanged
  };
  const std::vector<Case> cases = {
      {R"({"l":[]})", "/l/abc/9999999", parseError + "109] parse error: array index 'abc' is not a number", ""},
      {R"({"l":[]})", "/l//2000000", unresolved + "''", ""},
      {R"({"l":[]})", "/l/01/2000000", parseError + "106] parse error: array index '01' must not begin with '0'", ""},
      {R"({"l":[]})", "/l/1a/2000000", unresolved + "'1a'", ""},
      {R"({"s":"x"})", "/s/2000000", unresolved + "'2000000'", ""},
      {R"({})", "/new/99999999999999999999/2000000", unresolved + "'99999999999999999999'", R"({"new":[]})"},
      {R"({"l":[]})", "/l/2000000/abc", OneStepTooFar("2000000"), ""},  // the growth comes first on this walk
  };
  ASSERT_EQ(cases.size(), 7u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HeadlessObject object;
    object.Parse(c.document);
    EXPECT_FALSE(object.Condition(29, {c.path, "k"}));  // HasMember
    EXPECT_EQ(object.ext.lastError, c.error);
    EXPECT_EQ(object.Dump(), c.after.empty() ? c.document : c.after);
  }
}

// Indices at the edges of 32 and 64 bits, on {"l":[1]}. The library reads
// them in its size_type, so 2^32 - 1 alone would differ between word sizes;
// every member gives the 64-bit answer on both.
TEST(WalkBudget, IndicesAtTheWordSizeEdgesGetTheSameAnswersOnEveryWordSize) {
  const std::string max64 = "18446744073709551615";
  const std::string past64 = "18446744073709551616";
  const std::string exceeds =
      "Error: [json.exception.out_of_range.410] array index " + max64 + " exceeds size_type";
  const std::string unresolved =
      "Error: [json.exception.out_of_range.404] unresolved reference token '" + past64 + "'";
  struct Case {
    Walker member;
    std::string index;
    std::string error;
  };
  std::vector<Case> cases;
  for (const Walker& w : CreatingWalks) {
    cases.push_back({w, "4294967295", OneStepTooFar("4294967295")});
    cases.push_back({w, "4294967296", OneStepTooFar("4294967296")});
    cases.push_back({w, max64, exceeds});
    cases.push_back({w, past64, unresolved});
  }
  for (const auto& [member, beyond32] : {std::pair{JumpToPath, NoSuchPlace}, std::pair{GetCount, std::string()}}) {
    cases.push_back({member, "4294967295", beyond32});
    cases.push_back({member, "4294967296", beyond32});
    cases.push_back({member, max64, exceeds});
    cases.push_back({member, past64, unresolved});
  }
  ASSERT_EQ(cases.size(), 40u);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member.name) + " /l/" + c.index);
    HeadlessObject object;
    object.Parse(R"({"l":[1]})");
    object.ClearRaised();
    Call(object, c.member, "/l/" + c.index);
    EXPECT_EQ(object.ext.lastError, c.error);
    EXPECT_EQ(object.RaisedIds(), c.error.empty() ? std::vector<int>{} : std::vector<int>{0});
    EXPECT_EQ(object.Dump(), R"({"l":[1]})");
  }
}

// 10 MiB of "/" is ten million empty tokens: as a token list, over 500 MiB.
// Every member refuses it from the text, in a few copies of its size.
TEST(WalkBudget, APathOfTenMillionTokensIsRefusedFromItsText) {
  const std::string path(10u << 20, '/');
  std::vector<Walker> members = CreatingWalks;
  members.push_back(JumpToPath);
  members.push_back(GetCount);
  for (const Walker& w : members) {
    SCOPED_TRACE(w.name);
    HeadlessObject object;
    // Split into tokens, this path took over half a gigabyte. Measured on the
    // first member only: a sanitizer build keeps freed blocks in quarantine,
    // so the peak of several calls adds up their copies of the text.
    const long peakBefore = heap::PeakResidentKiB();
    Call(object, w, path);
    if (&w == &members.front()) {
      EXPECT_LT(heap::PeakResidentKiB() - peakBefore, 256 * 1024) << "KiB of peak resident memory added";
    }
    EXPECT_EQ(object.ext.lastError, TooDeep);
    EXPECT_EQ(object.Dump(), "{}");
  }
}

// The duplicate test comes before the nesting test, for a container as for
// a scalar, at the deepest path a value can be inserted under.
TEST(WalkBudget, ADuplicateIsReportedBeforeTheNesting) {
  const std::string deepest = Repeat("/a", MaxNestingDepth - 1);
  HeadlessObject object;
  object.Action(28, {deepest, "k", 1.0f});  // InsertNumber: the scalar fits
  ASSERT_EQ(object.ext.lastError, "");
  const std::string before = object.Dump();
  struct Case {
    int action;
    std::vector<Arg> args;
  };
  const std::vector<Case> cases = {
      {28, {deepest, "k", 2.0f}},  // InsertNumber
      {26, {deepest, "k"}},        // InsertObject
      {27, {deepest, "k"}},        // InsertArray
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    object.Action(c.action, c.args);
    EXPECT_EQ(object.ext.lastError, "Error: A duplicate object name has been detected");
    EXPECT_EQ(object.Dump(), before);
  }
  object.Action(26, {deepest, "other"});  // no duplicate: the nesting
  EXPECT_EQ(object.ext.lastError, TooDeep);
}

}  // namespace
