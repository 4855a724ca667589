#pragma once
// The frame and the document see host objects only as opaque references.
// On Android a HostRef is a JNI object reference; off the device it is
// whatever the headless runtime hands in. Nothing outside android/ ever
// dereferences one.

namespace Oskel {

using HostRef = void*;

// Owns one long-lived (global) reference to a host object. Move-only.
// The Android bridge implements it with a JNI global reference and the
// guarded read (an empty reference logs and raises SIGTRAP when read);
// the headless runtime implements it as a plain pointer.
class HostGlobal {
 public:
  HostGlobal(HostRef local, const char* name);
  ~HostGlobal();
  HostGlobal(const HostGlobal&) = delete;
  HostGlobal& operator=(const HostGlobal&) = delete;
  HostGlobal(HostGlobal&& other) noexcept;
  HostGlobal& operator=(HostGlobal&& other) noexcept;

  // The guarded read.
  HostRef get() const;
  bool empty() const { return ref == nullptr; }
  const char* label() const { return name; }

 private:
  HostRef ref = nullptr;
  const char* name = "unset";
};

}  // namespace Oskel
