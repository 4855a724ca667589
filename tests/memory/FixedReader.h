#pragma once
// Hands a call its parameters from a list without allocating anything (the
// headless host's own reader records its reads), so that every allocation
// made during the call is the library's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "frame/dispatch/ParamReader.h"
#include "host/headless/QueuedReader.h"

namespace quorvel::out_of_memory {

class FixedReader final : public ACEParamReader {
 public:
  explicit FixedReader(const std::vector<headless::Arg>& args) : args(args) {}
  float ReadFloatParam(int index) override { return std::get<float>(At(index)); }
  const char* ReadTextParam(int index) override { return std::get<std::string>(At(index)).c_str(); }
  int ReadIntegerParam(int index, std::uint16_t) override { return std::get<int>(At(index)); }

 private:
  const headless::Arg& At(int index) const { return args.at(static_cast<std::size_t>(index)); }
  const std::vector<headless::Arg>& args;
};

}  // namespace quorvel::out_of_memory
