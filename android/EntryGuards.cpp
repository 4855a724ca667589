#include "android/EntryGuards.h"

#include <pthread.h>

#include <cinttypes>
#include <cstdint>
#include <exception>

#include "android/jni/JavaCalls.h"
#include "android/jni/JniEnv.h"
#include "android/hostcalls/RuntimeFunctions.h"
#include "platform/Diagnostics.h"

namespace quorvel {

bool OnLoadingThread(const char* entry) {
  if (!mainThreadIdSet || pthread_equal(pthread_self(), mainThreadId)) return true;
  LogLine(LogError, "%s called on thread %s; the library takes calls only on thread %ld, which loaded it. Ignored.\n",
          entry, GetThreadIdStr(pthread_self()).c_str(), mainThreadKernelId);
  return false;
}

void LogNotLive(const char* entry, jlong handle) {
  LogLine(LogError, "%s called with handle 0x%" PRIx64 ", which names no live object. Ignored.\n", entry,
          static_cast<std::uint64_t>(handle));
}

void LogEscaped(const char* entry) {
  try {
    throw;
  } catch (const std::exception& e) {
    LogLine(LogError, "%s stopped by an exception: %s.\n", entry, e.what());
  } catch (...) {
    LogLine(LogError, "%s stopped by an unknown exception.\n", entry);
  }
}

void HandBack(jobject expression, const ExpressionOutcome& outcome) {
  RuntimeFunctions& funcs = TheRuntimeFunctions();
  switch (outcome.returnType) {
    case ReturnText:
      funcs.exp_setReturnString(nullptr, expression, outcome.value.text != nullptr ? outcome.value.text : "");
      return;
    case ReturnFloat:
      funcs.exp_setReturnFloat(nullptr, expression, outcome.value.number);
      return;
    case ReturnInteger:
      funcs.exp_setReturnInt(nullptr, expression, outcome.value.integer);
      return;
    default:
      funcs.exp_setReturnInt(nullptr, expression, 0);
  }
}

void HandBackNeutralThrough(JNIEnv* env, jobject expression, int returnType) {
  if (env == nullptr || expression == nullptr) return;
  const LocalRef<jclass> cls(env, env->GetObjectClass(expression));
  const auto setter = [&](const char* name, const char* signature) {
    const jmethodID method = env->GetMethodID(cls.get(), name, signature);
    if (method == nullptr) env->ExceptionClear();
    return method;
  };
  if (returnType == ReturnText) {
    if (const jmethodID set = setter("setReturnString", "(Ljava/lang/String;)V")) {
      const LocalRef<jstring> empty(env, env->NewStringUTF(""));
      env->CallVoidMethod(expression, set, empty.get());
    }
  } else if (returnType == ReturnFloat) {
    if (const jmethodID set = setter("setReturnFloat", "(F)V")) env->CallVoidMethod(expression, set, jdouble{0.0});
  } else if (const jmethodID set = setter("setReturnInt", "(I)V")) {
    env->CallVoidMethod(expression, set, jint{0});
  }
  env->ExceptionClear();
}

}  // namespace quorvel
