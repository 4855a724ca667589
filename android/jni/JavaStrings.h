#pragma once
// Texts across the JNI boundary.
#include <jni.h>

#include <string>

namespace quorvel {

// A new local Java string from NUL-terminated UTF-8 text, or null. Every
// NewStringUTF of the library goes through here (see ToModifiedUtf8).
// Through this thread's environment, or through `env`, the calling
// thread's, where the caller holds it already (an expression's hand-back).
jstring ToJavaString(const char* utf8);
jstring ToJavaString(JNIEnv* env, const char* utf8);
// The pending exception's text (its toString()), clearing it; "No exception!"
// when none is pending.
std::string GetJavaExceptionStr();

// The modified UTF-8 characters of a Java string, released when done.
// get() is null for a null string or when the VM could not give them.
class JavaStringChars {
 public:
  JavaStringChars(JNIEnv* env, jstring text);
  ~JavaStringChars();
  JavaStringChars(const JavaStringChars&) = delete;
  JavaStringChars& operator=(const JavaStringChars&) = delete;
  const char* get() const { return chars; }

 private:
  JNIEnv* env;
  jstring text;
  const char* chars = nullptr;
};

}  // namespace quorvel
