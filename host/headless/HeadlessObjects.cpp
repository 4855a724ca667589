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

void quorvel::headless::CallAction(ObjectHandle handle, int id, ACEParamReader& reader) {
  const ObjectCall call(handle);
  if (call.Object() != nullptr) DispatchAction(*call.Object(), id, reader);
}

bool quorvel::headless::CallCondition(ObjectHandle handle, int id, ACEParamReader& reader) {
  const ObjectCall call(handle);
  if (call.Object() == nullptr) return false;
  const bool result = DispatchCondition(*call.Object(), id, reader);
  return !call.Destroyed() && result;
}

ExpressionOutcome quorvel::headless::CallExpression(ObjectHandle handle, int id, ACEParamReader& reader) {
  const ObjectCall call(handle);
  if (call.Object() == nullptr) return NeutralOutcome(ExpressionReturnType(id));
  const ExpressionOutcome outcome = DispatchExpression(*call.Object(), id, reader);
  return call.Destroyed() ? NeutralOutcome(ExpressionReturnType(id)) : outcome;
}
