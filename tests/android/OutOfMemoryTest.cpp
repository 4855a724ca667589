// Memory running out inside the natives, as the game sees it. The process's
// allocation functions are replaced (tests/memory/FailingAllocations.h), so
// the library's allocations fail on demand: each allocation an action and
// an expression make fails in turn, once. Every failure either leaves no
// trace (the call absorbed it) or is reported to the game: condition 0
// raised, the last error saying what ran out, the neutral result, a log
// line, and the document as it was.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/android/vm/RunObjectFixture.h"
#include "tests/memory/FailingAllocations.h"

namespace jvm_test {
namespace {

using quorvel::testing::ArmAllocationFailure;
using quorvel::testing::DisarmAllocationFailure;
using quorvel::testing::Failure;

// The emoji takes a converted copy on its way to the VM.
const char* const Held = R"({"kept":["the document the game holds",1,2,3],)"
                         R"("smile":")" "\xF0\x9F\x98\x80" R"( a smile too wide for a short string"})";

const std::string Parsed =
    R"({"players":[{"name":"first of the players","items":["sword","shield"]},)"
    R"({"name":"second of the players","items":[]}],"settings":{"volume":0.5,"music":true}})";

struct LineCase {
  Ace kind;
  int id;
  std::vector<Value> params;
  std::string activity;  // as the report words it
  std::string logged;    // the log line
};

class OutOfMemoryTest : public RunObjectTest {
 protected:
  // The line's host object, made before any allocation is to fail.
  jobject NewLine(const LineCase& c) {
    return c.kind == Ace::Action ? jvm.NewAction(c.params) : jvm.NewExpression(c.params);
  }
  void Jump(const LineCase& c, jobject line) {
    if (c.kind == Ace::Action) {
      jvm.ActionJump(wrapper, handle, c.id, line);
    } else {
      jvm.ExpressionJump(wrapper, handle, c.id, line);
    }
  }
  bool Logged(const std::string& text) {
    for (const LogEntry& entry : jvm.Logs()) {
      if (entry.text == text) return true;
    }
    return false;
  }
};

TEST_F(OutOfMemoryTest, EachFailedAllocationIsReportedToTheGame) {
  const std::vector<LineCase> cases = {
      {Ace::Action, 58, {Parsed}, "parsing a text of " + std::to_string(Parsed.size()) + " bytes",
       "action 58 ran out of memory while parsing a text of " + std::to_string(Parsed.size()) + " bytes.\n"},
      // The type of a member on a path the walk must create.
      {Ace::Expression, 23, {"/saves/slot", "name"}, "running expression 23", "expression 23 ran out of memory.\n"},
      // A text handed back: the host gets the empty text and the report.
      {Ace::Expression, 18, {"", "smile"}, "handing the result to the game",
       "expression 18 ran out of memory while handing the result to the game.\n"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.kind == Ace::Action ? "action " : "expression ") << c.id);
    Action(58, {Held});
    const std::string held = Text(34, {-1});
    jobject line = NewLine(c);
    ArmAllocationFailure(0, Failure::None);
    Jump(c, line);
    const std::size_t allocations = DisarmAllocationFailure();
    ASSERT_GT(allocations, 0u);
    int reported = 0;
    for (std::size_t nth = 1; nth <= allocations; ++nth) {
      SCOPED_TRACE(testing::Message() << "allocation " << nth << " of " << allocations);
      Action(58, {Held});
      jvm.Clear();
      const std::size_t eventsBefore = jvm.Events(ho).size();
      line = NewLine(c);
      ArmAllocationFailure(nth, Failure::Transient);
      Jump(c, line);
      DisarmAllocationFailure();
      const std::vector<int> events = jvm.Events(ho);
      const std::vector<int> raised(events.begin() + static_cast<long>(eventsBefore), events.end());
      if (std::find(raised.begin(), raised.end(), 0) == raised.end()) continue;  // absorbed
      ++reported;
      EXPECT_EQ(raised, std::vector<int>{0});
      EXPECT_EQ(Text(0), "Error: out of memory while " + c.activity);
      EXPECT_TRUE(Logged(c.logged));
      EXPECT_EQ(Text(34, {-1}), held);
      if (c.kind == Ace::Expression) {
        const ExpressionResult result = jvm.Result(line);
        EXPECT_EQ(result.kind, "string");
        EXPECT_EQ(ToUtf8(result.text), "");
      }
    }
    EXPECT_GT(reported, 0);
  }
}

}  // namespace
}  // namespace jvm_test
