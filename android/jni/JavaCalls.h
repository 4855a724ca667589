#pragma once
// Helpers for calling into the host's Java objects. A misbehaving host
// never leaves the VM with a pending exception and never makes us call
// through a missing method ID: both are logged and the caller goes on with
// its neutral value.
#include <jni.h>

#include "android/jni/Global.h"
#include "android/jni/LocalRef.h"

namespace quorvel {

// The reports behind the checks below, out of the calls' way.
bool ReportJavaCallFailed(const char* what);
bool ReportNullHostObject(const char* what);
bool ReportMissingMethod(const char* what);

// After a call into Java: when an exception is pending, logs its text at
// error priority (which clears it) and returns true.
inline bool JavaCallFailed(JNIEnv* env, const char* what) {
  return env->ExceptionCheck() && ReportJavaCallFailed(what);
}

// Logs a null host object handed to `what`; true when `object` is null.
inline bool NullHostObject(jobject object, const char* what) {
  return object == nullptr && ReportNullHostObject(what);
}

// A method looked up once on the class of the first object seen; the class
// is kept in a global<> named `cacheName`. A failed lookup is logged and
// leaves `id` null.
struct CachedMethod {
  CachedMethod(JNIEnv* env, jobject object, const char* cacheName, const char* name, const char* signature);
  global<jclass> cls;
  jmethodID id = nullptr;
};

// Looks up an instance method or field on `cls`; logs a failure (clearing
// the exception) and returns null.
jmethodID FindMethod(JNIEnv* env, jclass cls, const char* name, const char* signature);
jfieldID FindField(JNIEnv* env, jclass cls, const char* name, const char* signature);

// True (after logging) when `method` is null: the call must be skipped.
inline bool MissingMethod(const void* method, const char* what) {
  return method == nullptr && ReportMissingMethod(what);
}

}  // namespace quorvel
