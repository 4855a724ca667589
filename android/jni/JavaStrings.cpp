// Texts into Java, and the text of a pending Java exception.
#include "android/jni/JavaStrings.h"

#include <cstring>

#include "android/jni/JniEnv.h"
#include "platform/TextCodec.h"
#include "platform/Diagnostics.h"

namespace quorvel {

JavaStringChars::JavaStringChars(JNIEnv* env, jstring text) : env(env), text(text) {
  if (text != nullptr) chars = env->GetStringUTFChars(text, nullptr);
}

JavaStringChars::~JavaStringChars() {
  if (chars != nullptr) env->ReleaseStringUTFChars(text, chars);
}

jstring ToJavaString(const char* utf8) {
  if (utf8 == nullptr) return nullptr;
  const std::string_view text(utf8, std::strlen(utf8));
  // The one way texts reach NewStringUTF: whatever bytes the text holds, the
  // VM gets valid modified UTF-8 (ART's CheckJNI stops the app otherwise).
  // Most texts read the same in both encodings and go over without a copy.
  const std::size_t unchanged = UnchangedModifiedUtf8(text);
  JNIEnv* env = threadEnv;
  jstring made = unchanged == text.size() ? env->NewStringUTF(utf8)
                                          : env->NewStringUTF(ToModifiedUtf8(text, unchanged).c_str());
  // Only a failed call (null, with OutOfMemoryError pending) leaves an exception.
  if (made == nullptr && env->ExceptionCheck()) {
    LogLine(LogError, "Failed to convert string, got error %s.\n", GetJavaExceptionStr().c_str());
  }
  return made;
}

std::string GetJavaExceptionStr() {
  if (!threadEnv->ExceptionCheck()) return "No exception!";
  jthrowable thrown = threadEnv->ExceptionOccurred();
  threadEnv->ExceptionClear();
  jclass type = threadEnv->GetObjectClass(thrown);
  jmethodID toString = threadEnv->GetMethodID(type, "toString", "()Ljava/lang/String;");
  auto text = static_cast<jstring>(threadEnv->CallObjectMethod(thrown, toString));
  std::string out;
  if (threadEnv->ExceptionCheck()) {
    // toString itself threw: its own exception is not looked into further.
    threadEnv->ExceptionClear();
    out = "(exception text unavailable)";
  } else if (text != nullptr) {
    {
      const JavaStringChars chars(threadEnv, text);
      if (chars.get() != nullptr) out = FromModifiedUtf8(chars.get());
    }
    threadEnv->DeleteLocalRef(text);
  }
  threadEnv->DeleteLocalRef(type);
  threadEnv->DeleteLocalRef(thrown);
  return out;
}

}  // namespace quorvel
