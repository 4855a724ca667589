// Slot 1 (raising a condition on the wrapper's "ho" object), and the two
// ends of a text parameter's life: taking its characters (TextParamOf, for
// the text getters) and giving them back (slot 14).
#include "android/jni/JavaCalls.h"
#include "android/jni/JniEnv.h"
#include "android/hostcalls/RuntimeFunctions.h"
#include "platform/Diagnostics.h"

namespace quorvel {

namespace {

// The wrapper's class and its "ho" field, from the first wrapper seen.
struct HoField {
  global<jclass> extClass;
  jfieldID field = nullptr;
};

HoField LookUpHoField(JNIEnv* env, jobject ext) {
  HoField ho;
  const LocalRef<jclass> local(env, env->GetObjectClass(ext));
  ho.extClass = global<jclass>(local.get(), "static global<> expClass, from generateEvent");
  if (!ho.extClass.empty()) ho.field = FindField(env, ho.extClass, "ho", "LObjects/CExtension;");
  return ho;
}

}  // namespace

void generateEvent(jobject ext, int id, int value) {
  LogLine(LogWarn, "GenerateEvent ID %i attempting...\n", id);
  JNIEnv* env = threadEnv;
  if (NullHostObject(ext, "generateEvent")) return;
  static const HoField ho = LookUpHoField(env, ext);
  if (MissingMethod(ho.field, "generateEvent")) return;
  const LocalRef<jobject> hoObject(env, env->GetObjectField(ext, ho.field));
  if (NullHostObject(hoObject.get(), "generateEvent")) return;
  static const CachedMethod method(env, hoObject.get(), "static global<> ho, from generateEvent", "generateEvent",
                                   "(II)V");
  if (MissingMethod(method.id, "generateEvent")) return;
  env->CallVoidMethod(hoObject.get(), method.id, id, value);
  JavaCallFailed(env, "generateEvent");
}

TextParam TextParamOf(JNIEnv* env, LocalRef<jstring> string, const char* what) {
  if (JavaCallFailed(env, what) || !string) return {};
  const char* chars = env->GetStringUTFChars(string.get(), nullptr);
  if (chars == nullptr) {
    JavaCallFailed(env, what);
    return {};
  }
  return {string.release(), chars};
}

// On the loading thread, like the getters that took the characters.
void freeString(jobject, jstring string, const char* chars) {
  if (string == nullptr) return;
  JNIEnv* env = mainThreadEnv;
  const LocalRef<jstring> owned(env, string);
  if (chars != nullptr) env->ReleaseStringUTFChars(string, chars);
}

}  // namespace quorvel
