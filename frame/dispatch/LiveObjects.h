#pragma once
// The objects the host holds handles to, and the calls running on each.
//
// The host keeps an object only as its address. A handle it passes back may
// be stale (the object was destroyed) or garbage, and an event handler may
// destroy the object while one of the object's own members is still running
// on it ("on error, destroy the JSON object"). So every entry point looks
// its handle up here first and holds an ObjectCall while it works: an object
// destroyed during a call is only marked, falls silent (it raises nothing
// more), and the outermost call frees it on its way out.
//
// All of this runs on the loading thread only; the entry points turn other
// threads away before they get here.

#include <cstdint>
#include <memory>

namespace quorvel {

class Extension;
struct LiveObjectRecord;

using ObjectHandle = std::uintptr_t;

// The handle as the host keeps it: the address zero-extended to 64 bits
// (through uintptr_t: a direct pointer-to-int64 cast sign-extends an
// address at or above 2 GiB on 32-bit x86).
std::int64_t HostHandle(ObjectHandle handle);
// The address a host handle carries; 0 when it cannot be one on this word
// size (a value with high bits set on a 32-bit build).
ObjectHandle HandleFromHost(std::int64_t handle);

// Takes the object into the registry; its handle is its address.
ObjectHandle AdoptObject(std::unique_ptr<Extension> object);

enum class DestroyOutcome {
  Freed,     // no call was running on it: gone now
  Deferred,  // destroyed inside one of its own calls: freed when that call ends
  NotLive,   // never created, already destroyed, or garbage
};
DestroyOutcome DestroyObject(ObjectHandle handle);

// True while `handle` names an object that has not been destroyed.
bool IsLiveObject(ObjectHandle handle);

// One entry-point call on one object, from entry to return.
class ObjectCall {
 public:
  explicit ObjectCall(ObjectHandle handle);
  ~ObjectCall();
  ObjectCall(const ObjectCall&) = delete;
  ObjectCall& operator=(const ObjectCall&) = delete;

  // The object; null when the handle was not live at entry.
  Extension* Object() const { return object; }
  // True once the object has been destroyed, before or during this call:
  // the call then gives its neutral result and writes nothing to the host.
  bool Destroyed() const;

 private:
  LiveObjectRecord* record = nullptr;
  Extension* object = nullptr;
};

// Nothing to say about a handle that names no live object.
struct NotLiveQuietly {
  void operator()() const {}
};

// The one rule for a call on the object behind `handle`, kept by the
// Android entry points (OnObject in android/EntryGuards.h) and the headless
// host alike: runs `body(object, call)` while holding an ObjectCall on it.
// A handle that names no live object runs `notLive()` and gives `neutral`;
// an object destroyed during the call gives `neutral` too.
template <class R, class Body, class NotLive = NotLiveQuietly>
R CallOnObject(ObjectHandle handle, const R& neutral, Body&& body, NotLive&& notLive = {}) {
  const ObjectCall call(handle);
  if (call.Object() == nullptr) {
    notLive();
    return neutral;
  }
  const R result = body(*call.Object(), call);
  return call.Destroyed() ? neutral : result;
}

}  // namespace quorvel
