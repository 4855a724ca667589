// The loading thread is the process's main thread; JNI_OnLoad records it
// before the descriptor is loaded.
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "android/jni/JniEnv.h"

namespace quorvel {

void RecordMainThread() {
  mainThreadId = pthread_self();
  mainThreadIdSet = true;
  mainThreadKernelId = static_cast<long>(syscall(SYS_gettid));
}

}  // namespace quorvel
