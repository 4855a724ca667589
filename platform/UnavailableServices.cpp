// Runtime services this platform does not have: each stops the process or
// throws, with the text that names it.
#include <stdexcept>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"

using namespace quorvel;

namespace {

// Being [[noreturn]] is what lets Allocate below end without a return statement. That promise
// rests on FatalStop: if it ever came back, leaving this function would be undefined behaviour.
[[noreturn]] void Unavailable(const char* signature) {
  FatalStop("Function %s not implemented in Vantrel Android, and cannot be called.\n", signature);
}

}  // namespace

void* Oskel::Runtime::Allocate(std::size_t) { Unavailable("void *Oskel::Runtime::Allocate(size_t)"); }
// The buffer is never written, so its size or a null pointer makes no difference here.
void Oskel::Runtime::GetApplicationDrive(char*) { Unavailable("void Oskel::Runtime::GetApplicationDrive(char *)"); }
void Oskel::Runtime::GetApplicationDirectory(char*) {
  Unavailable("void Oskel::Runtime::GetApplicationDirectory(char *)");
}
void Oskel::Runtime::GetApplicationPath(char*) { Unavailable("void Oskel::Runtime::GetApplicationPath(char *)"); }
void Oskel::Runtime::GetApplicationName(char*) { Unavailable("void Oskel::Runtime::GetApplicationName(char *)"); }
void Oskel::Runtime::GetApplicationTempPath(char*) {
  Unavailable("void Oskel::Runtime::GetApplicationTempPath(char *)");
}
void Oskel::Runtime::CallMovement(int, long) { Unavailable("void Oskel::Runtime::CallMovement(int, long)"); }

// Goes to FatalStop directly, so this text carries no signature and no closing newline.
int Oskel::Runtime::GetEventCount() { FatalStop("GetEventCount not implemented on this platform."); }

// From here on the members throw instead: the stack unwinds and a caller can catch the
// std::runtime_error. Leaving by an exception still keeps the [[noreturn]] promise.
std::string Oskel::Runtime::GetRunningApplicationPath() {
  throw std::runtime_error("GetRunningApplicationPath function not implemented on non-Windows.");
}
std::string Oskel::Runtime::GetMFXRelativeFolder() {
  throw std::runtime_error("GetMFXRelativeFolder function not implemented on non-Windows.");
}
void Oskel::Runtime::NotImplemented() { throw std::runtime_error("Function not implemented in non-Windows"); }
// The text is not read, so any pointer gives the same exception.
void Oskel::Runtime::WideText(const wchar_t*) { throw std::runtime_error("Do not use wchar_t in Android!"); }
