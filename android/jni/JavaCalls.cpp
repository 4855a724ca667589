/*
 * Looks up Java members and logs what goes wrong around host calls. Failed lookups come back as
 * null IDs, and the reports return true so that the inline checks can use them as the result of
 * their condition. Pending exceptions are cleared through GetJavaExceptionStr on the way.
 */
#include "android/jni/JavaCalls.h"

#include <string>

#include "android/jni/JavaStrings.h"
#include "platform/Diagnostics.h"

namespace quorvel {

bool ReportJavaCallFailed(const char* what) {
  const std::string text = GetJavaExceptionStr();
  LogLine(LogError, "Java call %s failed with exception %s.\n", what, text.c_str());
  return true;
}

bool ReportNullHostObject(const char* what) {
  LogLine(LogError, "%s was given a null host object; nothing was called.\n", what);
  return true;
}

jmethodID FindMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
  if (cls == nullptr) return nullptr;
  jmethodID id = env->GetMethodID(cls, name, signature);
  if (id == nullptr) {
    // A failed lookup leaves a Java exception pending; fetching its text also clears it, so later
    // JNI calls are allowed again.
    const std::string text = GetJavaExceptionStr();
    LogLine(LogError, "Could not find Java method %s %s, got exception %s.\n", name, signature, text.c_str());
  }
  return id;
}

jfieldID FindField(JNIEnv* env, jclass cls, const char* name, const char* signature) {
  if (cls == nullptr) return nullptr;
  jfieldID id = env->GetFieldID(cls, name, signature);
  if (id == nullptr) {
    const std::string text = GetJavaExceptionStr();
    LogLine(LogError, "Could not find Java field %s %s, got exception %s.\n", name, signature, text.c_str());
  }
  return id;
}

bool ReportMissingMethod(const char* what) {
  LogLine(LogError, "Skipped %s: the host lacks its Java member.\n", what);
  return true;
}

CachedMethod::CachedMethod(JNIEnv* env, jobject object, const char* cacheName, const char* name,
                           const char* signature) {
  // This local reference goes when the constructor ends; the global one keeps the class loaded,
  // and with it the method ID valid.
  const LocalRef<jclass> local(env, env->GetObjectClass(object));
  cls = global<jclass>(local.get(), cacheName);
  // Tested with empty() because converting an empty global<> to jclass raises SIGTRAP.
  if (!cls.empty()) id = FindMethod(env, cls, name, signature);
}

}  // namespace quorvel
