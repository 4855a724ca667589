// Texts into Java, and the text of a pending Java exception.
#include "android/jni/JavaStrings.h"

#include <cstring>

#include "android/jni/JniEnv.h"
#include "android/jni/LocalRef.h"
#include "platform/TextCodec.h"
#include "platform/Diagnostics.h"

namespace quorvel {

JavaStringChars::JavaStringChars(JNIEnv* env, jstring text) : env(env), text(text) {
  if (text != nullptr) chars = env->GetStringUTFChars(text, nullptr);
}

JavaStringChars::~JavaStringChars() {
  if (chars != nullptr) env->ReleaseStringUTFChars(text, chars);
}

jstring ToJavaString(const char* utf8) { return ToJavaString(threadEnv, utf8); }

jstring ToJavaString(JNIEnv* env, const char* utf8) {
  if (utf8 == nullptr) return nullptr;
  const std::string_view text(utf8, std::strlen(utf8));
  // The one way texts reach NewStringUTF: whatever bytes the text holds, the
  // VM gets valid modified UTF-8 (ART's CheckJNI stops the app otherwise).
  // Most texts read the same in both encodings and go over without a copy.
  const std::size_t unchanged = UnchangedModifiedUtf8(text);
  jstring made = unchanged == text.size() ? env->NewStringUTF(utf8)
                                          : env->NewStringUTF(ToModifiedUtf8(text, unchanged).c_str());
  // Only a failed call (null, with OutOfMemoryError pending) leaves an exception.
  if (made == nullptr && env->ExceptionCheck()) {
    LogLine(LogError, "Failed to convert string, got error %s.\n", GetJavaExceptionStr().c_str());
  }
  return made;
}

std::string GetJavaExceptionStr() {
  JNIEnv* env = threadEnv;
  if (!env->ExceptionCheck()) return "No exception!";
  const LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();
  const LocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
  const jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
  const LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
  if (env->ExceptionCheck()) {
    // toString itself threw: its own exception is not looked into further.
    env->ExceptionClear();
    return "(exception text unavailable)";
  }
  if (!text) return "";
  const JavaStringChars chars(env, text.get());
  return chars.get() != nullptr ? FromModifiedUtf8(chars.get()) : "";
}

}  // namespace quorvel
