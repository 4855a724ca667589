// Slots 8 to 13: the parameters and the result of an expression. The host's
// expression object keeps its own read position, so no index is passed.
#include <utility>

#include "android/jni/JavaCalls.h"
#include "android/jni/JavaStrings.h"
#include "android/jni/JniEnv.h"
#include "android/hostcalls/RuntimeFunctions.h"

namespace quorvel {

namespace {

// One expression operation: the method it calls and its class cache name.
struct ExpCall {
  const char* what;
  const char* cacheName;
  const char* method;
  const char* signature;
};

constexpr ExpCall GetInt{"exp_getParamExpression", "static global<> expClass, from exp_getParamExpression",
                         "getParamInt", "()I"};
constexpr ExpCall GetString{"exp_getParamExpString", "static global<> expClass, from exp_getParamExpString",
                            "getParamString", "()Ljava/lang/String;"};
constexpr ExpCall GetFloat{"exp_getParamExpFloat", "static global<> expClass, from exp_getParamExpFloat",
                           "getParamFloat", "()F"};
constexpr ExpCall SetInt{"exp_setReturnInt", "static global<> expClass, from exp_setReturnInt", "setReturnInt",
                         "(I)V"};
constexpr ExpCall SetString{"exp_setReturnString", "static global<> expClass, from exp_setReturnString",
                            "setReturnString", "(Ljava/lang/String;)V"};
constexpr ExpCall SetFloat{"exp_setReturnFloat", "static global<> expClass, from exp_setReturnFloat",
                           "setReturnFloat", "(F)V"};

// The method of `call` on the expression object's class, looked up on first
// use; null (logged) when the object is null or lacks the method.
template <const ExpCall& call>
jmethodID MethodOf(JNIEnv* env, jobject exp) {
  if (NullHostObject(exp, call.what)) return nullptr;
  static const CachedMethod cached(env, exp, call.cacheName, call.method, call.signature);
  return MissingMethod(cached.id, call.what) ? nullptr : cached.id;
}

}  // namespace

int exp_getParamExpression(jobject, jobject exp) {
  JNIEnv* env = mainThreadEnv;
  const jmethodID method = MethodOf<GetInt>(env, exp);
  if (method == nullptr) return 0;
  const int value = env->CallIntMethod(exp, method);
  return JavaCallFailed(env, GetInt.what) ? 0 : value;
}

TextParam exp_getParamExpString(jobject, jobject exp) {
  JNIEnv* env = mainThreadEnv;
  const jmethodID method = MethodOf<GetString>(env, exp);
  if (method == nullptr) return {};
  LocalRef<jstring> string(env, static_cast<jstring>(env->CallObjectMethod(exp, method)));
  return TextParamOf(env, std::move(string), GetString.what);
}

float exp_getParamExpFloat(jobject, jobject exp) {
  JNIEnv* env = mainThreadEnv;
  const jmethodID method = MethodOf<GetFloat>(env, exp);
  if (method == nullptr) return 0.0f;
  const float value = env->CallFloatMethod(exp, method);
  return JavaCallFailed(env, GetFloat.what) ? 0.0f : value;
}

void exp_setReturnInt(jobject, jobject exp, int value) {
  JNIEnv* env = mainThreadEnv;
  const jmethodID method = MethodOf<SetInt>(env, exp);
  if (method == nullptr) return;
  env->CallVoidMethod(exp, method, value);
  JavaCallFailed(env, SetInt.what);
}

void exp_setReturnString(jobject, jobject exp, const char* utf8) {
  JNIEnv* env = mainThreadEnv;
  const jmethodID method = MethodOf<SetString>(env, exp);
  if (method == nullptr) return;
  jstring made = ToJavaString(env, utf8 != nullptr ? utf8 : "");
  if (made == nullptr) {
    // The VM could not make the string (a text too large for it): the host
    // gets the empty text, never a null.
    JavaCallFailed(env, SetString.what);
    made = env->NewStringUTF("");
  }
  const LocalRef<jstring> string(env, made);
  env->CallVoidMethod(exp, method, string.get());
  JavaCallFailed(env, SetString.what);
}

void exp_setReturnFloat(jobject, jobject exp, float value) {
  JNIEnv* env = mainThreadEnv;
  const jmethodID method = MethodOf<SetFloat>(env, exp);
  if (method == nullptr) return;
  env->CallVoidMethod(exp, method, static_cast<jdouble>(value));
  JavaCallFailed(env, SetFloat.what);
}

}  // namespace quorvel
