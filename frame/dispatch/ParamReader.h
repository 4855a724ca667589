#pragma once
#include <cstdint>

namespace quorvel {

// Reads the parameters of the call being dispatched. The Android readers
// fetch them from the host's action, condition or expression object; tests
// use readers that pop queued values.
class ACEParamReader {
 public:
  virtual float ReadFloatParam(int index) = 0;
  // NUL-terminated UTF-8 text or null; valid until the dispatch ends.
  virtual const char* ReadTextParam(int index) = 0;
  virtual int ReadIntegerParam(int index, std::uint16_t code) = 0;

 protected:
  ACEParamReader() = default;
  ~ACEParamReader() = default;  // never deleted through the interface
  ACEParamReader(const ACEParamReader&) = default;
  ACEParamReader& operator=(const ACEParamReader&) = default;
};

}  // namespace quorvel
