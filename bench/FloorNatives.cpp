// The floors of the call-cost figures: natives that cross from Java the same
// way the library's entry points do and make the same JNI calls in the same
// order (per text parameter: the wrapper's "rh" field, the stand-in's getter,
// the exception check every Java call needs, GetStringUTFChars; at the end
// the release and the deletion of each text's local reference; for an
// expression a new Java string handed to setReturnString, checked the same
// way), with no dispatch and no document work.
#include <jni.h>

#include "bench/BenchJvm.h"
#include "bench/FloorText.h"


namespace bench {
namespace {

struct Ids {
  jfieldID rh = nullptr;
  jmethodID actText = nullptr;
  jmethodID cndText = nullptr;
  jmethodID expText = nullptr;
  jmethodID expSetString = nullptr;
};

// Looked up once, like the library's caches.
const Ids& IdsFor(JNIEnv* env, jobject wrapper, jobject line, bool expression, bool condition) {
  static Ids ids;
  if (ids.rh == nullptr) {
    jclass wrapperClass = env->GetObjectClass(wrapper);
    ids.rh = env->GetFieldID(wrapperClass, "rh", "LRunLoop/CRun;");
    env->DeleteLocalRef(wrapperClass);
  }
  jmethodID& text = expression ? ids.expText : condition ? ids.cndText : ids.actText;
  if (text == nullptr) {
    jclass lineClass = env->GetObjectClass(line);
    if (expression) {
      text = env->GetMethodID(lineClass, "getParamString", "()Ljava/lang/String;");
      ids.expSetString = env->GetMethodID(lineClass, "setReturnString", "(Ljava/lang/String;)V");
    } else {
      text = env->GetMethodID(lineClass, "getParamFilename2", "(LRunLoop/CRun;I)Ljava/lang/String;");
    }
    env->DeleteLocalRef(lineClass);
  }
  return ids;
}

// Releases `count` texts, last first, and deletes their local references.
void ReleaseTexts(JNIEnv* env, const jstring* strings, const char* const* chars, int count) {
  for (int i = count; i-- > 0;) {
    env->ReleaseStringUTFChars(strings[i], chars[i]);
    env->DeleteLocalRef(strings[i]);
  }
}

// Reads `count` text parameters of an action or condition line and
// releases them, last first.
void ReadTexts(JNIEnv* env, jobject wrapper, jobject line, jmethodID getter, jfieldID rhField, int count) {
  jstring strings[4];
  const char* chars[4];
  for (int i = 0; i < count; ++i) {
    jobject rh = env->GetObjectField(wrapper, rhField);
    strings[i] = static_cast<jstring>(env->CallObjectMethod(line, getter, rh, i));
    if (env->ExceptionCheck()) env->ExceptionClear();
    chars[i] = env->GetStringUTFChars(strings[i], nullptr);
    env->DeleteLocalRef(rh);
  }
  ReleaseTexts(env, strings, chars, count);
}

// Action 29: path, key, text.
void JNICALL FloorAction(JNIEnv* env, jclass, jobject wrapper, jlong, jint, jobject action) {
  const Ids& ids = IdsFor(env, wrapper, action, false, false);
  ReadTexts(env, wrapper, action, ids.actText, ids.rh, 3);
}

// Condition 29: path, key; answers true.
jlong JNICALL FloorCondition(JNIEnv* env, jclass, jobject wrapper, jlong, jint, jobject condition) {
  const Ids& ids = IdsFor(env, wrapper, condition, false, true);
  ReadTexts(env, wrapper, condition, ids.cndText, ids.rh, 2);
  return 1;
}

// Expression 18: path, key; hands back a new Java string of the member's text.
void JNICALL FloorExpression(JNIEnv* env, jclass, jobject wrapper, jlong, jint, jobject expression) {
  const Ids& ids = IdsFor(env, wrapper, expression, true, false);
  jstring strings[2];
  const char* chars[2];
  for (int i = 0; i < 2; ++i) {
    strings[i] = static_cast<jstring>(env->CallObjectMethod(expression, ids.expText));
    if (env->ExceptionCheck()) env->ExceptionClear();
    chars[i] = env->GetStringUTFChars(strings[i], nullptr);
  }
  jstring result = env->NewStringUTF(FloorText);
  env->CallVoidMethod(expression, ids.expSetString, result);
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(result);
  ReleaseTexts(env, strings, chars, 2);
}

}  // namespace

bool RegisterFloorNatives(JNIEnv* env, jclass loops) {
  const JNINativeMethod methods[] = {
      {const_cast<char*>("floorAction"), const_cast<char*>("(LExtensions/CRunQuorvel;JILActions/CActExtension;)V"),
       reinterpret_cast<void*>(&FloorAction)},
      {const_cast<char*>("floorCondition"),
       const_cast<char*>("(LExtensions/CRunQuorvel;JILConditions/CCndExtension;)J"),
       reinterpret_cast<void*>(&FloorCondition)},
      {const_cast<char*>("floorExpression"),
       const_cast<char*>("(LExtensions/CRunQuorvel;JILExpressions/CNativeExpInstance;)V"),
       reinterpret_cast<void*>(&FloorExpression)},
  };
  return env->RegisterNatives(loops, methods, 3) == JNI_OK;
}

}  // namespace bench
