// Slots 2 to 7: the parameters of actions and conditions. Texts and floats
// come from the host's action or condition object, given the wrapper's "rh"
// object and the index; integers come from the wrapper itself.
#include <utility>

#include "android/jni/JavaCalls.h"
#include "android/jni/JniEnv.h"
#include "android/hostcalls/RuntimeFunctions.h"

namespace quorvel {

namespace {

// What one text or float operation calls, and the name of its class cache.
struct ParamCall {
  const char* what;
  const char* cacheName;
  const char* method;
  const char* signature;
};

constexpr char TextSignature[] = "(LRunLoop/CRun;I)Ljava/lang/String;";
constexpr char FloatSignature[] = "(LRunLoop/CRun;I)F";
constexpr char IntSignature[] = "(LEvents/CEvent;II)I";

constexpr ParamCall ActText{"act_getParamExpString", "static global<> actClass, from act_getParamExpString",
                            "getParamFilename2", TextSignature};
constexpr ParamCall ActFloat{"act_getParamExpFloat", "static global<>actClass, from act_getParamExpFloat",
                             "getParamExpFloat", FloatSignature};
constexpr ParamCall CndText{"cnd_getParamExpString", "static global<>cndClass, from cnd_getParamExpString",
                            "getParamFilename2", TextSignature};
constexpr ParamCall CndFloat{"cnd_getParamExpFloat", "static global<> cndClass, from cnd_getParamExpFloat",
                             "getParamExpFloat", FloatSignature};

// The class of the first wrapper object seen.
global<jclass>& GetExtClass(JNIEnv* env, jobject ext) {
  static global<jclass> extClass = [&] {
    const LocalRef<jclass> local(env, env->GetObjectClass(ext));
    return global<jclass>(local.get(), "static global<> ext class, GetExtClass(), from javaExtPtr");
  }();
  return extClass;
}

jclass ExtClassOrNull(JNIEnv* env, jobject ext) {
  global<jclass>& cls = GetExtClass(env, ext);
  return cls.empty() ? nullptr : cls.get();
}

// The field ID of the wrapper's "rh" object, shared by the four text and
// float operations; null (logged) when the wrapper has no such field.
jfieldID RhField(JNIEnv* env, jobject ext, const char* what) {
  static const jfieldID rhField = FindField(env, ExtClassOrNull(env, ext), "rh", "LRunLoop/CRun;");
  MissingMethod(rhField, what);
  return rhField;
}

template <const ParamCall& call>
jmethodID MethodOf(JNIEnv* env, jobject object) {
  static const CachedMethod cached(env, object, call.cacheName, call.method, call.signature);
  return cached.id;
}

template <const ParamCall& call>
TextParam ReadText(jobject ext, jobject object, int index) {
  JNIEnv* env = mainThreadEnv;
  if (NullHostObject(ext, call.what) || NullHostObject(object, call.what)) return {};
  const jmethodID method = MethodOf<call>(env, object);
  const jfieldID rhField = RhField(env, ext, call.what);
  if (rhField == nullptr || MissingMethod(method, call.what)) return {};
  const LocalRef<jobject> rh(env, env->GetObjectField(ext, rhField));
  LocalRef<jstring> string(env, static_cast<jstring>(env->CallObjectMethod(object, method, rh.get(), index)));
  return TextParamOf(env, std::move(string), call.what);
}

template <const ParamCall& call>
float ReadFloat(jobject ext, jobject object, int index) {
  JNIEnv* env = mainThreadEnv;
  if (NullHostObject(ext, call.what) || NullHostObject(object, call.what)) return 0.0f;
  const jmethodID method = MethodOf<call>(env, object);
  const jfieldID rhField = RhField(env, ext, call.what);
  if (rhField == nullptr || MissingMethod(method, call.what)) return 0.0f;
  const LocalRef<jobject> rh(env, env->GetObjectField(ext, rhField));
  const float value = env->CallFloatMethod(object, method, rh.get(), index);
  return JavaCallFailed(env, call.what) ? 0.0f : value;
}

// Each integer operation keeps its own method ID, looked up on the wrapper's class.
template <const char* what>
int ReadInteger(jobject ext, jobject object, int index, int code) {
  JNIEnv* env = mainThreadEnv;
  if (NullHostObject(ext, what) || NullHostObject(object, what)) return 0;
  static const jmethodID method =
      FindMethod(env, ExtClassOrNull(env, ext), "vantrel_jni_getActionOrConditionIntParam", IntSignature);
  if (MissingMethod(method, what)) return 0;
  const int value = env->CallIntMethod(ext, method, object, index, code);
  return JavaCallFailed(env, what) ? 0 : value;
}

constexpr char ActInteger[] = "act_getParamExpression";
constexpr char CndInteger[] = "cnd_getParamExpression";

}  // namespace

int act_getParamExpression(jobject ext, jobject act, int index, int code) {
  return ReadInteger<ActInteger>(ext, act, index, code);
}
TextParam act_getParamExpString(jobject ext, jobject act, int index) { return ReadText<ActText>(ext, act, index); }
float act_getParamExpFloat(jobject ext, jobject act, int index) { return ReadFloat<ActFloat>(ext, act, index); }

int cnd_getParamExpression(jobject ext, jobject cnd, int index, int code) {
  return ReadInteger<CndInteger>(ext, cnd, index, code);
}
TextParam cnd_getParamExpString(jobject ext, jobject cnd, int index) { return ReadText<CndText>(ext, cnd, index); }
float cnd_getParamExpFloat(jobject ext, jobject cnd, int index) { return ReadFloat<CndFloat>(ext, cnd, index); }

}  // namespace quorvel
