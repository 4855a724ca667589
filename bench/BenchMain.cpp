// The benchmark executable: every figure with its floor, then the table.
// The usual Google Benchmark flags apply (e.g. --benchmark_filter=call/).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <thread>

#include "bench/DocumentFigures.h"
#include "bench/Figures.h"


int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  // A game's process has threads, and the C library takes an uncontended
  // mutex without atomic operations only while a process has one: a thread
  // once started makes every figure, filtered runs' too, pay what a phone
  // pays for its locks.
  std::thread([] {}).join();
  bench::RegisterCallFigures();
  bench::RegisterDocumentFigures();
  bench::RegisterPeerFigures();
  bench::RegisterLargeObjectFigures();
  bench::RegisterLoadFigures();
  const int missed = bench::RunAndPrint();
  if (missed > 0) std::printf("%d figure(s) missed their target.\n", missed);
  benchmark::Shutdown();
  return missed < 0 ? 1 : 0;
}
