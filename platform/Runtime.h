#pragma once
// Oskel::Runtime: each object's facade to the host. The document reaches the
// host only through GenerateEvent and CopyString. The Android bridge
// (android/runtime/Runtime.cpp) and the headless stand-in (host/headless) each
// define the members that talk to a host; CopyString is shared
// (platform/CopyString.cpp). The choice is made at link time.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/HostRef.h"

namespace Oskel {

class Runtime {
 public:
  explicit Runtime(HostRef wrapper);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Raises the object's triggered condition `id`; returns once the host has
  // run the event lines of that condition (which may call the object again).
  // Raises nothing once the object is silenced.
  void GenerateEvent(int id);

  // The host destroyed the object inside one of its own calls: from now on
  // it raises nothing; it is freed when that call ends.
  void Silence() { silenced = true; }
  bool Silenced() const { return silenced; }

  // Copies a NUL-terminated UTF-8 text into the process-wide return buffer.
  // The copy stays valid until the next CopyString call by any object. When
  // memory runs out for it, throws OutOfMemoryWhile (platform/OutOfMemory.h)
  // after logging, for the call to report.
  const char* CopyString(const char* text);
  // The same for a text already built as a std::string that holds no NUL
  // byte: where CopyString would copy it into the heap buffer, the text's
  // own storage becomes the returned buffer instead, without a copy. Valid,
  // like a copy, until the next CopyString or AdoptString call.
  const char* AdoptString(std::string&& text);

  // Further host services.
  int GetCurrentFusionEventNum();
  std::string MakePathUnembeddedIfNeeded(const char* path);
  void Pause();
  void Resume();
  void Redisplay();
  void Redraw();
  void Destroy();
  void Rehandle();
  void PushEvent(int id);
  void SetPosition(int x, int y);

  // Services this platform does not have.
  [[noreturn]] void* Allocate(std::size_t size);
  [[noreturn]] void GetApplicationDrive(char* out);
  [[noreturn]] void GetApplicationDirectory(char* out);
  [[noreturn]] void GetApplicationPath(char* out);
  [[noreturn]] void GetApplicationName(char* out);
  [[noreturn]] void GetApplicationTempPath(char* out);
  [[noreturn]] void CallMovement(int id, long param);
  [[noreturn]] int GetEventCount();
  [[noreturn]] std::string GetRunningApplicationPath();
  [[noreturn]] std::string GetMFXRelativeFolder();
  [[noreturn]] void NotImplemented();
  [[noreturn]] void WideText(const wchar_t* text);

  // The host references of the object, the wrapper first; only the
  // implementation that defines them reads them.
  struct HostRefs;  // defined by each implementation
  HostRefs& Refs() const { return *refs; }

 private:
  std::unique_ptr<HostRefs> refs;
  bool silenced = false;
};

}  // namespace Oskel
