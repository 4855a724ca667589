// Every kind of call of the object, made again and again with one
// allocation failing each time: each allocation the call makes in turn,
// failing once (transient) and failing from then on (persistent), as when
// memory is exhausted. Whatever fails, the process lives, nothing leaks
// (the sanitizer build's leak check), and the call either ends as it does
// with memory to spare or reports the failure: "Error: out of memory
// while ..." as the last error, condition 0 raised once, the neutral
// result, and the document and current path as they were before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "document/json/Json.h"
#include "host/headless/HeadlessObject.h"
#include "tests/memory/FailingAllocations.h"
#include "tests/memory/FixedReader.h"

namespace quorvel::out_of_memory {
namespace {

using headless::Arg;
using headless::HeadlessObject;
using headless::Recording;

enum class Kind { Action, Condition, Expression };

struct MemoryCase {
  const char* name;
  Kind kind;
  int id;
  std::vector<Arg> args;
  std::string path = "";  // the current path before the call
  // Documents a reported failure may leave besides the one before the call:
  // what walks that had completed created, as they leave it when the call
  // fails for any other reason.
  std::vector<std::string> alsoLeft = {};
  // For a call refused with memory to spare (its own error, nothing
  // changed): that error, whole.
  std::string refusedWith = "";
};

void PrintTo(const MemoryCase& c, std::ostream* out) { *out << c.name; }

// A save of the usual shape: objects, arrays, texts too long to sit inside
// a string object, numbers, booleans.
const char* const Save =
    R"({"player":{"name":"Ada, first of her name, keeper of the keys","level":12,)"
    R"("items":[{"id":1,"tags":["sword","sharp and shiny and heavy"]},{"id":2,"tags":[]}],)"
    R"("flags":{"tutorial":true,"seen":[1,2,3]}},"list":[1,2,3],"note":"a note that is long enough"})";

// A text for the parse: repeated names (an earlier value replaced), deep
// and wide values, escapes, every number kind.
const std::string ParsedText =
    R"({"a":[1,2,{"x":"replaced later, and long enough to be on the heap"}],"b":{"c":[true,false,null]},)"
    R"("a":{"kept":["the last value of a repeated name wins",{"deep":{"deeper":[1.5,-2,18446744073709551615]}}]},)"
    R"("text":"line\nbreak \u00e9\u4e2d and a long tail of text","list":[[],{},[[]],"x","yy"]})";

// The same text with an error at its end: the text reader builds the whole
// tree before it declines it, and the library's parser then reads it all
// again to word the error.
const std::string RefusedLate = ParsedText.substr(0, ParsedText.size() - 1) + R"(,"late":[1,2,]})";

const std::vector<MemoryCase>& Cases() {
  static const std::vector<MemoryCase> cases = {
      {"ParseText", Kind::Action, 58, {ParsedText}},
      {"ParseTextRefusedLate", Kind::Action, 58, {RefusedLate}, "", {},
       "[json.exception.parse_error.101] parse error at line 1, column " + std::to_string(RefusedLate.size() - 1) +
           ": syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
      {"GoToPathCreating", Kind::Action, 1, {std::string("/new/place")}},
      {"JumpToPath", Kind::Action, 25, {std::string("/player/items")}},
      {"InsertObject", Kind::Action, 26, {std::string("/player"), std::string("bag")}},
      {"InsertArrayCreatingWalk", Kind::Action, 27, {std::string("/new/deeper"), std::string("list")}},
      {"InsertStringAppendingWalks", Kind::Action, 29,
       {std::string("/player/items/-"), std::string("k"), std::string("a text long enough for the heap")}},
      {"InsertNumberHere", Kind::Action, 4, {std::string("n"), 2.5f}, "/player/flags"},
      {"SetString", Kind::Action, 36,
       {std::string("/player"), std::string("name"), std::string("a new name, long enough for the heap")}},
      {"AddToNumber", Kind::Action, 34, {std::string("/player"), std::string("level"), 1.5f}},
      {"ToggleBooleanHere", Kind::Action, 15, {std::string("tutorial")}, "/player/flags"},
      {"DeleteKeyHoldingArray", Kind::Action, 42, {std::string("/player"), std::string("items")}},
      {"DeleteKeyHere", Kind::Action, 18, {std::string("flags")}, "/player"},
      {"CopyMemberBetweenObjects", Kind::Action, 43,
       {std::string("/player"), std::string("items"), std::string(""), std::string("copied")}},
      {"CopyMemberIntoArray", Kind::Action, 43,
       {std::string("/player"), std::string("items"), std::string("/list"), std::string("ignored")}},
      {"CopyMemberToNewPlace", Kind::Action, 43,
       {std::string("/player"), std::string("flags"), std::string("/saves/slot"), std::string("flags")},
       "",
       {R"({"player":{"name":"Ada, first of her name, keeper of the keys","level":12,)"
        R"("items":[{"id":1,"tags":["sword","sharp and shiny and heavy"]},{"id":2,"tags":[]}],)"
        R"("flags":{"tutorial":true,"seen":[1,2,3]}},"list":[1,2,3],"note":"a note that is long enough",)"
        R"("saves":{"slot":null}})"}},
      {"HasMember", Kind::Condition, 29, {std::string("/player/flags"), std::string("seen")}},
      {"HasMemberCreatingWalk", Kind::Condition, 29, {std::string("/ghost/town"), std::string("x")}},
      {"StringEquals", Kind::Condition, 32,
       {std::string("/player"), std::string("name"), std::string("Ada, first of her name, keeper of the keys")}},
      {"IsArrayHere", Kind::Condition, 15, {std::string("items")}, "/player"},
      {"GetObject", Kind::Expression, 15, {std::string("/player"), std::string("flags")}},
      {"GetArray", Kind::Expression, 16, {std::string("/player"), std::string("items")}},
      {"GetNumber", Kind::Expression, 17, {std::string("/player"), std::string("level")}},
      {"GetString", Kind::Expression, 18, {std::string("/player"), std::string("name")}},
      {"GetType", Kind::Expression, 23, {std::string("/player"), std::string("items")}},
      {"GetCurrentPath", Kind::Expression, 14, {}, "/player/items"},
      {"GetDocumentCompact", Kind::Expression, 34, {-1}},
      {"GetDocumentIndented", Kind::Expression, 34, {2}},
  };
  return cases;
}

// What a call left: the object's state and its result.
struct Observed {
  std::string document;
  std::string path;
  std::string lastError;
  int errors = 0;
  std::string result;  // "" for an action
  bool operator==(const Observed& o) const {
    return document == o.document && path == o.path && lastError == o.lastError && errors == o.errors &&
           result == o.result;
  }
};

Observed Observe(HeadlessObject& obj, std::string result) {
  return {std::string(obj.ext.document.dump()), std::string(obj.ext.CurrentPathString()), obj.ext.lastError, obj.errors, std::move(result)};
}

std::string TextOf(const ExpressionOutcome& out) {
  switch (out.returnType) {
    case ReturnType::Text: return out.value.text ? out.value.text : "<null>";
    case ReturnType::Float: return std::to_string(out.value.number);
    default: return std::to_string(out.value.integer);
  }
}

struct CallRun {
  Observed before;
  Observed after;
  ReturnType returnType = ReturnType::Integer;  // of an expression
  std::size_t allocations = 0;
  bool failed = false;
};

// The result a call gives when it fails: nothing, false, or the neutral
// value of the expression's kind.
std::string NeutralResult(const MemoryCase& c, const CallRun& spared) {
  switch (c.kind) {
    case Kind::Action: return "";
    case Kind::Condition: return "false";
    case Kind::Expression: break;
  }
  return TextOf(NeutralOutcome(spared.returnType));
}

// The call on a fresh object in the row's state, with allocation `nth`
// failing as `failure` says.
CallRun Call(const MemoryCase& c, std::size_t nth, Failure failure) {
  HeadlessObject obj(Recording::Off);
  obj.Parse(Save);
  if (!c.path.empty()) obj.Action(25, {c.path});
  CallRun run;
  run.before = Observe(obj, "");
  FixedReader reader(c.args);
  bool truth = false;
  ExpressionOutcome outcome;
  ArmAllocationFailure(nth, failure);
  switch (c.kind) {
    case Kind::Action: obj.Action(c.id, reader); break;
    case Kind::Condition: truth = obj.Condition(c.id, reader); break;
    case Kind::Expression: outcome = obj.Expression(c.id, reader); break;
  }
  run.failed = AllocationFailed();
  run.allocations = DisarmAllocationFailure();
  std::string result;
  if (c.kind == Kind::Condition) result = truth ? "true" : "false";
  if (c.kind == Kind::Expression) result = TextOf(outcome);
  run.returnType = outcome.returnType;
  run.after = Observe(obj, std::move(result));
  return run;
}

class OutOfMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(OutOfMemory, EveryFailurePointEndsWholeOrReported) {
  const MemoryCase& c = GetParam();
  const CallRun spared = Call(c, 0, Failure::None);
  if (c.refusedWith.empty()) {
    ASSERT_EQ(spared.after.errors, spared.before.errors) << "the row must succeed with memory to spare";
  } else {
    // Only the library's parser words this error: the row reaches it.
    ASSERT_EQ(spared.after.lastError, c.refusedWith);
    ASSERT_EQ(spared.after.document, spared.before.document);
  }
  // A call that needs no memory (a delete frees its member without any, a
  // read hands its text over through the host's buffer) has nothing to fail.
  if (spared.allocations == 0) return;
  const std::string neutral = NeutralResult(c, spared);
  int reported = 0;
  for (const Failure failure : {Failure::Transient, Failure::Persistent}) {
    for (std::size_t nth = 1; nth <= spared.allocations; ++nth) {
      const CallRun run = Call(c, nth, failure);
      const std::string where = std::string(failure == Failure::Transient ? "transient" : "persistent") +
                                " failure of allocation " + std::to_string(nth) + " of " +
                                std::to_string(spared.allocations);
      ASSERT_TRUE(run.failed) << where;
      if (run.after == spared.after) continue;  // absorbed: the call ended whole
      ++reported;
      EXPECT_EQ(run.after.lastError.rfind("Error: out of memory while ", 0), 0u) << where << ": " << run.after.lastError;
      EXPECT_EQ(run.after.errors, run.before.errors + 1) << where;
      EXPECT_EQ(run.after.result, neutral) << where;
      EXPECT_EQ(run.after.path, run.before.path) << where;
      bool documentKept = run.after.document == run.before.document;
      for (const std::string& left : c.alsoLeft) documentKept = documentKept || run.after.document == left;
      EXPECT_TRUE(documentKept) << where << ": " << run.after.document;
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(reported, 0) << "every failure point was absorbed";
}

INSTANTIATE_TEST_SUITE_P(Calls, OutOfMemory, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) { return info.param.name; });

// The report says what was being done, in the member's own words where it
// has them.
TEST(OutOfMemoryReport, NamesWhatWasBeingDone) {
  struct Named {
    Kind kind;
    int id;
    std::vector<Arg> args;
    std::string activity;
  };
  const std::string saved(Json::parse(Save).dump());  // no floating-point number: its size is exact
  const std::vector<Named> cases = {
      {Kind::Action, 58, {ParsedText}, "parsing a text of " + std::to_string(ParsedText.size()) + " bytes"},
      {Kind::Expression, 34, {-1}, "writing a JSON text of " + std::to_string(saved.size()) + " bytes"},
      {Kind::Condition, 29, {std::string("/ghost/town"), std::string("x")}, "running condition 29"},
  };
  for (const Named& c : cases) {
    HeadlessObject obj(Recording::Off);
    obj.Parse(Save);
    FixedReader reader(c.args);
    ArmAllocationFailure(1, Failure::Persistent);
    switch (c.kind) {
      case Kind::Action: obj.Action(c.id, reader); break;
      case Kind::Condition: obj.Condition(c.id, reader); break;
      case Kind::Expression: obj.Expression(c.id, reader); break;
    }
    DisarmAllocationFailure();
    EXPECT_EQ(obj.ext.lastError, "Error: out of memory while " + c.activity);
    EXPECT_EQ(obj.errors, 1);
  }
}

// Freeing the object frees its document without allocating anything, and
// so without any way to fail.
TEST(OutOfMemoryTeardown, DestroyingAnObjectAllocatesNothing) {
  auto obj = std::make_unique<HeadlessObject>(Recording::Off);
  obj->Parse(Save);
  obj->Parse(ParsedText);  // the first document replaced
  ASSERT_EQ(obj->errors, 0);
  ArmAllocationFailure(1, Failure::Persistent);
  obj.reset();
  EXPECT_EQ(DisarmAllocationFailure(), 0u);
}

}  // namespace
}  // namespace quorvel::out_of_memory
