#pragma once
// The hardening tests count global references with the JVM suites' counter.
#include "tests/jvm/GlobalRefCounter.h"

namespace hardening {
using GlobalRefCounter = jvm_test::GlobalRefCounter;
}  // namespace hardening
