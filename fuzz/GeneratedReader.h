#pragma once
// A parameter reader that makes each value as the dispatcher asks for it:
// paths and keys from a small vocabulary (so members meet each other's
// data), long paths of hundreds of steps and huge indices, JSON texts
// nested around the depth limit, raw bytes, edge numbers and indents. The
// texts live until the reader goes away, i.e. for the dispatch, as the
// host's texts do.

#include <deque>
#include <string>

#include "frame/dispatch/ParamReader.h"
#include "fuzz/ByteSource.h"

namespace fuzzing {

class GeneratedReader final : public ACEParamReader {
 public:
  explicit GeneratedReader(ByteSource& source) : source(source) {}

  float ReadFloatParam(int index) override;
  const char* ReadTextParam(int index) override;
  int ReadIntegerParam(int index, std::uint16_t code) override;

  // The next text read is a JSON text (for a forced ParseText).
  void NextTextIsJson() { jsonNext = true; }

 private:
  std::string Path();
  std::string LongPath();
  std::string Key();
  std::string JsonText();
  std::string DeepJson();

  ByteSource& source;
  std::deque<std::string> texts;
  bool jsonNext = false;
};

}  // namespace fuzzing
