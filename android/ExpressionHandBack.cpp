/*
 * Gives the host's expression object its result through the setter matching the return type. On
 * the loading thread the calls go through the function record, with a second, neutral attempt when
 * memory runs out. On another thread the method is looked up and called directly through the
 * environment passed in.
 */
#include "android/ExpressionHandBack.h"

#include <new>

#include "android/hostcalls/RuntimeFunctions.h"
#include "android/jni/LocalRef.h"
#include "frame/catalog/AceCatalog.h"
#include "platform/OutOfMemory.h"

namespace quorvel {

void HandBack(jobject expression, const ExpressionOutcome& outcome) {
  RuntimeFunctions& funcs = TheRuntimeFunctions();
  switch (outcome.returnType) {
    case ReturnType::Text:
      funcs.exp_setReturnString(nullptr, expression, outcome.value.text != nullptr ? outcome.value.text : "");
      return;
    case ReturnType::Float:
      funcs.exp_setReturnFloat(nullptr, expression, outcome.value.number);
      return;
    case ReturnType::Integer:
      funcs.exp_setReturnInt(nullptr, expression, outcome.value.integer);
      return;
    default:
      // The outcome's own value is not read for an unknown type.
      funcs.exp_setReturnInt(nullptr, expression, NeutralOutcome(outcome.returnType).value.integer);
  }
}

namespace {

constexpr char HandingBack[] = "handing the result to the game";
static_assert(sizeof HandingBack <= OutOfMemoryWhile::ActivityRoom, "the object's report has room for the words");

}  // namespace

void HandBackOrReport(Extension& ext, int id, jobject expression, const ExpressionOutcome& outcome) {
  try {
    HandBack(expression, outcome);
    return;
  } catch (const std::bad_alloc&) {
  }
  // The host gets its value before the report starts. A bad_alloc from this second attempt leaves
  // the function; expressionJump's guard then logs it and the neutral value is handed back again.
  HandBack(expression, NeutralOutcome(outcome.returnType));
  ReportCallOutOfMemory(ext, AceKind::Expression, id, HandingBack);
}

void HandBackNeutralThrough(JNIEnv* env, jobject expression, ReturnType returnType) {
  if (env == nullptr || expression == nullptr) return;
  const ExpressionOutcome neutral = NeutralOutcome(returnType);
  const LocalRef<jclass> cls(env, env->GetObjectClass(expression));
  const auto setter = [&](const char* name, const char* signature) {
    const jmethodID method = env->GetMethodID(cls.get(), name, signature);
    // A failed lookup leaves a Java exception pending, which must go before further JNI calls; the
    // null ID makes the caller skip the setter.
    if (method == nullptr) env->ExceptionClear();
    return method;
  };
  switch (neutral.returnType) {
    case ReturnType::Text:
      if (const jmethodID set = setter("setReturnString", "(Ljava/lang/String;)V")) {
        const LocalRef<jstring> text(env, env->NewStringUTF(neutral.value.text));
        env->CallVoidMethod(expression, set, text.get());
      }
      break;
    case ReturnType::Float:
      if (const jmethodID set = setter("setReturnFloat", "(F)V")) {
        // A variadic float argument travels as a double, even for the "(F)V" signature.
        env->CallVoidMethod(expression, set, jdouble{neutral.value.number});
      }
      break;
    default:
      if (const jmethodID set = setter("setReturnInt", "(I)V")) {
        env->CallVoidMethod(expression, set, jint{neutral.value.integer});
      }
  }
  // Otherwise an exception thrown by the setter would surface in Java once the native method
  // returns.
  env->ExceptionClear();
}

}  // namespace quorvel
