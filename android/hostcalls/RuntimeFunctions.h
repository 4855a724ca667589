#pragma once
// RuntimeFunctions: the process-wide record of host-call operations, filled
// once by JNI_OnLoad. Parameter readers and the expression entry point reach
// the host's action, condition and expression objects only through these.
#include <jni.h>

#include "android/jni/LocalRef.h"

namespace quorvel {

// A text parameter as the host gave it: the local Java string and the
// characters taken from it (modified UTF-8). Both null when the host gave
// no string. The characters stay valid until freeString releases them.
struct TextParam {
  jstring string = nullptr;
  const char* chars = nullptr;
};

struct RuntimeFunctions {
  // Slot 0: the wrapper reference of the newest object (owned by its
  // Oskel::Runtime); nothing reads it.
  jobject javaExtRef = nullptr;

  // Slot 1: raises condition `id` on the wrapper's "ho" object.
  void (*generateEvent)(jobject ext, int id, int value) = nullptr;

  // Slots 2-4: action parameters by zero-based index.
  int (*act_getParamExpression)(jobject ext, jobject act, int index, int code) = nullptr;
  TextParam (*act_getParamExpString)(jobject ext, jobject act, int index) = nullptr;
  float (*act_getParamExpFloat)(jobject ext, jobject act, int index) = nullptr;

  // Slots 5-7: the same for conditions.
  int (*cnd_getParamExpression)(jobject ext, jobject cnd, int index, int code) = nullptr;
  TextParam (*cnd_getParamExpString)(jobject ext, jobject cnd, int index) = nullptr;
  float (*cnd_getParamExpFloat)(jobject ext, jobject cnd, int index) = nullptr;

  // Slots 8-10: expression parameters, strictly in order (the host object
  // keeps the read position; `ext` is not used).
  int (*exp_getParamExpression)(jobject ext, jobject exp) = nullptr;
  TextParam (*exp_getParamExpString)(jobject ext, jobject exp) = nullptr;
  float (*exp_getParamExpFloat)(jobject ext, jobject exp) = nullptr;

  // Slots 11-13: the expression's result (`ext` is not used).
  void (*exp_setReturnInt)(jobject ext, jobject exp, int value) = nullptr;
  void (*exp_setReturnString)(jobject ext, jobject exp, const char* utf8) = nullptr;
  void (*exp_setReturnFloat)(jobject ext, jobject exp, float value) = nullptr;

  // Slot 14: gives the characters of a text parameter back to its string.
  void (*freeString)(jobject unused, jstring string, const char* chars) = nullptr;
};

// The one record of the process.
RuntimeFunctions& TheRuntimeFunctions();

// Slots 1 to 14 with the operations below; slot 0 null.
void FillRuntimeFunctions(RuntimeFunctions& funcs);

// The operations, one per slot (android/hostcalls/ActionConditionCalls.cpp,
// android/hostcalls/ExpressionCalls.cpp, android/hostcalls/EventAndRelease.cpp).
void generateEvent(jobject ext, int id, int value);
int act_getParamExpression(jobject ext, jobject act, int index, int code);
TextParam act_getParamExpString(jobject ext, jobject act, int index);
float act_getParamExpFloat(jobject ext, jobject act, int index);
int cnd_getParamExpression(jobject ext, jobject cnd, int index, int code);
TextParam cnd_getParamExpString(jobject ext, jobject cnd, int index);
float cnd_getParamExpFloat(jobject ext, jobject cnd, int index);
int exp_getParamExpression(jobject ext, jobject exp);
TextParam exp_getParamExpString(jobject ext, jobject exp);
float exp_getParamExpFloat(jobject ext, jobject exp);
void exp_setReturnInt(jobject ext, jobject exp, int value);
void exp_setReturnString(jobject ext, jobject exp, const char* utf8);
void exp_setReturnFloat(jobject ext, jobject exp, float value);
void freeString(jobject unused, jstring string, const char* chars);

// The pair for the string a text getter's Java call gave (null when it gave
// none): its characters, taken with GetStringUTFChars, for freeString to
// give back. A failed call (logged under `what`), no string or no
// characters give the empty pair, the string's reference deleted.
TextParam TextParamOf(JNIEnv* env, LocalRef<jstring> string, const char* what);

}  // namespace quorvel
