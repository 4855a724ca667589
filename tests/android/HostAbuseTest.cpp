// What a game can do to an object that the library must survive: destroy
// it inside one of its own events, call it with a stale or garbage handle,
// call it from a thread other than the loading one.
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/android/vm/RunObjectFixture.h"


namespace quorvel::jvm_test {
namespace {

std::string HexHandle(jlong handle) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIx64, static_cast<std::uint64_t>(handle));
  return text;
}

std::vector<std::string> LogTexts(const std::vector<LogEntry>& logs, const std::string& containing) {
  std::vector<std::string> out;
  for (const LogEntry& entry : logs) {
    if (entry.text.find(containing) != std::string::npos) out.push_back(entry.text);
  }
  return out;
}

class HostAbuseTest : public RunObjectTest {
 protected:
  // The lines a call with a handle that names no live object must log.
  std::string NotLive(const char* entry, jlong stale) const {
    return std::string(entry) + " called with handle " + HexHandle(stale) + ", which names no live object. Ignored.\n";
  }

  // Every entry point on `stale`: nothing read, neutral answers, one error
  // line per call naming the entry point, the lifecycle answers unchanged.
  void ExpectEveryCallRefused(jlong stale) {
    jvm.Clear();
    jobject action = jvm.NewAction({"{\"x\":1}"});
    jvm.ActionJump(wrapper, stale, 58, action);
    EXPECT_TRUE(jvm.Reads(action).empty());
    jobject condition = jvm.NewCondition({"", "x"});
    EXPECT_EQ(jvm.ConditionJump(wrapper, stale, 29, condition), 0);
    EXPECT_TRUE(jvm.Reads(condition).empty());
    for (const auto& [id, kind] : std::vector<std::pair<int, std::string>>{{18, "string"}, {17, "float"}, {24, "int"}}) {
      jobject expression = jvm.NewExpression({"", "x"});
      jvm.ExpressionJump(wrapper, stale, id, expression);
      const ExpressionResult result = jvm.Result(expression);
      EXPECT_EQ(result.count, 1) << id;  // never a stale result left for the host
      EXPECT_EQ(result.kind, kind) << id;
      EXPECT_FALSE(result.nullText);
      EXPECT_TRUE(result.text.empty());
      EXPECT_EQ(result.intValue, 0);
      EXPECT_EQ(result.floatValue, 0.0f);
    }
    EXPECT_EQ(jvm.HandleRunObject(wrapper, stale), 1);
    EXPECT_EQ(jvm.DisplayRunObject(wrapper, stale), 2);
    EXPECT_EQ(jvm.PauseRunObject(wrapper, stale), 0);
    EXPECT_EQ(jvm.ContinueRunObject(wrapper, stale), 0);
    jvm.DestroyRunObject(wrapper, stale);

    std::vector<LogEntry> expected;
    for (const char* entry : {"actionJump", "conditionJump", "expressionJump", "expressionJump", "expressionJump",
                              "handleRunObject", "displayRunObject", "pauseRunObject", "continueRunObject",
                              "destroyRunObject"}) {
      expected.push_back({6, "Quorvel", NotLive(entry, stale)});
    }
    EXPECT_EQ(jvm.Logs(), expected);
  }
};

// ---- destroy inside the object's own event ---------------------------------

struct DestroyCase {
  const char* what;
  std::vector<std::pair<int, std::vector<Value>>> before;  // actions run first
  Ace kind;
  int id;
  std::vector<Value> params;
  int destroyOn;            // the raised condition whose handler destroys
  std::vector<int> raised;  // what the object raises in all, up to the destroy
};

TEST_F(HostAbuseTest, DestroyInsideAHandlerEndsTheCallQuietly) {
  const std::vector<DestroyCase> cases = {
      {"error (0) from a failed parse", {}, Ace::Action, 58, {"{"}, 0, {0}},
      {"entered (57) from GoToPath", {}, Ace::Action, 1, {"/a"}, 57, {57}},
      {"current path (58) after entering", {}, Ace::Action, 1, {"/a"}, 58, {57, 58}},
      {"left (59) from GoToParent", {{1, {"/a"}}}, Ace::Action, 24, {}, 59, {57, 58, 59}},
      {"jumped (60) from JumpToPath", {{58, {"{\"a\":{}}"}}}, Ace::Action, 25, {"/a"}, 60, {63, 60}},
      {"parsed (63) from ParseText", {}, Ace::Action, 58, {"{\"a\":1}"}, 63, {63}},
      {"object inserted (29) from InsertObjectHere", {}, Ace::Action, 2, {"k"}, 29, {29}},
      {"error (0) inside a condition", {}, Ace::Condition, 29, {"/a/~2", "k"}, 0, {0}},
      {"error (0) inside an expression", {{58, {"{\"a\":[1]}"}}}, Ace::Expression, 34, {INT_MAX}, 0, {63, 0}},
  };
  for (const DestroyCase& c : cases) {
    SCOPED_TRACE(c.what);
    jobject caseWrapper = env->NewGlobalRef(jvm.NewWrapper());
    jobject caseHo = env->NewGlobalRef(jvm.Ho(caseWrapper));
    const jlong object = jvm.CreateRunObject(caseWrapper);
    ASSERT_NE(object, 0);
    for (const auto& [id, params] : c.before) jvm.ActionJump(caseWrapper, object, id, jvm.NewAction(params));

    // The handler destroys the object, then calls it again: the nested call
    // finds no live object and gives the neutral value.
    std::vector<std::string> nestedTexts;
    jvm.OnEvent(caseHo, [&](int id, int) {
      if (id != c.destroyOn) return;
      jvm.DestroyRunObject(caseWrapper, object);
      jobject nested = jvm.NewExpression({-1});
      jvm.ExpressionJump(caseWrapper, object, 34, nested);
      nestedTexts.push_back(ToUtf8(jvm.Result(nested).text));
    });
    jvm.Clear();
    jobject line = nullptr;
    jlong conditionResult = -1;
    switch (c.kind) {
      case Ace::Action:
        line = jvm.NewAction(c.params);
        jvm.ActionJump(caseWrapper, object, c.id, line);
        break;
      case Ace::Condition:
        line = jvm.NewCondition(c.params);
        conditionResult = jvm.ConditionJump(caseWrapper, object, c.id, line);
        break;
      case Ace::Expression:
        line = jvm.NewExpression(c.params);
        jvm.ExpressionJump(caseWrapper, object, c.id, line);
        break;
    }

    EXPECT_EQ(jvm.Events(caseHo), c.raised);  // nothing raised after the destroy
    EXPECT_EQ(nestedTexts, std::vector<std::string>{""});
    if (c.kind == Ace::Condition) {
      EXPECT_EQ(conditionResult, 0);
    }
    if (c.kind == Ace::Expression) {
      const ExpressionResult result = jvm.Result(line);
      EXPECT_EQ(result.kind, "string");
      EXPECT_FALSE(result.nullText);
      EXPECT_TRUE(result.text.empty());
    }
    EXPECT_EQ(LogTexts(jvm.Logs(), "which names no live object"),
              std::vector<std::string>{NotLive("expressionJump", object)});
    EXPECT_TRUE(LogTexts(jvm.Logs(), "stopped by").empty());

    // Freed on the way out: the handle is stale from now on.
    jvm.OnEvent(caseHo, nullptr);
    jvm.Clear();
    jvm.DestroyRunObject(caseWrapper, object);
    EXPECT_EQ(jvm.Logs(), (std::vector<LogEntry>{{6, "Quorvel", NotLive("destroyRunObject", object)}}));
    env->DeleteGlobalRef(caseHo);
    env->DeleteGlobalRef(caseWrapper);
  }
}

TEST_F(HostAbuseTest, AHandlerMayMakeAndDestroyOtherObjects) {
  jlong made = 0;
  jobject otherWrapper = env->NewGlobalRef(jvm.NewWrapper());
  jvm.OnEvent(ho, [&](int id, int) {
    if (id != 63) return;
    made = jvm.CreateRunObject(otherWrapper);
    jvm.ActionJump(otherWrapper, made, 58, jvm.NewAction({"[1]"}));
    jvm.DestroyRunObject(wrapper, handle);
  });
  Action(58, {"{}"});
  jvm.OnEvent(ho, nullptr);
  ASSERT_NE(made, 0);
  EXPECT_NE(made, handle);  // the destroyed object was still held when the new one was made
  jobject dump = jvm.NewExpression({-1});
  jvm.ExpressionJump(otherWrapper, made, 34, dump);
  EXPECT_EQ(ToUtf8(jvm.Result(dump).text), "[1]");
  jvm.DestroyRunObject(otherWrapper, made);
  env->DeleteGlobalRef(otherWrapper);
  handle = 0;  // destroyed by the handler
}

// ---- handles that name no live object --------------------------------------

TEST_F(HostAbuseTest, StaleAndGarbageHandlesAreRefused) {
  jobject otherWrapper = jvm.NewWrapper();
  const jlong destroyed = jvm.CreateRunObject(otherWrapper);
  jvm.DestroyRunObject(otherWrapper, destroyed);
  int onTheStack = 0;
  const jlong neverMade = static_cast<jlong>(reinterpret_cast<std::uintptr_t>(&onTheStack));
  for (const jlong stale : {destroyed, neverMade, jlong{0x1234}, jlong{-1}, static_cast<jlong>(0x100000000LL) + handle}) {
    SCOPED_TRACE(HexHandle(stale));
    ExpectEveryCallRefused(stale);
  }
  // The live object is untouched by all of it.
  Action(58, {"{\"live\":true}"});
  EXPECT_EQ(Text(34, {-1}), "{\"live\":true}");
}

TEST_F(HostAbuseTest, AZeroHandleGetsTheFixedAnswersAndNeutralValues) {
  jvm.Clear();
  EXPECT_EQ(jvm.HandleRunObject(wrapper, 0), 1);
  EXPECT_EQ(jvm.DisplayRunObject(wrapper, 0), 2);
  EXPECT_EQ(jvm.PauseRunObject(wrapper, 0), 0);
  EXPECT_EQ(jvm.ContinueRunObject(wrapper, 0), 0);
  jvm.DestroyRunObject(wrapper, 0);
  EXPECT_TRUE(jvm.Logs().empty());  // the fixed answers and a zero destroy are not misuse

  jobject expression = jvm.NewExpression({});
  jvm.ExpressionJump(wrapper, 0, 0, expression);
  const ExpressionResult result = jvm.Result(expression);
  EXPECT_EQ(result.count, 1);
  EXPECT_EQ(result.kind, "string");
  EXPECT_TRUE(result.text.empty());
}

// ---- calls from another thread ---------------------------------------------

// Runs `body` on a new thread attached to the VM, with that thread's env.
void OnAnotherThread(JavaVM* vm, const std::function<void(JNIEnv*)>& body) {
  std::thread thread([&] {
    JNIEnv* threadEnv = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr) != JNI_OK) return;
    body(threadEnv);
    vm->DetachCurrentThread();
  });
  thread.join();
}

TEST_F(HostAbuseTest, CallsFromAnotherThreadAreRefused) {
  Action(58, {"{\"kept\":1}"});
  jobject action = env->NewGlobalRef(jvm.NewAction({"{\"lost\":1}"}));
  jobject condition = env->NewGlobalRef(jvm.NewCondition({"", "kept"}));
  jobject text = env->NewGlobalRef(jvm.NewExpression({"", "kept"}));
  jobject number = env->NewGlobalRef(jvm.NewExpression({"", "kept"}));
  jlong conditionResult = -1;
  jlong created = -1;
  jvm.Clear();
  OnAnotherThread(jvm.Vm(), [&](JNIEnv* other) {
    jclass cls = other->GetObjectClass(wrapper);
    auto method = [&](const char* name, const char* signature) { return other->GetMethodID(cls, name, signature); };
    auto noException = [&] { EXPECT_FALSE(other->ExceptionCheck()); };
    other->CallVoidMethod(wrapper, method("vantrel_actionJump", "(JILActions/CActExtension;)V"), handle, 58, action);
    noException();
    conditionResult = other->CallLongMethod(
        wrapper, method("vantrel_conditionJump", "(JILConditions/CCndExtension;)J"), handle, 29, condition);
    noException();
    const jmethodID expressionJump = method("vantrel_expressionJump", "(JILExpressions/CNativeExpInstance;)V");
    other->CallVoidMethod(wrapper, expressionJump, handle, 18, text);
    noException();
    other->CallVoidMethod(wrapper, expressionJump, handle, 17, number);
    noException();
    created = other->CallLongMethod(
        wrapper, method("vantrel_createRunObject", "(Ljava/nio/ByteBuffer;LRunLoop/CCreateObjectInfo;I)J"), nullptr,
        nullptr, 0);
    noException();
    other->CallVoidMethod(wrapper, method("vantrel_destroyRunObject", "(JZ)V"), handle, JNI_FALSE);
    noException();
    other->DeleteLocalRef(cls);
  });

  EXPECT_TRUE(jvm.Reads(action).empty());
  EXPECT_EQ(conditionResult, 0);
  EXPECT_EQ(created, 0);
  const ExpressionResult textResult = jvm.Result(text);
  EXPECT_EQ(textResult.count, 1);
  EXPECT_EQ(textResult.kind, "string");
  EXPECT_TRUE(textResult.text.empty());
  const ExpressionResult numberResult = jvm.Result(number);
  EXPECT_EQ(numberResult.count, 1);
  EXPECT_EQ(numberResult.kind, "float");
  EXPECT_EQ(numberResult.floatValue, 0.0f);
  const std::vector<std::string> refused = LogTexts(jvm.Logs(), "which loaded it. Ignored.");
  ASSERT_EQ(refused.size(), 6u);
  for (const char* entry : {"actionJump", "conditionJump", "expressionJump", "createRunObject", "destroyRunObject"}) {
    bool found = false;
    for (const std::string& line : refused) found = found || line.rfind(std::string(entry) + " called on thread ", 0) == 0;
    EXPECT_TRUE(found) << entry;
  }

  // The object is alive and unchanged on the loading thread.
  EXPECT_EQ(Text(34, {-1}), "{\"kept\":1}");
  for (jobject ref : {action, condition, text, number}) env->DeleteGlobalRef(ref);
}

}  // namespace
}  // namespace quorvel::jvm_test
