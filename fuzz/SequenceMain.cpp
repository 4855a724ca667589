/*
 * Hands each libFuzzer input to the sequence harness and returns its result.
 */
#include "fuzz/Harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::Sequence(data, size);
}
