/*
 * Turns refused or failed native calls into error log lines; only the thread check also gives its
 * caller a verdict.
 */
#include "android/EntryGuards.h"

#include <pthread.h>

#include <cinttypes>
#include <cstdint>
#include <exception>

#include "android/jni/JniEnv.h"
#include "platform/Diagnostics.h"

namespace quorvel {

bool OnLoadingThread(const char* entry) {
  // Until the loading thread's ID is recorded there is nothing to compare with, so any thread
  // passes.
  if (!mainThreadIdSet || pthread_equal(pthread_self(), mainThreadId)) return true;
  LogLine(LogError, "%s called on thread %s; the library takes calls only on thread %ld, which loaded it. Ignored.\n",
          entry, GetThreadIdStr(pthread_self()).c_str(), mainThreadKernelId);
  return false;
}

void LogNotLive(const char* entry, jlong handle) {
  LogLine(LogError, "%s called with handle 0x%" PRIx64 ", which names no live object. Ignored.\n", entry,
          static_cast<std::uint64_t>(handle));
}

void LogEscaped(const char* entry) {
  try {
    // Rethrowing recovers the type of the exception in flight; with none being handled, this would
    // end in std::terminate.
    throw;
  } catch (const std::exception& e) {
    LogLine(LogError, "%s stopped by an exception: %s.\n", entry, e.what());
  } catch (...) {
    LogLine(LogError, "%s stopped by an unknown exception.\n", entry);
  }
}

}  // namespace quorvel
