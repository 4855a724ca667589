/*
 * Creates objects in the live registry and routes calls to them by handle. Each call goes through
 * CallOnObject, which takes the result to give when the handle names no live object and a lambda
 * that dispatches on the extension found. The reader stays the caller's and is used by reference.
 */
#include "host/headless/HeadlessObjects.h"

#include <memory>

#include "document/Extension.h"
#include "frame/catalog/AceCatalog.h"
#include "host/headless/Headless.h"

using namespace quorvel;

ObjectHandle quorvel::headless::CreateObject(Oskel::HostRef wrapper) {
  LoadDescriptor();
  return AdoptObject(std::make_unique<Extension>(nullptr, wrapper));
}

// Each call keeps the entry points' rule (CallOnObject), so the fuzz targets
// exercise the rule that ships.
void quorvel::headless::CallAction(ObjectHandle handle, int id, ACEParamReader& reader) {
  CallOnObject(handle, 0, [&](Extension& ext, const ObjectCall&) {
    DispatchAction(ext, id, reader);
    // CallOnObject needs a result of some type; an action has none, so this 0 is discarded.
    return 0;
  });
}

bool quorvel::headless::CallCondition(ObjectHandle handle, int id, ACEParamReader& reader) {
  return CallOnObject(handle, false,
                      [&](Extension& ext, const ObjectCall&) { return DispatchCondition(ext, id, reader); });
}

ExpressionOutcome quorvel::headless::CallExpression(ObjectHandle handle, int id, ACEParamReader& reader) {
  // The neutral outcome is built from the ID alone, before any lookup, so a dead handle still gets
  // the expression's own return type.
  return CallOnObject(handle, NeutralOutcome(ExpressionReturnType(id)),
                      [&](Extension& ext, const ObjectCall&) { return DispatchExpression(ext, id, reader); });
}
