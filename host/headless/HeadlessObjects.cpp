#include "host/headless/HeadlessObjects.h"

#include <memory>

#include "document/Extension.h"
#include "frame/AceCatalog.h"
#include "host/headless/Headless.h"

namespace {

ExpressionOutcome NeutralOutcome(int id) {
  static const char emptyText[] = "";
  ExpressionOutcome neutral;
  switch (ExpressionReturnType(id)) {
    case ReturnText:
      neutral.returnType = ReturnText;
      neutral.value.text = emptyText;
      break;
    case ReturnFloat:
      neutral.returnType = ReturnFloat;
      neutral.value.number = 0.0f;
      break;
    default:
      neutral.returnType = ReturnInteger;
      neutral.value.integer = 0;
  }
  return neutral;
}

}  // namespace

ObjectHandle headless::CreateObject(Oskel::HostRef wrapper) {
  LoadDescriptor();
  return AdoptObject(std::make_unique<Extension>(Functions(), nullptr, wrapper));
}

void headless::CallAction(ObjectHandle handle, int id, ACEParamReader& reader) {
  const ObjectCall call(handle);
  if (call.Object() != nullptr) DispatchAction(*call.Object(), id, reader);
}

bool headless::CallCondition(ObjectHandle handle, int id, ACEParamReader& reader) {
  const ObjectCall call(handle);
  if (call.Object() == nullptr) return false;
  const bool result = DispatchCondition(*call.Object(), id, reader);
  return !call.Destroyed() && result;
}

ExpressionOutcome headless::CallExpression(ObjectHandle handle, int id, ACEParamReader& reader) {
  const ObjectCall call(handle);
  if (call.Object() == nullptr) return NeutralOutcome(id);
  const ExpressionOutcome outcome = DispatchExpression(*call.Object(), id, reader);
  return call.Destroyed() ? NeutralOutcome(id) : outcome;
}
