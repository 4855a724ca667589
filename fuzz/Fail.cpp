/*
 * Reports a broken invariant on stderr and aborts, which libFuzzer treats as a crash; a null
 * detail prints as an empty line.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/Harnesses.h"

using namespace quorvel;

namespace quorvel::fuzzing {

void Fail(const char* what, const char* detail) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n%s\n", what, detail ? detail : "");
  std::fflush(stderr);
  std::abort();
}

}  // namespace quorvel::fuzzing
