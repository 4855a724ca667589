#pragma once
// What every native entry point checks before it touches anything: that it
// runs on the loading thread, and that its handle names a live object. A
// call that fails either check is logged and gets the neutral value.
#include <jni.h>

#include "frame/dispatch/Dispatch.h"
#include "frame/dispatch/LiveObjects.h"

// True on the thread that loaded the library; on any other thread, logs
// the entry point and both threads' IDs and returns false. No JNI call is
// made either way.
bool OnLoadingThread(const char* entry);

// Logs, at error priority, a call whose handle names no live object.
void LogNotLive(const char* entry, jlong handle);

// Logs the exception being handled by the caller's catch (...) block.
void LogEscaped(const char* entry);

// Hands an expression's result to the host's expression object, on the
// loading thread, by its return type (an unknown type gives integer 0).
void HandBack(jobject expression, const ExpressionOutcome& outcome);
// Hands the neutral value of `returnType` back through `env`, the environment the
// VM passed to a call made on another thread: the one JNI use allowed
// there, so the host does not read a stale result.
void HandBackNeutralThrough(JNIEnv* env, jobject expression, int returnType);
