#pragma once
// A run object on the headless host for the in-process figures, driven by
// ACE ID through the frame's dispatchers with a reader that hands out
// prepared parameters without copying them.
#include <string>
#include <vector>

#include "document/Extension.h"
#include "frame/dispatch/Dispatch.h"

namespace bench {

// One call's parameters, served in order whatever the index.
class PreparedReader final : public ACEParamReader {
 public:
  PreparedReader(std::vector<const char*> texts, std::vector<int> integers = {})
      : texts(std::move(texts)), integers(std::move(integers)) {}
  float ReadFloatParam(int) override { return 0.0f; }
  const char* ReadTextParam(int) override { return nextText < texts.size() ? texts[nextText++] : nullptr; }
  int ReadIntegerParam(int, std::uint16_t) override { return nextInteger < integers.size() ? integers[nextInteger++] : 0; }
  void Rewind() { nextText = nextInteger = 0; }

 private:
  std::vector<const char*> texts;
  std::vector<int> integers;
  std::size_t nextText = 0;
  std::size_t nextInteger = 0;
};

class BenchObject {
 public:
  BenchObject();
  ~BenchObject();
  BenchObject(const BenchObject&) = delete;
  BenchObject& operator=(const BenchObject&) = delete;

  void Action(int id, PreparedReader& reader) {
    reader.Rewind();
    DispatchAction(ext, id, reader);
  }
  bool Condition(int id, PreparedReader& reader) {
    reader.Rewind();
    return DispatchCondition(ext, id, reader);
  }
  AceResult Expression(int id, PreparedReader& reader) {
    reader.Rewind();
    return DispatchExpression(ext, id, reader).value;
  }
  void Parse(const std::string& text);  // aborts when the text does not parse

  Extension ext;
  int errors = 0;  // condition 0 raised
};

}  // namespace bench
