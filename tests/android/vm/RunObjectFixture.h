#pragma once
// A JVM test with one run object: a fresh wrapper, the object created
// through vantrel_createRunObject and destroyed after the test, and
// shorthands that run an event line against it through the natives.
#include <string>
#include <vector>

#include "tests/android/vm/JvmTest.h"

namespace quorvel::jvm_test {

enum class Ace { Action, Condition, Expression };

class RunObjectTest : public JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    // Global, so event handlers running in nested native frames may use them.
    wrapper = env->NewGlobalRef(jvm.NewWrapper());
    ho = env->NewGlobalRef(jvm.Ho(wrapper));
    handle = jvm.CreateRunObject(wrapper);
    ASSERT_NE(handle, 0);
    jvm.Clear();
  }
  void TearDown() override {
    jvm.DestroyRunObject(wrapper, handle);
    env->DeleteGlobalRef(ho);
    env->DeleteGlobalRef(wrapper);
    JvmTest::TearDown();
  }

  // Runs one line and returns its host object (for its reads and result).
  jobject Run(Ace kind, int id, const std::vector<Value>& params, jlong* conditionResult = nullptr) {
    jobject line = nullptr;
    switch (kind) {
      case Ace::Action:
        line = jvm.NewAction(params);
        jvm.ActionJump(wrapper, handle, id, line);
        break;
      case Ace::Condition: {
        line = jvm.NewCondition(params);
        const jlong result = jvm.ConditionJump(wrapper, handle, id, line);
        if (conditionResult != nullptr) *conditionResult = result;
        break;
      }
      case Ace::Expression:
        line = jvm.NewExpression(params);
        jvm.ExpressionJump(wrapper, handle, id, line);
        break;
    }
    return line;
  }

  void Action(int id, const std::vector<Value>& params = {}) { Run(Ace::Action, id, params); }
  jlong Condition(int id, const std::vector<Value>& params = {}) {
    jlong result = -1;
    Run(Ace::Condition, id, params, &result);
    return result;
  }
  ExpressionResult Expression(int id, const std::vector<Value>& params = {}) {
    return jvm.Result(Run(Ace::Expression, id, params));
  }
  std::string Text(int id, const std::vector<Value>& params = {}) { return ToUtf8(Expression(id, params).text); }

  // The toasts shown since the last Clear, as UTF-8.
  std::vector<std::string> ToastTexts() {
    std::vector<std::string> out;
    for (const ToastShown& toast : jvm.Toasts()) out.push_back(ToUtf8(toast.text));
    return out;
  }

  jobject wrapper = nullptr;
  jobject ho = nullptr;
  jlong handle = 0;
};

}  // namespace quorvel::jvm_test
