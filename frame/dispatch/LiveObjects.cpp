#include "frame/dispatch/LiveObjects.h"

#include <new>
#include <unordered_map>

#include "document/Extension.h"

namespace quorvel {

struct LiveObjectRecord {
  std::unique_ptr<Extension> object;
  unsigned calls = 0;      // entry-point calls running on the object
  bool destroyed = false;  // destroyRunObject came while calls were running
};

namespace {

using Map = std::unordered_map<ObjectHandle, LiveObjectRecord>;

// Node-based, so a record stays put while handlers create other objects.
// Never destroyed: objects still alive when the process ends hold references
// into a VM that may already be gone, so they are not torn down then.
Map& Registry() {
  alignas(Map) static unsigned char storage[sizeof(Map)];
  static Map* const registry = ::new (storage) Map();
  return *registry;
}

// The last record found: a game's calls come in runs on one object. Nodes
// stay put, so the pointer holds until that handle's record is erased.
struct LastFound {
  ObjectHandle handle = 0;
  LiveObjectRecord* record = nullptr;
};
LastFound lastFound;

LiveObjectRecord* Find(ObjectHandle handle) {
  if (handle != 0 && handle == lastFound.handle) return lastFound.record;
  auto& registry = Registry();
  const auto found = registry.find(handle);
  if (found == registry.end()) return nullptr;
  lastFound = {handle, &found->second};
  return &found->second;
}

void Erase(ObjectHandle handle) {
  if (handle == lastFound.handle) lastFound = {};
  Registry().erase(handle);
}

}  // namespace

std::int64_t HostHandle(ObjectHandle handle) { return static_cast<std::int64_t>(std::uint64_t{handle}); }

ObjectHandle HandleFromHost(std::int64_t handle) {
  const auto wide = static_cast<std::uint64_t>(handle);
  return wide > UINTPTR_MAX ? 0 : static_cast<ObjectHandle>(wide);
}

ObjectHandle AdoptObject(std::unique_ptr<Extension> object) {
  const auto handle = reinterpret_cast<ObjectHandle>(object.get());
  Registry()[handle].object = std::move(object);
  return handle;
}

DestroyOutcome DestroyObject(ObjectHandle handle) {
  LiveObjectRecord* record = Find(handle);
  if (record == nullptr || record->destroyed) return DestroyOutcome::NotLive;
  if (record->calls > 0) {
    record->destroyed = true;
    record->object->Runtime.Silence();
    return DestroyOutcome::Deferred;
  }
  Erase(handle);
  return DestroyOutcome::Freed;
}

bool IsLiveObject(ObjectHandle handle) {
  const LiveObjectRecord* record = Find(handle);
  return record != nullptr && !record->destroyed;
}

ObjectCall::ObjectCall(ObjectHandle handle) {
  LiveObjectRecord* found = Find(handle);
  if (found == nullptr || found->destroyed) return;
  record = found;
  object = found->object.get();
  ++record->calls;
}

ObjectCall::~ObjectCall() {
  if (record == nullptr) return;
  if (--record->calls == 0 && record->destroyed) {
    Erase(reinterpret_cast<ObjectHandle>(object));
  }
}

bool ObjectCall::Destroyed() const { return record == nullptr || record->destroyed; }

}  // namespace quorvel
