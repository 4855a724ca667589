#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "frame/catalog/AceCatalog.h"
#include "frame/dispatch/Dispatch.h"
#include "frame/descriptor/EmbeddedDescriptor.h"
#include "tests/frame/Boxes.h"
#include "tests/frame/dispatch/FakeMembers.h"
#include "host/headless/HeadlessObject.h"

using namespace quorvel;

namespace {

using frame_test::Box;
using frame_test::Fake;
using frame_test::FakeLink;
using frame_test::ResetFake;
using frame_test::TestLinks;
using frame_test::TakeBoxes;
using headless::Arg;
using headless::HeadlessObject;
using headless::QueuedReader;
using Strings = std::vector<std::string>;

// Short names, so that the template arguments of FakeLink read like the parameter list of the
// member it stands for.
constexpr ParamKind T = ParamKind::Text;
constexpr ParamKind I = ParamKind::Integer;
constexpr ParamKind F = ParamKind::Float;

AceResult Truth(bool b) {
  AceResult r{};
  r.truth = b;
  return r;
}
AceResult Number(float f) {
  AceResult r{};
  r.number = f;
  return r;
}
// The callers pass string literals, whose characters outlive the dispatch and the checks after it.
AceResult Text(const char* t) {
  AceResult r{};
  r.text = t;
  return r;
}

// Dispatches against a catalogue of the test's own, built from the embedded
// descriptor or a given text, with stand-in members bound to its IDs.
class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    Use(std::string(vantrelExtJSON, vantrelExtJSONSize));
    ResetFake();
  }
  // Returns void because ASSERT_NE may only be used in a function that does. The link tables are
  // rebuilt with the catalogue, since they take their row counts from its lists; links bound
  // before the call are gone afterwards.
  void Use(const std::string& text) {
    catalog = BuildCatalog(text.data(), text.size());
    ASSERT_NE(catalog, nullptr);
    links = std::make_unique<TestLinks>(*catalog);
    // Done last, so that boxes recorded while obj was constructed or the catalogue was built do
    // not count in a test.
    headless::ClearRecords();
  }
  // Takes the members of the language object without their braces and adds the same shape as the
  // embedded text: a "//" line with a number, then the JSON body. An ID is the position of a
  // record in its list, so the first entry of "Actions" is action 0.
  void UseLists(const std::string& lists) {
    Use("//1\n{\"UK English\":{" + lists + "}}");
  }

  // Each of these three helpers queues the arguments, dispatches, and then replaces reads with
  // what this one call read. When the dispatcher throws, reads keeps the value of the call before.
  void Action(int id, std::vector<Arg> args) {
    QueuedReader reader(std::move(args));
    DispatchAction(Tables(), obj.ext, id, reader);
    reads = reader.Reads();
  }
  bool Condition(int id, std::vector<Arg> args) {
    QueuedReader reader(std::move(args));
    const bool result = DispatchCondition(Tables(), obj.ext, id, reader);
    reads = reader.Reads();
    return result;
  }
  ExpressionOutcome Expression(int id, std::vector<Arg> args) {
    QueuedReader reader(std::move(args));
    const ExpressionOutcome out = DispatchExpression(Tables(), obj.ext, id, reader);
    reads = reader.Reads();
    return out;
  }

  HeadlessObject obj;
  // Put together anew for each call, so a dispatch sees the catalogue and links of that moment,
  // also after Use() or catalog.reset().
  DispatchTables Tables() const { return {catalog.get(), &links->Tables()}; }

  std::unique_ptr<AceCatalog> catalog;
  // TestLinks copies only the list lengths out of the catalogue, so the tables stay usable when
  // the catalogue is reset.
  std::unique_ptr<TestLinks> links;
  // The reads of the latest dispatch, in order: kind letter, then parameter index, as in "T0".
  // Integer reads carry a further number after a colon, which differs with the parameter's type:
  // Comparison gives 23 and NewDirection 29 in the tests below.
  Strings reads;
};

TEST_F(Dispatch, ParametersAreReadInTheRecordsKindsAndOrder) {
  links->Bind(AceKind::Action, 0, FakeLink<ResultKind::None, T, T, F>());
  Action(0, {std::string("a"), std::string("b"), 2.5f});
  EXPECT_EQ(reads, (Strings{"T0", "T1", "F2"}));
  // std::to_string writes a float with six decimals, hence 2.500000 for 2.5.
  EXPECT_EQ(Fake().values, (Strings{"T:a", "T:b", "F:2.500000"}));

  // Clears the recorded values as well as setting the result; without it the values of the action
  // would still stand in front of the condition's.
  ResetFake(Truth(true));
  links->Bind(AceKind::Condition, 3, FakeLink<ResultKind::Bool, T, I>());
  EXPECT_TRUE(Condition(3, {std::string("k"), 7}));
  EXPECT_EQ(reads, (Strings{"T0", "I1:22"}));
  EXPECT_EQ(Fake().values, (Strings{"T:k", "I:7"}));

  ResetFake(Text("out"));
  links->Bind(AceKind::Expression, 21, FakeLink<ResultKind::Text, T, I>());
  const ExpressionOutcome text = Expression(21, {std::string("p"), 4});
  EXPECT_EQ(reads, (Strings{"T0", "I1:1"}));
  EXPECT_EQ(text.returnType, ReturnType::Text);
  EXPECT_STREQ(text.value.text, "out");

  ResetFake(Number(1.5f));
  links->Bind(AceKind::Expression, 6, FakeLink<ResultKind::Float, T>());
  const ExpressionOutcome number = Expression(6, {std::string("k")});
  EXPECT_EQ(number.returnType, ReturnType::Float);
  EXPECT_EQ(number.value.number, 1.5f);
  // No box was taken earlier in this test, so this covers all four dispatches.
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(Dispatch, ConditionResultAndParameterlessIds) {
  for (const int id : {0, 57, 59, 60, 61, 62, 63, 64, 65, 66}) {
    SCOPED_TRACE(id);
    // Both answers are tried because false is also what an unlinked condition gives; the call
    // count below shows that the member itself was asked.
    for (const bool truth : {true, false}) {
      ResetFake(Truth(truth));
      links->Bind(AceKind::Condition, id, FakeLink<ResultKind::Bool>());
      EXPECT_EQ(Condition(id, {}), truth);
      EXPECT_TRUE(reads.empty());
      EXPECT_EQ(Fake().calls, 1);
    }
  }
}

TEST_F(Dispatch, RealMemberThroughItsLink) {
  links->Bind(AceKind::Action, 58, Link<&Extension::ParseText>());
  Action(58, {std::string(R"({"b":1,"a":2})")});
  // The dump keeps b before a, the order of the input, and the parse raises exactly one event, 63.
  EXPECT_EQ(std::string(obj.ext.document.dump()), R"({"b":1,"a":2})");
  EXPECT_EQ(obj.RaisedIds(), (std::vector<int>{63}));
}

TEST_F(Dispatch, UnlinkedAndOutOfRangeIdsTakeTheFallbacks) {
  // The first IDs past the tables, whatever the descriptor lists.
  const int unlinkedAction = links->Tables().actions.IdCount();
  const int unlinkedCondition = links->Tables().conditions.IdCount();
  const int unlinkedExpression = links->Tables().expressions.IdCount();
  const Box actionFallback = {"Extension::UnlinkedAction() called - Quorvel",
                              "Running a fallback for action ID " + std::to_string(unlinkedAction) +
                                  ". Make sure you ran LinkAction()."};
  Action(unlinkedAction, {});
  EXPECT_EQ(TakeBoxes(), (std::vector<Box>{actionFallback}));
  // A negative ID and an ID whose row holds an empty link end in the same fallback, with one box
  // each.
  Action(-1, {});
  Action(5, {});  // in range, never linked
  EXPECT_EQ(TakeBoxes().size(), 2u);
  EXPECT_TRUE(reads.empty());

  // A condition without a link reports twice, first the linking error and then the fallback, where
  // an action reports once.
  EXPECT_FALSE(Condition(unlinkedCondition, {}));
  const std::string past = std::to_string(unlinkedCondition);
  const std::vector<Box> outOfRange = {
      {"Condition linking error - Quorvel",
       "Missing condition ID " + past +
           " in extension Quorvel. This ID was not linked in Extension ctor with LinkCondition()."},
      {"Extension::UnlinkedCondition() called - Quorvel",
       "Running a fallback for condition ID " + past + ". Make sure you ran LinkCondition()."}};
  EXPECT_EQ(TakeBoxes(), outOfRange);
  // ID 4 has a row with an empty link, so the first box differs from the one for an ID past the
  // table; the fallback box has the same wording.
  EXPECT_FALSE(Condition(4, {}));
  const std::vector<Box> notLinked = {
      {"Condition linking error - Quorvel",
       "Missing condition ID 4 in extension Quorvel. Condition existed in vector, but was NULL. Might not be linked."},
      {"Extension::UnlinkedCondition() called - Quorvel",
       "Running a fallback for condition ID 4. Make sure you ran LinkCondition()."}};
  EXPECT_EQ(TakeBoxes(), notLinked);

  for (const int id : {unlinkedExpression, -1}) {
    SCOPED_TRACE(id);
    const ExpressionOutcome out = Expression(id, {});
    // No record exists to name a return type for these IDs, so the outcome is the integer 0.
    EXPECT_EQ(out.returnType, ReturnType::Integer);
    EXPECT_EQ(out.value.integer, 0);
    const std::vector<Box> fallback = {{"Extension::UnlinkedExpression() called - Quorvel",
                                        "Running a fallback for expression ID " + std::to_string(id) +
                                            ". Make sure you ran LinkExpression()."}};
    EXPECT_EQ(TakeBoxes(), fallback);
  }
  // ID 7 has a record but no link: the outcome keeps the record's return type, with an empty text
  // and not a null one.
  const ExpressionOutcome text = Expression(7, {std::string("k")});
  EXPECT_EQ(text.returnType, ReturnType::Text);
  EXPECT_STREQ(text.value.text, "");
  // Looks at the last dispatch only: the queued "k" was not read, as the missing link is found
  // before any parameter is.
  EXPECT_TRUE(reads.empty());
  EXPECT_EQ(Fake().calls, 0);
}

TEST_F(Dispatch, WithoutACatalogueNothingIsDispatched) {
  // Leaves a null catalogue beside link tables that still have their rows, so the fallbacks below
  // come from the catalogue alone.
  catalog.reset();
  Action(0, {});
  EXPECT_FALSE(Condition(0, {}));
  const ExpressionOutcome out = Expression(0, {});
  EXPECT_EQ(out.returnType, ReturnType::Integer);
  EXPECT_EQ(out.value.integer, 0);
  EXPECT_EQ(TakeBoxes().size(), 4u);  // action fallback, condition linking and fallback, expression fallback
  EXPECT_EQ(NumberOfConditions(nullptr), 0);
  // Asked for the type alone, a missing catalogue answers None, while the dispatch above had to
  // give some value and gave the integer 0.
  EXPECT_EQ(ExpressionReturnType(nullptr, 0), ReturnType::None);
}

TEST_F(Dispatch, NullTextStopsTheCall) {
  links->Bind(AceKind::Condition, 32, FakeLink<ResultKind::Bool, T, T, T>());
  EXPECT_FALSE(Condition(32, {std::string("a"), 0}));  // an integer where the text is: the reader gives null
  // Reading stops at the null text, so index 2 is not asked for although the record lists three
  // texts.
  EXPECT_EQ(reads, (Strings{"T0", "T1"}));
  const std::vector<Box> condition = {
      {"ActionOrCondition() error - Quorvel",
       "Error calling condition \"\" (ID 32); text parameter index 1 was given a null string pointer.\n"
       "Was the parameter type different when the condition was created in the MFA?"}};
  EXPECT_EQ(TakeBoxes(), condition);

  // Two expressions with different return types, to show that the neutral value follows the
  // record: 0 for the integer, an empty text for the text.
  links->Bind(AceKind::Expression, 8, FakeLink<ResultKind::Integer, T>());
  links->Bind(AceKind::Expression, 7, FakeLink<ResultKind::Text, T>());
  const ExpressionOutcome integer = Expression(8, {0});
  EXPECT_EQ(integer.returnType, ReturnType::Integer);
  EXPECT_EQ(integer.value.integer, 0);
  const ExpressionOutcome text = Expression(7, {0});
  EXPECT_EQ(text.returnType, ReturnType::Text);
  EXPECT_STREQ(text.value.text, "");
  const Box expression8 = {"Oskel::Expression() error - Quorvel",
                           "Error calling expression \"\" (ID 8); parameter index 0 was given a null string pointer.\n"
                           "Was the parameter type different when the expression was created in the MFA?"};
  // The condition's box was taken above, so the first one left belongs to ID 8; the box of ID 7
  // follows it and is not compared.
  EXPECT_EQ(TakeBoxes().front(), expression8);
  EXPECT_EQ(Fake().calls, 0);
}

TEST_F(Dispatch, MemberThatDisagreesWithTheRecordIsNotCalled) {
  // One disagreement per link: a parameter too few, a result where none is expected, a wrong
  // parameter kind and a wrong result kind.
  links->Bind(AceKind::Action, 0, FakeLink<ResultKind::None, T, T>());
  links->Bind(AceKind::Action, 1, FakeLink<ResultKind::Bool, T>());
  links->Bind(AceKind::Condition, 1, FakeLink<ResultKind::Bool, I>());
  links->Bind(AceKind::Expression, 6, FakeLink<ResultKind::Text, T>());
  Action(0, {std::string("a"), std::string("b"), 1.0f});
  // All three parameters the record lists are read before the kinds are compared with the link, so
  // a refused call has still used up its arguments.
  EXPECT_EQ(reads, (Strings{"T0", "T1", "F2"}));
  Action(1, {std::string("a")});
  EXPECT_FALSE(Condition(1, {std::string("a")}));
  const ExpressionOutcome out = Expression(6, {std::string("k")});
  // The type comes from the record, a float, and not from the link, which claims a text.
  EXPECT_EQ(out.returnType, ReturnType::Float);
  EXPECT_EQ(out.value.number, 0.0f);
  EXPECT_EQ(Fake().calls, 0);
  const std::vector<Box> expected = {
      {"ActionOrCondition() error - Quorvel",
       "Error calling action \"\" (ID 0); the parameters read (Text, Text, Float) do not match the linked "
       "member's (Text, Text)."},
      {"ActionOrCondition() error - Quorvel",
       "Error calling action \"\" (ID 1); the linked member returns a boolean where nothing is expected."},
      {"ActionOrCondition() error - Quorvel",
       "Error calling condition \"\" (ID 1); the parameters read (Text) do not match the linked member's (Integer)."},
      {"Oskel::Expression() error - Quorvel",
       "Error calling expression \"\" (ID 6); the linked member returns a text where a float is expected."},
  };
  EXPECT_EQ(TakeBoxes(), expected);
}

TEST_F(Dispatch, NumAutoPropsDecidesHowManyAreRead) {
  // The four records read one of two listed parameters, three where only one is listed, 17 where
  // 16 is the limit, and a negative number, which counts as none.
  UseLists(R"("Actions":[{"Parameters":[["Text"],["Text"]],"NumAutoProps":1,"Title":"Greet"},)"
           R"({"Parameters":[["Text"]],"NumAutoProps":3},)"
           R"({"Parameters":[["Text"]],"NumAutoProps":17},)"
           R"({"Parameters":[["Text"]],"NumAutoProps":-4}])");
  struct Case {
    int id;
    AceLink link;
    std::vector<Arg> args;
    Strings reads;
    int calls;
    // Only the texts of the boxes; the titles are left out of the comparison.
    Strings boxes;
  };
  const std::vector<Case> cases = {
      {0, FakeLink<ResultKind::None, T>(), {std::string("a")}, {"T0"}, 1, {}},
      {0, FakeLink<ResultKind::None, T, T>(), {std::string("a")}, {"T0"}, 0,
       {"Error calling action \"Greet\" (ID 0); the parameters read (Text) do not match the linked member's "
        "(Text, Text)."}},
      // Past the record's list the code is 0, which reads a text.
      {1, FakeLink<ResultKind::None, T, T, T>(), {std::string("a"), std::string("b"), std::string("c")},
       {"T0", "T1", "T2"}, 1, {}},
      {2, FakeLink<ResultKind::None, T>(), {std::string("a")}, {}, 0,
       {"Error calling action \"\" (ID 2); it asks for 17 parameters, but at most 16 can be read."}},
      {3, FakeLink<ResultKind::None>(), {}, {}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ResetFake();
    // Binding overwrites the link in the row, which lets two cases share ID 0 with different
    // members.
    links->Bind(AceKind::Action, c.id, c.link);
    Action(c.id, c.args);
    EXPECT_EQ(reads, c.reads);
    EXPECT_EQ(Fake().calls, c.calls);
    Strings boxes;
    for (const Box& b : TakeBoxes()) boxes.push_back(b.second);
    EXPECT_EQ(boxes, c.boxes);
  }
}

TEST_F(Dispatch, ParameterCodesOfTheRecord) {
  // These records have no NumAutoProps, and all five parameters of the action are read.
  UseLists(R"("Actions":[{"Parameters":[["Comparison"],["NewDirection"],["Float"],["Object"],["Filename"]]}],)"
           R"("Expressions":[{"Parameters":[["Text"],["Speed"],["Text"]],"Returns":"Text"},)"
           R"({"Parameters":[["Float"]],"Returns":"Integer"}])");
  links->Bind(AceKind::Action, 0, FakeLink<ResultKind::None, I, I, F, T, T>());
  Action(0, {3, 4, 0.5f, 0, std::string("f")});  // the Object code reads a text, unchecked
  EXPECT_EQ(reads, (Strings{"I0:23", "I1:29", "F2", "T3", "T4"}));
  EXPECT_EQ(Fake().values, (Strings{"I:3", "I:4", "F:0.500000", "T:null", "T:f"}));

  ResetFake(Text("x"));
  // "Speed" has no expression parameter code and comes out as 0. For an action code 0 reads a
  // text, but for an expression it ends the call.
  links->Bind(AceKind::Expression, 0, FakeLink<ResultKind::Text, T, T, T>());
  const ExpressionOutcome out = Expression(0, {std::string("a"), std::string("b"), std::string("c")});
  EXPECT_STREQ(out.value.text, "");
  EXPECT_EQ(reads, (Strings{"T0"}));  // nothing after the failure is read
  EXPECT_EQ(Fake().calls, 0);
  const std::vector<Box> expected = {
      {"Oskel::Expression() error - Quorvel",
       "Error calling expression \"\" (ID 0); parameter index 1 has unrecognised ExpParams 0."}};
  EXPECT_EQ(TakeBoxes(), expected);

  ResetFake();
  links->Bind(AceKind::Expression, 1, FakeLink<ResultKind::Integer, F>());
  Expression(1, {0.25f});
  EXPECT_EQ(reads, (Strings{"F0"}));
  EXPECT_EQ(Fake().calls, 1);
}

TEST_F(Dispatch, IdWithALinkButNoRecordIsUnlinked) {
  // Each list holds the number 5 where a record object belongs. The list has length 1, so a link
  // row exists for ID 0, but there is no record to dispatch by.
  UseLists(R"("Actions":[5],"Conditions":[5],"Expressions":[5])");
  // Bind ignores an ID outside the table, so without this row the test would pass for the wrong
  // reason.
  ASSERT_EQ(links->Tables().actions.IdCount(), 1);
  links->Bind(AceKind::Action, 0, FakeLink<ResultKind::None>());
  links->Bind(AceKind::Condition, 0, FakeLink<ResultKind::Bool>());
  links->Bind(AceKind::Expression, 0, FakeLink<ResultKind::Integer>());
  Action(0, {});
  EXPECT_FALSE(Condition(0, {}));
  EXPECT_EQ(Expression(0, {}).value.integer, 0);
  EXPECT_EQ(Fake().calls, 0);
  const std::vector<Box> boxes = TakeBoxes();
  // One box from the action, two from the condition and one from the expression; boxes[2] is the
  // condition's fallback.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].first, "Extension::UnlinkedAction() called - Quorvel");
  EXPECT_EQ(boxes[1].first, "Condition linking error - Quorvel");
  EXPECT_EQ(boxes[3].first, "Extension::UnlinkedExpression() called - Quorvel");
}

TEST_F(Dispatch, ExceptionFromAMemberGoesOn) {
  links->Bind(AceKind::Action, 58, FakeLink<ResultKind::None, T>());
  Fake().throws = true;
  // A reader of its own, because the Action helper sets reads only after the dispatcher has
  // returned, which it does not do here.
  QueuedReader reader({std::string("x")});
  EXPECT_THROW(DispatchAction(Tables(), obj.ext, 58, reader), std::runtime_error);
  // The parameter was read before the member ran and threw.
  EXPECT_EQ(reader.Reads(), (Strings{"T0"}));
}

TEST(ProcessWideDispatch, AnswersFromTheEmbeddedDescriptor) {
  HeadlessObject obj;  // loads the descriptor
  // The tables the running extension uses, not a TestLinks; their sizes serve as the first IDs out
  // of range.
  const MemberLinks& links = ExtensionLinks();
  EXPECT_EQ(NumberOfConditions(), links.conditions.IdCount());
  EXPECT_EQ(ExpressionReturnType(6), ReturnType::Float);
  EXPECT_EQ(ExpressionReturnType(0), ReturnType::Text);
  EXPECT_EQ(ExpressionReturnType(links.expressions.IdCount()), ReturnType::None);
  // Drops whatever loading the descriptor recorded, so that the count at the end covers the three
  // calls below: one box, two and one.
  headless::ClearRecords();
  obj.Action(links.actions.IdCount());
  EXPECT_FALSE(obj.Condition(links.conditions.IdCount()));
  // std::get throws if the result holds another type, so this checks for an integer as well as for
  // 0.
  EXPECT_EQ(std::get<int>(obj.Expression(-1)), 0);
  EXPECT_EQ(TakeBoxes().size(), 4u);
}

}  // namespace
