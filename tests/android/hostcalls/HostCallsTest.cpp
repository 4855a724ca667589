// The host-call operations with hosts that misbehave or hand over odd
// objects: what the getters are given, null line objects, and an object
// whose wrapper has no "ho" object.
#include <string>
#include <vector>

#include "tests/android/vm/RunObjectFixture.h"


namespace quorvel::jvm_test {
namespace {

using HostCallsTest = RunObjectTest;

TEST_F(HostCallsTest, TextAndFloatGettersAreGivenTheWrappersRunLoop) {
  jobject action = Run(Ace::Action, 0, {"a", "b", 1.5f});
  jobject condition = Run(Ace::Condition, 3, {"key", 1});
  jobject rh = jvm.Rh(wrapper);
  jclass list = env->FindClass("java/util/List");
  jmethodID size = env->GetMethodID(list, "size", "()I");
  jmethodID get = env->GetMethodID(list, "get", "(I)Ljava/lang/Object;");
  // The expected numbers count the text and float parameters. The action reads two texts and a
  // float, so its list holds 3 run loops. The condition has two parameters but expects 1, because
  // the integer 1 adds no entry.
  for (auto [line, expected] : {std::pair{action, 3}, std::pair{condition, 1}}) {
    jclass type = env->GetObjectClass(line);
    jobject loops = env->GetObjectField(line, env->GetFieldID(type, "runLoops", "Ljava/util/List;"));
    ASSERT_EQ(env->CallIntMethod(loops, size), expected);
    ASSERT_FALSE(env->ExceptionCheck());
    for (jint i = 0; i < expected; ++i) {
      jobject loop = env->CallObjectMethod(loops, get, i);
      ASSERT_FALSE(env->ExceptionCheck());
      // Two local references to one Java object may differ as pointers, so identity has to be
      // asked of the VM.
      EXPECT_TRUE(env->IsSameObject(loop, rh));
    }
  }
}

TEST_F(HostCallsTest, NullLineObjectsAreReportedAndNothingIsCalled) {
  // Gives action 58 a document to lose: the null call of the same action below must leave it as it
  // is, which the last line checks by dumping it.
  Action(58, {R"({"kept":1})"});
  jvm.Clear();
  jvm.ActionJump(wrapper, handle, 58, nullptr);
  EXPECT_EQ(jvm.ConditionJump(wrapper, handle, 1, nullptr), 0);
  jvm.ExpressionJump(wrapper, handle, 0, nullptr);

  std::vector<std::string> errors;
  for (const LogEntry& line : jvm.Logs()) {
    if (line.priority == 6) errors.push_back(line.text);
  }
  // One line per call, in call order, shows that each member stopped at its first use of the line
  // object. Expression 0 reads no parameter, so it meets the null when it hands back its text.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "act_getParamExpString was given a null host object; nothing was called.\n",
                        "cnd_getParamExpString was given a null host object; nothing was called.\n",
                        "exp_setReturnString was given a null host object; nothing was called.\n"}));
  EXPECT_EQ(Text(34, {-1}), R"({"kept":1})");
}

TEST_F(HostCallsTest, AnObjectWithoutHoWorksAndRaisesNothing) {
  jobject bare = jvm.NewWrapper();
  jclass type = env->GetObjectClass(bare);
  // The field must be null before CreateRunObject, which looks it up. Reading a null field raises
  // no Java exception, hence "No exception!" in the expected log.
  env->SetObjectField(bare, env->GetFieldID(type, "ho", "LObjects/CExtension;"), nullptr);
  const jlong h = jvm.CreateRunObject(bare);
  ASSERT_NE(h, 0);
  jvm.ActionJump(bare, h, 58, jvm.NewAction({R"({"a":true})"}));
  jobject dump = jvm.NewExpression({-1});
  jvm.ExpressionJump(bare, h, 34, dump);
  jvm.DestroyRunObject(bare, h);

  // The text is read from the Java expression object, so it is still there after the run object is
  // destroyed.
  EXPECT_EQ(ToUtf8(jvm.Result(dump).text), R"({"a":true})");
  EXPECT_EQ(jvm.Logs(), (std::vector<LogEntry>{
                            {6, "Quorvel", "Could not get javaHoObject, got exception No exception!.\n"},
                            {6, "Quorvel",
                             "GenerateEvent ID 63 skipped: the object has no host object to raise it on.\n"}}));
}

}  // namespace
}  // namespace quorvel::jvm_test
