#pragma once
// What every native entry point checks before it touches anything: that it
// runs on the loading thread, and that its handle names a live object. A
// call that fails either check is logged and gets the neutral value.
#include <jni.h>

#include "frame/dispatch/LiveObjects.h"

namespace quorvel {

// True on the thread that loaded the library; on any other thread, logs
// the entry point and both threads' IDs and returns false. No JNI call is
// made either way.
bool OnLoadingThread(const char* entry);

// Logs, at error priority, a call whose handle names no live object.
void LogNotLive(const char* entry, jlong handle);

// Logs the exception being handled by the caller's catch (...) block.
void LogEscaped(const char* entry);

// Which threads an entry point answers on.
enum class EntryThreads {
  Any,          // any thread; another than the loading one is logged
  LoadingOnly,  // another thread is logged and gets the neutral result
};

// Nothing to do for a call refused on another thread.
struct NoRefusal {
  void operator()() const {}
};

// The one wrapper of every native entry point: the thread check, then
// `body()`; an exception escaping the body is logged (LogEscaped) and the
// call gets `neutral`, as does a call refused on another thread, after
// `onRefusal()` has run there.
template <class R, class Body, class Refusal = NoRefusal>
R GuardedEntry(const char* entry, EntryThreads threads, R neutral, Body&& body, Refusal&& onRefusal = {}) noexcept {
  try {
    if (!OnLoadingThread(entry) && threads == EntryThreads::LoadingOnly) {
      onRefusal();
      return neutral;
    }
    return body();
  } catch (...) {
    LogEscaped(entry);
  }
  return neutral;
}

// The body of an entry point that works on the object behind `handle`: runs
// `body(object, call)` while holding a call on it. A handle that names no
// live object is logged; it and the object's destruction during the call
// give `neutral`.
// The rule itself is CallOnObject (frame/dispatch/LiveObjects.h), which the
// headless host's calls keep too.
template <class R, class Body>
auto OnObject(const char* entry, jlong handle, R neutral, Body&& body) {
  return [entry, handle, neutral, &body]() -> R {
    return CallOnObject(HandleFromHost(handle), neutral, body, [&] { LogNotLive(entry, handle); });
  };
}

}  // namespace quorvel
