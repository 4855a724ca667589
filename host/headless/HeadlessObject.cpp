/*
 * Drives one directly owned object: queued arguments are wrapped in a reader and dispatched, and
 * conditions raised meanwhile come back through the process-wide event handler. The object passes
 * its own address as the wrapper, which is how the handler finds the instance to record on. A
 * raise runs inside the call that caused it, so nested calls from onRaise finish first.
 */
#include "host/headless/HeadlessObject.h"

#include "frame/catalog/AceCatalog.h"
#include "host/headless/Headless.h"

using namespace quorvel;

namespace quorvel::headless {

bool DescriptorLoaded() {
  static const bool loaded = LoadDescriptor() == 0;
  return loaded;
}

HeadlessObject::HeadlessObject(Recording recording)
    : ext((DescriptorLoaded(), nullptr), this), recording(recording) {
  SetEventHandler([](Oskel::HostRef wrapper, int id) { static_cast<HeadlessObject*>(wrapper)->Raise(id); });
}

HeadlessObject::~HeadlessObject() = default;

void HeadlessObject::Raise(int id) {
  if (id == 0) ++errors;
  // Recorded before onRaise, whose nested calls may change lastError.
  if (recording == Recording::On) raised.push_back({id, ext.lastError});
  if (onRaise) onRaise(id);
}

void HeadlessObject::Action(int id, std::vector<Arg> args) {
  QueuedReader reader(std::move(args));
  Action(id, reader);
}

bool HeadlessObject::Condition(int id, std::vector<Arg> args) {
  QueuedReader reader(std::move(args));
  return Condition(id, reader);
}

std::variant<std::string, int, float> HeadlessObject::Expression(int id, std::vector<Arg> args) {
  QueuedReader reader(std::move(args));
  const ExpressionOutcome out = Expression(id, reader);
  switch (out.returnType) {
    // Copied out because a later call may reuse the return buffer; null becomes empty text.
    case ReturnType::Text: return std::string(out.value.text ? out.value.text : "");
    case ReturnType::Float: return out.value.number;
    default: return out.value.integer;
  }
}

std::vector<int> HeadlessObject::RaisedIds() const {
  std::vector<int> ids;
  for (const RaisedRecord& r : raised) ids.push_back(r.id);
  return ids;
}

}  // namespace quorvel::headless
