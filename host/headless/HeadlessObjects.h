#pragma once
// Objects on the headless host driven by handle, as the Android entry points
// drive them: each call looks its handle up in the registry of live objects
// (frame/dispatch/LiveObjects.h) and holds an ObjectCall while it runs, so a handle
// that names no live object, or an object destroyed by one of its own event
// handlers, gives the neutral result. Destroy with DestroyObject (deferred
// while a call runs on the object). The sequence fuzz harness drives its
// objects so; HeadlessObject.h is one object owned directly.

#include "frame/dispatch/Dispatch.h"
#include "platform/HostRef.h"
#include "frame/dispatch/LiveObjects.h"

namespace quorvel::headless {

// A new object whose raised conditions reach the event handler
// (headless::SetEventHandler) with `wrapper`.
ObjectHandle CreateObject(Oskel::HostRef wrapper);

// The three dispatch entries. With no live object, or once the object has
// been destroyed during the call: an action does nothing more, a condition
// gives false, an expression gives the neutral value of its return type
// (integer 0, float 0, or the empty text).
void CallAction(ObjectHandle handle, int id, ACEParamReader& reader);
bool CallCondition(ObjectHandle handle, int id, ACEParamReader& reader);
ExpressionOutcome CallExpression(ObjectHandle handle, int id, ACEParamReader& reader);

}  // namespace quorvel::headless
