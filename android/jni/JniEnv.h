#pragma once
// The JNI environments of the bridge and who sets them.
#include <jni.h>
#include <pthread.h>

#include <string>

namespace quorvel {

// This thread's environment: set by JNI_OnLoad on the loading thread and by
// AttachThreadToJava; cleared by DetachThreadFromJava.
extern thread_local JNIEnv* threadEnv;
// The loading thread's environment; valid on that thread only.
extern JNIEnv* mainThreadEnv;
extern JavaVM* javaVM;
// Recorded by JNI_OnLoad through RecordMainThread; unset until then.
extern pthread_t mainThreadId;
extern bool mainThreadIdSet;
// The loading thread's kernel thread ID, for messages; 0 until recorded.
extern long mainThreadKernelId;

// Records the calling thread as the process's main thread.
void RecordMainThread();

JNIEnv* AttachThreadToJava(const char* name, bool daemon);

// The VM's attach calls take void** in the JDK's jni.h (the one whose guard
// is _JAVASOFT_JNI_H_) and JNIEnv** in Android's (the NDK's, or the platform
// one the host checks against); this one call compiles against both.
inline jint AttachCurrent(JavaVM* vm, JNIEnv** env, void* args, bool daemon) {
#if defined(_JAVASOFT_JNI_H_)
  void** out = reinterpret_cast<void**>(env);
#else
  JNIEnv** out = env;
#endif
  return daemon ? vm->AttachCurrentThreadAsDaemon(out, args) : vm->AttachCurrentThread(out, args);
}
void DetachThreadFromJava();
// The kernel thread ID in decimal for the calling thread; for any other
// handle, logs "Not the right ID." and gives the handle in hexadecimal.
std::string GetThreadIdStr(pthread_t thread);

// Stops the process when a Java exception is pending.
void JNIExceptionCheck(const char* file, const char* function, int line);

}  // namespace quorvel
