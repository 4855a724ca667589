#pragma once
// Texts across the JNI boundary.
#include <jni.h>

#include <string>

// A new local Java string from NUL-terminated UTF-8 text, or null.
jstring ToJavaString(const char* utf8);
// The pending exception's text (its toString()), clearing it; "No exception!"
// when none is pending.
std::string GetJavaExceptionStr();
