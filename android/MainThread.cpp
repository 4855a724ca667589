// The loading thread is the process's main thread; the descriptor loader
// records it first thing, before anything else can ask.
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "android/JniEnv.h"
#include "frame/MainThread.h"

extern "C" void RecordMainThread() {
  mainThreadId = pthread_self();
  mainThreadIdSet = true;
  mainThreadKernelId = static_cast<long>(syscall(SYS_gettid));
}
