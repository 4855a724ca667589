#pragma once
// Makes each parameter value as the dispatcher asks for it, for a queued
// reader (host/headless/QueuedReader.h) that has run out of queued ones:
// paths and keys from a small vocabulary (so members meet each other's
// data), long paths of hundreds of steps and huge indices, JSON texts
// nested around the depth limit, raw bytes, edge numbers and indents.

#include <string>

#include "fuzz/ByteSource.h"
#include "host/headless/QueuedReader.h"

namespace quorvel::fuzzing {

class GeneratedValues final : public headless::ValueSource {
 public:
  explicit GeneratedValues(ByteSource& source) : source(source) {}

  headless::Arg Next(headless::ParamKind kind) override;

  headless::Arg Text();
  int Integer();
  float Float();
  // A JSON text (for a forced ParseText).
  std::string JsonText();

 private:
  std::string Path();
  std::string LongPath();
  std::string Key();
  std::string DeepJson();

  ByteSource& source;
};

}  // namespace quorvel::fuzzing
