/*
 * Serves parameter reads from a queue, in call order. Each typed read goes through Next, which
 * logs the read, tops the queue up from the value source if needed and advances; the typed read
 * then checks the kind it got. A failed read sets the mismatch flag and yields a neutral value.
 */
#include "host/headless/QueuedReader.h"

using namespace quorvel;

namespace quorvel::headless {

QueuedReader::QueuedReader(std::vector<Arg> queued, ValueSource* source)
    : args(std::make_move_iterator(queued.begin()), std::make_move_iterator(queued.end())), source(source) {}

const Arg* QueuedReader::Next(ParamKind kind, int index, std::uint16_t code) {
  // Logged first, so a read that finds no value still shows in Reads.
  reads.push_back({kind, index, code});
  if (next >= args.size() && source != nullptr) args.push_back(source->Next(kind));
  if (next >= args.size()) {
    mismatch = true;
    return nullptr;
  }
  // Appending to a deque leaves references to its elements valid, so earlier texts survive later
  // reads.
  return &args[next++];
}

float QueuedReader::ReadFloatParam(int index) {
  const Arg* a = Next(ParamKind::Float, index);
  if (a && std::holds_alternative<float>(*a)) return std::get<float>(*a);
  // An integer is accepted for a float, so 3 reads as 3.0; the reverse is a mismatch.
  if (a && std::holds_alternative<int>(*a)) return static_cast<float>(std::get<int>(*a));
  mismatch = true;
  return 0.0f;
}

const char* QueuedReader::ReadTextParam(int index) {
  const Arg* a = Next(ParamKind::Text, index);
  if (a && std::holds_alternative<std::string>(*a)) return std::get<std::string>(*a).c_str();
  // A queued NullText is a deliberate null pointer, not a mismatch.
  if (!a || !std::holds_alternative<NullText>(*a)) mismatch = true;
  return nullptr;
}

int QueuedReader::ReadIntegerParam(int index, std::uint16_t code) {
  const Arg* a = Next(ParamKind::Integer, index, code);
  if (a && std::holds_alternative<int>(*a)) return std::get<int>(*a);
  mismatch = true;
  return 0;
}

void QueuedReader::Rewind() {
  // Values the source made were appended to the queue, so they are served again too.
  next = 0;
  reads.clear();
}

std::vector<std::string> QueuedReader::Reads() const {
  std::vector<std::string> out;
  for (const Read& r : reads) {
    std::string read = static_cast<char>(r.kind) + std::to_string(r.index);
    if (r.kind == ParamKind::Integer) read += ":" + std::to_string(r.code);
    out.push_back(std::move(read));
  }
  return out;
}

}  // namespace quorvel::headless
