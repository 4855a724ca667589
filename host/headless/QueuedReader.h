#pragma once
// A parameter reader that pops queued values in the order the dispatcher
// reads them, whatever the index, and records each read. When the queue has
// run out it asks its value source, if it has one, for a value of the kind
// being read (the fuzz generator makes values that way). A queued value of
// another kind is a mismatch: the read gives null text, 0 or 0.0 instead.
// Texts stay valid until the reader goes away, as the host's do.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "frame/dispatch/ParamReader.h"

namespace quorvel::headless {

// A text the host hands over as a null pointer.
struct NullText {
  bool operator==(const NullText&) const { return true; }
};

using Arg = std::variant<std::string, int, float, NullText>;

enum class ParamKind : char { Text = 'T', Integer = 'I', Float = 'F' };

// Makes the value of a read the queue has no value for.
class ValueSource {
 public:
  virtual Arg Next(ParamKind kind) = 0;

 protected:
  ValueSource() = default;
  ~ValueSource() = default;
  ValueSource(const ValueSource&) = default;
  ValueSource& operator=(const ValueSource&) = default;
};

class QueuedReader final : public ACEParamReader {
 public:
  explicit QueuedReader(std::vector<Arg> queued = {}, ValueSource* source = nullptr);

  float ReadFloatParam(int index) override;
  const char* ReadTextParam(int index) override;
  int ReadIntegerParam(int index, std::uint16_t code) override;

  // Queues one more value after the others.
  void Push(Arg value) { args.push_back(std::move(value)); }
  // Serves the queued values again from the first and forgets the reads.
  void Rewind();

  // Each read in order: "T0" (text 0), "I1:22" (integer 1 with code 22), "F2".
  std::vector<std::string> Reads() const;
  bool Mismatch() const { return mismatch; }

 private:
  struct Read {
    ParamKind kind;
    int index;
    std::uint16_t code;
  };
  const Arg* Next(ParamKind kind, int index, std::uint16_t code = 0);

  std::deque<Arg> args;  // a deque: a value added later leaves earlier texts in place
  ValueSource* source;
  std::size_t next = 0;
  std::vector<Read> reads;
  bool mismatch = false;
};

}  // namespace quorvel::headless
