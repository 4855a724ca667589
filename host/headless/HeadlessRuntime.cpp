
/*
 * Implements the runtime for the headless host. A raised condition goes straight to one
 * process-wide handler, together with the wrapper its runtime was built with, and the remaining
 * host services do nothing or give fixed answers. Delivery is synchronous: the handler runs inside
 * GenerateEvent and may re-enter the object before it returns.
 */
#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "host/headless/Headless.h"

using namespace quorvel;

namespace {
headless::EventHandler& Handler() {
  // Built on first use, so setting a handler does not depend on static initialisation order.
  static headless::EventHandler handler;
  return handler;
}
}  // namespace

void quorvel::headless::SetEventHandler(EventHandler handler) { Handler() = std::move(handler); }

// ---- Runtime -------------------------------------------------------------
struct Oskel::Runtime::HostRefs {
  HostRef wrapper;
};

Oskel::Runtime::Runtime(HostRef wrapper)
    : refs(std::make_unique<HostRefs>(HostRefs{wrapper})) {}
Oskel::Runtime::~Runtime() = default;

void Oskel::Runtime::GenerateEvent(int id) {
  // An empty std::function throws when called, so without a handler the event is dropped, as it is
  // while silenced.
  if (!silenced && Handler()) Handler()(refs->wrapper, id);
}

int Oskel::Runtime::GetCurrentFusionEventNum() { return -1; }
std::string Oskel::Runtime::MakePathUnembeddedIfNeeded(const char* path) {
  // Null and empty paths give this marker text; any other path comes back unchanged.
  if (path == nullptr || *path == '\0') return ">File path was blank";
  return path;
}
void Oskel::Runtime::Pause() {}
void Oskel::Runtime::Resume() {}
void Oskel::Runtime::Redisplay() {}
void Oskel::Runtime::Redraw() {}
void Oskel::Runtime::Destroy() {}
void Oskel::Runtime::Rehandle() {}
void Oskel::Runtime::PushEvent(int) {}
void Oskel::Runtime::SetPosition(int, int) {}

// The services this platform does not have are shared with the bridge
// (platform/UnavailableServices.cpp).
