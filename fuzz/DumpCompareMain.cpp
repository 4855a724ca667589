/*
 * Hands each libFuzzer input unchanged to DumpCompare and returns its result.
 */
#include "fuzz/Harnesses.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::DumpCompare(data, size);
}
