#pragma once
// The benchmark's table: every figure is a Google Benchmark run paired with
// its floor, a run measured in the same process. After all runs, the table
// prints each figure's time per unit, its floor's, their ratio and the
// target the ratio must meet.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace bench {

// How many fresh processes each load figure is the median of (LoadFigures.cpp).
inline constexpr int LoadRounds = 5;

// What a figure measures: time per unit (CPU time of the measuring thread,
// or of a whole process), bytes, or a count of things.
enum class Unit { Time, Bytes, Count };

// The ratio is (figure) / (its floor).
struct Target {
  double maxRatio = 0;  // 0: no target on the ratio
  const char* text = "";
  double figureBelow = 0;  // where set, the figure itself must be under it
};

// Registers benchmark `name` with `body`; `units` is how many units (calls,
// parses, bytes) one iteration of `body` performs. Time is the measuring
// thread's CPU time, or the time the body reports when `manualTime` is set.
benchmark::internal::Benchmark* Register(const std::string& name, double units,
                                         std::function<void(benchmark::State&)> body, bool manualTime = false);

// Adds a row: figure `name` against floor `floor` (both registered names,
// or names given samples through AddSample).
void AddRow(const std::string& group, const std::string& name, const std::string& floor, Target target = {},
            Unit unit = Unit::Time);

// A figure measured outside Google Benchmark: one value of `name` (seconds
// or bytes, as its row says). The table takes the least of its values.
void AddSample(const std::string& name, double value);

// Runs `measure` after the Google Benchmark runs, before the table is made:
// for figures that are measured apart from them (in other processes).
void AfterRuns(std::function<void()> measure);

// Runs every registered benchmark (filtered by the usual flags) and prints
// the table. With QUORVEL_BENCH_RESULTS naming a file, writes the table
// there as well (bench/RESULTS.md for a full run), headed by
// QUORVEL_BENCH_MACHINE, QUORVEL_BENCH_BUILD and the date. Returns the
// number of rows whose target was missed, or -1 when the file could not be
// written.
int RunAndPrint();

}  // namespace bench
