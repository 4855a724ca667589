// Creating, driving and destroying run objects through the natives, with
// the document members doing real work end to end.
#include <string>
#include <vector>

#include "frame/dispatch/Links.h"
#include "tests/android/vm/GlobalRefCounter.h"
#include "tests/android/vm/RunObjectFixture.h"

namespace quorvel::jvm_test {
namespace {

using LifecycleTest = RunObjectTest;

// A zero or stale handle: tests/android/HostAbuseTest.cpp.
TEST_F(LifecycleTest, LifecycleAnswersAreConstant) {
  EXPECT_EQ(jvm.HandleRunObject(wrapper, handle), 1);
  EXPECT_EQ(jvm.DisplayRunObject(wrapper, handle), 2);
  EXPECT_EQ(jvm.PauseRunObject(wrapper, handle), 0);
  EXPECT_EQ(jvm.ContinueRunObject(wrapper, handle), 0);
  const int conditions = quorvel::ExtensionLinks().conditions.IdCount();
  for (jlong ignored : {jlong{0}, jlong{-1}, handle}) EXPECT_EQ(jvm.GetNumberOfConditions(wrapper, ignored), conditions);
  EXPECT_TRUE(jvm.Logs().empty());
}

TEST_F(LifecycleTest, ParseTextFillsTheDocumentAndRaisesItsCondition) {
  const std::string json = R"({"a":[1,2.5,"x"],"b":{"c":null}})";
  Action(58, {json});
  EXPECT_EQ(jvm.Events(ho), std::vector<int>{63});
  EXPECT_EQ(Text(34, {-1}), json);
  EXPECT_EQ(Text(0), "");
}

TEST_F(LifecycleTest, FailedParseSetsTheErrorBeforeRaisingConditionZero) {
  Action(58, {R"({"kept":true})"});
  std::vector<std::string> seenInHandler;
  jvm.OnEvent(ho, [&](int id, int) {
    if (id != 0) return;
    seenInHandler.push_back(Text(0));
    seenInHandler.push_back(Condition(0) == 1 ? "condition 0 true" : "condition 0 false");
  });
  Action(58, {"{"});
  ASSERT_EQ(seenInHandler.size(), 2u);
  EXPECT_EQ(seenInHandler[0].rfind("[json.exception.parse_error.101] parse error at line 1, column 2", 0), 0u)
      << seenInHandler[0];
  EXPECT_EQ(seenInHandler[1], "condition 0 true");
  EXPECT_EQ(Text(0), seenInHandler[0]);
  EXPECT_EQ(Text(34, {-1}), R"({"kept":true})");
}

TEST_F(LifecycleTest, TwoObjectsKeepSeparateDocuments) {
  jobject otherWrapper = jvm.NewWrapper();
  const jlong other = jvm.CreateRunObject(otherWrapper);
  ASSERT_NE(other, 0);
  EXPECT_NE(other, handle);
  Action(58, {R"({"first":1})"});
  jvm.ActionJump(otherWrapper, other, 58, jvm.NewAction({R"({"second":2})"}));
  jobject otherDump = jvm.NewExpression({-1});
  jvm.ExpressionJump(otherWrapper, other, 34, otherDump);

  EXPECT_EQ(Text(34, {-1}), R"({"first":1})");
  EXPECT_EQ(ToUtf8(jvm.Result(otherDump).text), R"({"second":2})");
  // Each object raises on its own "ho" object.
  EXPECT_EQ(jvm.Events(ho), std::vector<int>{63});
  EXPECT_EQ(jvm.Events(jvm.Ho(otherWrapper)), std::vector<int>{63});
  jvm.DestroyRunObject(otherWrapper, other);
}

TEST_F(LifecycleTest, TextsOutsideTheBasicPlaneRoundTrip) {
  const std::u16string emoji = u"smile \U0001F600 and \u00e9";
  Action(29, {"", "k", emoji});
  const ExpressionResult read = Expression(18, {"", "k"});
  EXPECT_EQ(read.text, emoji);

  const std::u16string json = u"{\"e\":\"\U0001F600\",\"\U0001F601\":[\"\u4e2d\"]}";
  Action(58, {json});
  EXPECT_EQ(Expression(34, {-1}).text, json);
  EXPECT_EQ(Expression(18, {"", ToUtf8(u"\U0001F601")}).text, u"");  // an array, not a string
  EXPECT_EQ(Expression(18, {"", "e"}).text, u"\U0001F600");
}

TEST_F(LifecycleTest, ManyCreateUseDestroyCyclesLeaveNoGlobalReferences) {
  jobject cycleWrapper = jvm.NewWrapper();
  auto cycle = [&] {
    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    const jlong h = jvm.CreateRunObject(cycleWrapper);
    jvm.ActionJump(cycleWrapper, h, 58, jvm.NewAction({R"({"a":1})"}));
    jvm.ExpressionJump(cycleWrapper, h, 18, jvm.NewExpression({"", "a"}));
    jvm.DestroyRunObject(cycleWrapper, h);
    env->PopLocalFrame(nullptr);
  };
  cycle();  // the process-wide caches are made on first use
  GlobalRefCounter counter(env);
  // 100,000 cycles; fewer in an emulated VM (QUORVEL_JVM_CYCLES, set by the build).
  for (int i = 0; i < QUORVEL_JVM_CYCLES; ++i) cycle();
  // Per object: the wrapper reference, its class, "ho" and its class.
  EXPECT_EQ(counter.Made(), QUORVEL_JVM_CYCLES * 4);
  EXPECT_EQ(counter.Live(), 0);
}

}  // namespace
}  // namespace quorvel::jvm_test
