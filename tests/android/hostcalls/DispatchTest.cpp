// The three dispatch entries through the JVM: what is read from the host's
// line objects, in which order and kinds; fallbacks; null texts; results by
// return kind; and when the texts read are given back.
#include <algorithm>
#include <string>
#include <vector>

#include "android/EntryPoints.h"
#include "android/hostcalls/ParamReaders.h"
#include "android/hostcalls/RuntimeFunctions.h"
#include "android/runtime/RuntimeHostRefs.h"
#include "document/Extension.h"
#include "frame/dispatch/Links.h"
#include "tests/android/vm/RunObjectFixture.h"

using namespace quorvel;

namespace quorvel::jvm_test {
namespace {

using DispatchTest = RunObjectTest;

// One call and the getter calls it must cause, in order. A read is written as its kind and
// parameter index: T0 is a text at index 0, F2 a float at index 2. I1:22 is an integer at index 1
// with the code passed along; an expression's integer has no code, so it is plain I1.
struct ReadCase {
  Ace kind;
  int id;
  std::vector<Value> params;
  std::vector<std::string> reads;
};

TEST_F(DispatchTest, ParametersAreReadInTheDescriptorsKindsAndOrder) {
  const std::vector<ReadCase> cases = {
      {Ace::Action, 0, {"a", "b", 1.5f}, {"T0", "T1", "F2"}},
      {Ace::Action, 6, {"key", 1}, {"T0", "I1:22"}},
      {Ace::Condition, 3, {"key", 1}, {"T0", "I1:22"}},
      {Ace::Condition, 59, {}, {}},
      {Ace::Expression, 21, {"", 2}, {"T0", "I1"}},
      {Ace::Expression, 0, {}, {}},
  };
  ASSERT_EQ(cases.size(), 6u);
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " id " << c.id);
    jobject line = Run(c.kind, c.id, c.params);
    EXPECT_EQ(jvm.Reads(line), c.reads);
  }
  // Integers of actions and conditions are asked of the wrapper, with index and code.
  EXPECT_EQ(jvm.Calls(wrapper),
            (std::vector<std::string>{"getActionOrConditionIntParam 1 22", "getActionOrConditionIntParam 1 22"}));
}

struct FallbackCase {
  Ace kind;
  int id;
  std::vector<std::string> toasts;
};

TEST_F(DispatchTest, UnlinkedIdsRunOnlyTheirFallback) {
  const std::string action = "Extension::UnlinkedAction() called - Quorvel -  Running a fallback for action ID ";
  const std::string expression =
      "Extension::UnlinkedExpression() called - Quorvel -  Running a fallback for expression ID ";
  // The first IDs past the link tables, whatever the descriptor lists.
  const MemberLinks& links = ExtensionLinks();
  // The count itself serves as an ID: linked IDs lie below it, so it is the nearest one above the
  // range. The -1 cases try the other side.
  const int unlinkedAction = links.actions.IdCount();
  const int unlinkedCondition = links.conditions.IdCount();
  const int unlinkedExpression = links.expressions.IdCount();
  const std::string conditionId = std::to_string(unlinkedCondition);
  const std::vector<FallbackCase> cases = {
      {Ace::Action, unlinkedAction, {action + std::to_string(unlinkedAction) + ". Make sure you ran LinkAction()."}},
      {Ace::Action, -1, {action + "-1. Make sure you ran LinkAction()."}},
      {Ace::Condition,
       unlinkedCondition,
       {"Condition linking error - Quorvel -  Missing condition ID " + conditionId +
            " in extension Quorvel. This ID was not linked in Extension ctor with LinkCondition().",
        "Extension::UnlinkedCondition() called - Quorvel -  Running a fallback for condition ID " + conditionId +
            ". Make sure you ran LinkCondition()."}},
      {Ace::Expression,
       unlinkedExpression,
       {expression + std::to_string(unlinkedExpression) + ". Make sure you ran LinkExpression()."}},
      {Ace::Expression, -1, {expression + "-1. Make sure you ran LinkExpression()."}},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.id);
    jvm.Clear();
    // Starts at -1 so that the 0 expected below cannot be the initial value.
    jlong conditionResult = -1;
    jobject line = Run(c.kind, c.id, {}, &conditionResult);
    EXPECT_EQ(ToastTexts(), c.toasts);
    EXPECT_TRUE(jvm.Events(ho).empty());
    if (c.kind == Ace::Condition) {
      EXPECT_EQ(conditionResult, 0);
    }
    if (c.kind == Ace::Expression) {
      const ExpressionResult result = jvm.Result(line);
      EXPECT_EQ(result.kind, "int");
      EXPECT_EQ(result.count, 1);
      EXPECT_EQ(result.intValue, 0);
    }
  }
}

TEST_F(DispatchTest, NullTextParameterSkipsTheMemberAndGivesTheNeutralValue) {
  Action(58, {R"({"k":"v"})"});
  jvm.Clear();
  // The parse above has already raised its condition on this object, so the later check compares
  // with this copy instead of an empty list.
  const std::vector<int> raisedBefore = jvm.Events(ho);

  EXPECT_EQ(Condition(1, {nullptr}), 0);
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{
                              "ActionOrCondition() error - Quorvel -  Error calling condition \"\" (ID 1); text "
                              "parameter index 0 was given a null string pointer.\nWas the parameter type different "
                              "when the condition was created in the MFA?"});

  // The neutral value follows the return kind of the skipped member: integer 0 for expression 8,
  // the empty text for expression 7.
  const ExpressionResult integer = Expression(8, {nullptr});
  EXPECT_EQ(integer.kind, "int");
  EXPECT_EQ(integer.intValue, 0);

  const ExpressionResult text = Expression(7, {nullptr});
  EXPECT_EQ(text.kind, "string");
  EXPECT_FALSE(text.nullText);
  EXPECT_EQ(text.text, u"");
  // Nothing reached the document: no error was recorded, nothing raised.
  EXPECT_EQ(jvm.Events(ho), raisedBefore);
  EXPECT_EQ(Text(0), "");
}

TEST_F(DispatchTest, ResultsGoBackByReturnKind) {
  Action(58, {R"({"n":2.5,"s":"text","a":[1,2,3]})"});
  const ExpressionResult number = Expression(17, {"", "n"});
  EXPECT_EQ(number.kind, "float");
  EXPECT_EQ(number.floatValue, 2.5f);

  const ExpressionResult text = Expression(18, {"", "s"});
  EXPECT_EQ(text.kind, "string");
  EXPECT_EQ(text.text, u"text");

  const ExpressionResult count = Expression(24, {"/a"});
  EXPECT_EQ(count.kind, "int");
  EXPECT_EQ(count.intValue, 3);
  // A count of 1 shows that the host was handed one result per call, not a default followed by the
  // real one.
  for (const ExpressionResult& r : {number, text, count}) EXPECT_EQ(r.count, 1);
}

// Records the order of result hand-backs and text releases, forwarding each
// to the library's own operation.
std::vector<std::string>& Order() {
  static std::vector<std::string> order;
  return order;
}
// Copy of the function table, taken before a test replaces entries. The replacements forward
// through this copy; going through the live table would make them call themselves without end.
RuntimeFunctions saved;

void RecordingSetReturnString(jobject ext, jobject exp, const char* text) {
  Order().push_back(std::string("result ") + text);
  saved.exp_setReturnString(ext, exp, text);
}
void RecordingFreeString(jobject unused, jstring string, const char* chars) {
  // The text is copied into the record before the release, since chars may not be used afterwards.
  // A null pointer gets a placeholder because appending it to a std::string is undefined.
  Order().push_back(std::string("free ") + (chars != nullptr ? chars : "(null)"));
  saved.freeString(unused, string, chars);
}

// Swaps two entries of the shared function table and checks the order of the calls. Expression 18
// reads /a, then b, so the record is result found, free b, free /a. Action 29 has no result and
// reads three texts, giving free new, free c, free /a.
TEST_F(DispatchTest, TextsAreReleasedLastFirstAfterTheResult) {
  Action(58, {R"({"a":{"b":"found"}})"});
  RuntimeFunctions& funcs = TheRuntimeFunctions();
  saved = funcs;
  funcs.exp_setReturnString = RecordingSetReturnString;
  funcs.freeString = RecordingFreeString;
  Order().clear();

  const std::string found = Text(18, {"/a", "b"});
  Action(29, {"/a", "c", "new"});

  // Restored before the checks: the table outlives this test, and entries left in place would go
  // on recording later calls.
  funcs = saved;
  EXPECT_EQ(found, "found");
  EXPECT_EQ(Order(), (std::vector<std::string>{"result found", "free b", "free /a", "free new", "free c", "free /a"}));
}

int freed = 0;
void CountingFreeString(jobject unused, jstring string, const char* chars) {
  ++freed;
  saved.freeString(unused, string, chars);
}

// Builds a reader directly on a line with 17 texts. Indexes 0 to 15 are read; index 16 gives null
// without asking the host, which is why the line shows 16 reads and not 17.
TEST_F(DispatchTest, AReaderHoldsAtMostSixteenTexts) {
  std::vector<Value> texts;
  for (int i = 0; i < 17; ++i) texts.push_back("t" + std::to_string(i));
  jobject action = jvm.NewAction(texts);
  RuntimeFunctions& funcs = TheRuntimeFunctions();
  saved = funcs;
  funcs.freeString = CountingFreeString;
  freed = 0;
  {
    const Extension& ext = *reinterpret_cast<Extension*>(handle);
    HostParamReader reader(ext.Runtime.Refs().Wrapper(), action, ActionGetters);
    // Only EXPECT checks stand between the swap and the restore: a failing ASSERT would leave the
    // test with the counting function still in the table.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(std::string(reader.ReadTextParam(i)), "t" + std::to_string(i));
    EXPECT_EQ(reader.ReadTextParam(16), nullptr);
    reader.ReleaseTexts();
    EXPECT_EQ(freed, 16);
  }
  // The reader's scope ended while the counter was still installed, so a count that stays at 16
  // shows that its destruction does not release the texts a second time.
  funcs = saved;
  EXPECT_EQ(freed, 16);
  EXPECT_EQ(jvm.Reads(action).size(), 16u);
  EXPECT_EQ(jvm.Logs().back().text, "Text parameter index 16 not read: one call holds at most 16 texts.\n");
}

// An object made without a wrapper (the native called with a null
// receiver) holds an empty wrapper reference. Its parameter reads get a
// null wrapper, which each read logs and answers with nothing, instead of
// reading the empty reference (which stops the process).
TEST_F(DispatchTest, AnObjectWithoutAWrapperReadsNoParameters) {
  const jlong bare = createRunObject(env, nullptr, nullptr, nullptr, 0);
  ASSERT_NE(bare, 0);
  jvm.Clear();
  jobject action = jvm.NewAction({R"({"k":"v"})"});
  actionJump(env, nullptr, bare, 58, action);
  EXPECT_TRUE(jvm.Reads(action).empty());
  std::vector<std::string> logs;
  for (const LogEntry& entry : jvm.Logs()) logs.push_back(entry.text);
  // The null host object in this message is the wrapper; the action line is valid, and its empty
  // read list shows that its getter was not called. Other lines may be logged too, so the text is
  // searched for.
  EXPECT_NE(std::find(logs.begin(), logs.end(),
                      "act_getParamExpString was given a null host object; nothing was called.\n"),
            logs.end());
  destroyRunObject(env, nullptr, bare, JNI_FALSE);
}

}  // namespace
}  // namespace quorvel::jvm_test
