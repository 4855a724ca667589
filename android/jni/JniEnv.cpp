// The bridge's JNI environments, thread attach and detach, and the stop on a
// pending Java exception.
#include "android/jni/JniEnv.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "android/jni/JavaStrings.h"
#include "platform/Diagnostics.h"

namespace quorvel {

// Each thread starts with null here, which is how attach and detach tell whether the calling
// thread has Java access.
thread_local JNIEnv* threadEnv = nullptr;
JNIEnv* mainThreadEnv = nullptr;
JavaVM* javaVM = nullptr;
pthread_t mainThreadId{};
// A separate flag is needed because pthread_t has no portable value meaning "no thread".
bool mainThreadIdSet = false;
long mainThreadKernelId = 0;

std::string GetThreadIdStr(pthread_t thread) {
  // gettid reports only on the calling thread, so another thread's handle can't be turned into a
  // kernel ID this way.
  if (pthread_equal(thread, pthread_self())) return std::to_string(static_cast<long>(syscall(SYS_gettid)));
  LogLine(LogError, "Not the right ID.\n");
  // Two hex digits for each byte plus the terminator: 17 characters for an 8-byte uintmax_t.
  char text[2 * sizeof(std::uintmax_t) + 1];
  std::snprintf(text, sizeof text, "%" PRIxMAX, static_cast<std::uintmax_t>(thread));
  return text;
}

JNIEnv* AttachThreadToJava(const char* name, bool daemon) {
  // Attach and detach must alternate on a thread; a second attach stops the process here.
  if (threadEnv != nullptr) FatalStop("Thread ID %s already has JNI access.\n", GetThreadIdStr(pthread_self()).c_str());
  pthread_setname_np(pthread_self(), name);
  JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(name), nullptr};
  JNIEnv* env = nullptr;
  const jint result = AttachCurrent(javaVM, &env, &args, daemon);
  if (result != JNI_OK) {
    FatalStop("Couldn't attach thread %s (ID %s) to JNI, AttachCurrentThread%s error %i.\n", name,
              GetThreadIdStr(pthread_self()).c_str(), daemon ? "AsDaemon" : "", static_cast<int>(result));
  }
  // Stored only after a successful attach, since the string and exception helpers call through
  // threadEnv without checking it.
  threadEnv = env;
  return threadEnv;
}

void DetachThreadFromJava() {
  if (threadEnv == nullptr) {
    FatalStop("Can't detach JVM access, thread ID %s already doesn't have JNI access.\n",
              GetThreadIdStr(pthread_self()).c_str());
  }
  const jint result = javaVM->DetachCurrentThread();
  if (result != JNI_OK) {
    FatalStop("Couldn't detach thread ID %s from JNI, DetachCurrentThread error %i.\n",
              GetThreadIdStr(pthread_self()).c_str(), static_cast<int>(result));
  }
  // The environment is no longer valid once the thread is detached. Clearing it lets the same
  // thread attach again later.
  threadEnv = nullptr;
}

void JNIExceptionCheck(const char* file, const char* function, int line) {
  // This check must come first, as the next line calls through threadEnv.
  if (threadEnv == nullptr) FatalStop("JNIExceptionCheck() called before threadEnv was initialized.\n");
  if (!threadEnv->ExceptionCheck()) return;
  // The file, function and line are the caller's, so the message points at the place that found
  // the exception, which may be later than the call that threw it.
  FatalStop("JNIExceptionCheck() in file \"%s\", func \"%s\", line %d, found a JNI exception: %s.\n", file, function,
            line, GetJavaExceptionStr().c_str());
}

}  // namespace quorvel
