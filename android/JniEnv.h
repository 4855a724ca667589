#pragma once
// The JNI environments of the bridge and who sets them.
#include <jni.h>
#include <pthread.h>

#include <string>

// This thread's environment: set by JNI_OnLoad on the loading thread and by
// AttachThreadToJava; cleared by DetachThreadFromJava.
extern thread_local JNIEnv* threadEnv;
// The loading thread's environment; valid on that thread only.
extern JNIEnv* mainThreadEnv;
extern JavaVM* javaVM;
// Recorded by the descriptor loader, before anything else; null until then.
extern pthread_t mainThreadId;
extern bool mainThreadIdSet;

JNIEnv* AttachThreadToJava(const char* name, bool daemon);

// The VM's attach calls take JNIEnv** in the NDK's jni.h and void** in the
// JDK's; this one call compiles against both.
inline jint AttachCurrent(JavaVM* vm, JNIEnv** env, void* args, bool daemon) {
#if defined(__ANDROID__)
  JNIEnv** out = env;
#else
  void** out = reinterpret_cast<void**>(env);
#endif
  return daemon ? vm->AttachCurrentThreadAsDaemon(out, args) : vm->AttachCurrentThread(out, args);
}
void DetachThreadFromJava();
// The kernel thread ID in decimal for the calling thread; for any other
// handle, logs "Not the right ID." and gives the handle in hexadecimal.
std::string GetThreadIdStr(pthread_t thread);

// Stops the process when a Java exception is pending.
void JNIExceptionCheck(const char* file, const char* function, int line);
