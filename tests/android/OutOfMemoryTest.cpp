// Memory running out inside the natives, as the game sees it. The process's
// allocation functions are replaced (tests/memory/FailingAllocations.h), so
// the library's allocations fail on demand: each allocation an action and
// an expression make fails in turn, once. Every failure either leaves no
// trace (the call absorbed it) or is reported to the game: condition 0
// raised, the last error saying what ran out, the neutral result, a log
// line, and the document as it was.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/json/Json.h"
#include "tests/android/vm/RunObjectFixture.h"
#include "tests/memory/FailingAllocations.h"

namespace quorvel::jvm_test {
namespace {

using quorvel::out_of_memory::ArmAllocationFailure;
using quorvel::out_of_memory::DisarmAllocationFailure;
using quorvel::out_of_memory::Failure;

// The emoji takes a converted copy on its way to the VM.
const char* const Held = R"({"kept":["the document the game holds",1,2,3],)"
                         R"("smile":")" "\xF0\x9F\x98\x80" R"( a smile too wide for a short string"})";

const std::string Parsed =
    R"({"players":[{"name":"first of the players","items":["sword","shield"]},)"
    R"({"name":"second of the players","items":[]}],"settings":{"volume":0.5,"music":true}})";

// What ran out, as the report words it, and the log line.
struct Report {
  std::string activity;
  std::string logged;
};

struct LineCase {
  Ace kind;
  int id;
  std::vector<Value> params;
  std::vector<Report> reports;  // each failure reported gives one of these, and each is given
};

// The length of the held document's text at `indent`: its length at 0,
// and the steps of indentation its lines take, each `indent` spaces.
std::string HeldSizeAt(std::uint64_t indent) {
  const std::uint64_t flat = quorvel::Json::parse(Held).dump(0).size();
  const std::uint64_t steps = quorvel::Json::parse(Held).dump(1).size() - flat;
  return std::to_string(flat + steps * indent);
}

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
      {Ace::Action, 58, {Parsed},
       {{"parsing a text of " + std::to_string(Parsed.size()) + " bytes",
         "action 58 ran out of memory while parsing a text of " + std::to_string(Parsed.size()) + " bytes.\n"}}},
      // The type of a member on a path the walk must create.
      {Ace::Expression, 23, {"/saves/slot", "name"}, {{"running expression 23", "expression 23 ran out of memory.\n"}}},
      // A text handed back: the host gets the empty text and the report.
      {Ace::Expression, 18, {"", "smile"},
       {{"handing the result to the game", "expression 18 ran out of memory while handing the result to the game.\n"}}},
      // The document's text at an indent only our own writer takes, then
      // handed back.
      {Ace::Expression, 34, {5000},
       {{"writing a JSON text of " + HeldSizeAt(5000) + " bytes",
         "expression 34 ran out of memory while writing a JSON text of " + HeldSizeAt(5000) + " bytes.\n"},
        {"handing the result to the game", "expression 34 ran out of memory while handing the result to the game.\n"}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.kind == Ace::Action ? "action " : "expression ") << c.id);
    Action(58, {Held});
    const std::string held = Text(34, {-1});
    jobject line = NewLine(c);
    ArmAllocationFailure(0, Failure::None);
    Jump(c, line);
    const std::size_t allocations = DisarmAllocationFailure();
    ASSERT_GT(allocations, 0u);
    std::vector<bool> given(c.reports.size(), false);
    for (std::size_t nth = 1; nth <= allocations; ++nth) {
      SCOPED_TRACE(::testing::Message() << "allocation " << nth << " of " << allocations);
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
      EXPECT_EQ(raised, std::vector<int>{0});
      const std::string text = Text(0);
      const auto report = std::find_if(c.reports.begin(), c.reports.end(), [&](const Report& r) {
        return text == "Error: out of memory while " + r.activity;
      });
      ASSERT_NE(report, c.reports.end()) << text;
      given[static_cast<std::size_t>(report - c.reports.begin())] = true;
      EXPECT_TRUE(Logged(report->logged));
      EXPECT_EQ(Text(34, {-1}), held);
      if (c.kind == Ace::Expression) {
        const ExpressionResult result = jvm.Result(line);
        EXPECT_EQ(result.kind, "string");
        EXPECT_EQ(ToUtf8(result.text), "");
      }
    }
    EXPECT_EQ(given, std::vector<bool>(c.reports.size(), true));
  }
}

}  // namespace
}  // namespace quorvel::jvm_test
