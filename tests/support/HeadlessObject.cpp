/*
 * Drives an Extension on the headless host by ACE ID. Action, Condition and Expression each queue
 * their arguments in a fresh QueueReader and hand it to the dispatcher, which pulls them out in
 * order through the Read functions. Events travel back through the handler installed by the
 * constructor, which appends to raised before it calls onRaise.
 */
#include "tests/support/HeadlessObject.h"

#include <map>

namespace testing_support {

namespace {
// The static initializer runs LoadDescriptor on the first call only; later objects reuse its
// result.
bool DescriptorLoaded() {
  static const bool loaded = LoadDescriptor() == 0;
  return loaded;
}
}  // namespace

const Arg* QueueReader::Next() {
  if (next >= args.size()) {
    mismatch = true;
    return nullptr;
  }
  return &args[next++];
}

float QueueReader::ReadFloatParam(int index) {
  reads.push_back("F" + std::to_string(index));
  const Arg* a = Next();
  if (a && std::holds_alternative<float>(*a)) return std::get<float>(*a);
  // A queued int also serves a float read, so 3 arrives as 3.0f; an int read takes no float.
  if (a && std::holds_alternative<int>(*a)) return static_cast<float>(std::get<int>(*a));
  mismatch = true;
  return 0.0f;
}

const char* QueueReader::ReadTextParam(int index) {
  reads.push_back("T" + std::to_string(index));
  const Arg* a = Next();
  // The pointer leads into the queued string and holds only while this reader lives.
  if (a && std::holds_alternative<std::string>(*a)) return std::get<std::string>(*a).c_str();
  mismatch = true;
  return nullptr;
}

int QueueReader::ReadIntegerParam(int index, std::uint16_t code) {
  reads.push_back("I" + std::to_string(index) + ":" + std::to_string(code));
  const Arg* a = Next();
  if (a && std::holds_alternative<int>(*a)) return std::get<int>(*a);
  mismatch = true;
  return 0;
}

// The comma operator loads the descriptor before ext is constructed.
HeadlessObject::HeadlessObject() : ext((DescriptorLoaded(), headless::Functions()), nullptr, this) {
  headless::SetEventHandler([](Oskel::HostRef wrapper, int id) {
    auto* self = static_cast<HeadlessObject*>(wrapper);
    self->raised.push_back({id, self->ext.lastError});
    if (self->onRaise) self->onRaise(id);
  });
}

HeadlessObject::~HeadlessObject() = default;

void HeadlessObject::Action(int id, std::vector<Arg> args) {
  QueueReader reader(std::move(args));
  DispatchAction(ext, id, reader);
}

bool HeadlessObject::Condition(int id, std::vector<Arg> args) {
  QueueReader reader(std::move(args));
  return DispatchCondition(ext, id, reader);
}

std::variant<std::string, int, float> HeadlessObject::Expression(int id, std::vector<Arg> args) {
  QueueReader reader(std::move(args));
  const ExpressionOutcome out = DispatchExpression(ext, id, reader);
  switch (out.returnType) {
    // Copied at once, since a later expression may overwrite the returned buffer; null becomes the
    // empty text.
    case 1: return std::string(out.value.text ? out.value.text : "");
    case 2: return out.value.number;
    default: return out.value.integer;
  }
}

std::vector<int> HeadlessObject::RaisedIds() const {
  std::vector<int> ids;
  for (const Raised& r : raised) ids.push_back(r.id);
  return ids;
}

}  // namespace testing_support
