#include "bench/Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>


namespace bench {
namespace {

// Each figure runs this many times in a row and the table takes the best:
// on a shared machine, busy spells can outlast three repetitions. (Spread
// over passes of the whole set instead, the call figures measured up to
// 1.6x slower from the second pass on, while their floors did not.)
constexpr int Repetitions = 5;

struct Row {
  std::string group;
  std::string name;
  std::string floor;
  Target target;
};

std::map<std::string, double>& Units() {
  static std::map<std::string, double> units;
  return units;
}

std::vector<Row>& Rows() {
  static std::vector<Row> rows;
  return rows;
}

// Seconds per unit of every run, by benchmark name: one value per repetition.
std::map<std::string, std::vector<double>>& Samples() {
  static std::map<std::string, std::vector<double>> samples;
  return samples;
}

// Keeps the console output and collects the samples.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      const std::string name = run.run_name.function_name;
      const auto units = Units().find(name);
      const double perIteration = (run.run_name.time_type == "manual_time" ? run.real_accumulated_time
                                                                            : run.cpu_accumulated_time) /
                                  static_cast<double>(run.iterations);
      Samples()[name].push_back(perIteration / (units == Units().end() ? 1.0 : units->second));
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// The best of the repetitions: on a shared machine the least disturbed one.
double Best(const std::string& name) {
  const auto found = Samples().find(name);
  if (found == Samples().end() || found->second.empty()) return NAN;
  return *std::min_element(found->second.begin(), found->second.end());
}

std::string Human(double seconds) {
  struct Scale {
    double factor;
    const char* unit;
  };
  static constexpr Scale scales[] = {{1e9, "ns"}, {1e6, "us"}, {1e3, "ms"}, {1, "s"}};
  const Scale* scale = &scales[0];
  while (scale != &scales[3] && seconds * scale->factor >= 10000) ++scale;
  char text[32] = "";
  std::snprintf(text, sizeof text, "%.1f %s", seconds * scale->factor, scale->unit);
  return text;
}

}  // namespace

benchmark::internal::Benchmark* Register(const std::string& name, double units,
                                         std::function<void(benchmark::State&)> body, bool manualTime) {
  Units()[name] = units;
  auto* b = benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); });
  b->Repetitions(Repetitions)->Unit(benchmark::kMicrosecond);
  if (manualTime) b->UseManualTime();
  return b;
}

void AddRow(const std::string& group, const std::string& name, const std::string& floor, Target target) {
  Rows().push_back({group, name, floor, target});
}

int RunAndPrint() {
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // Rows of one group together, groups in the order they were first added.
  std::vector<Row> rows = Rows();
  std::vector<std::string> order;
  for (const Row& row : rows) {
    if (std::find(order.begin(), order.end(), row.group) == order.end()) order.push_back(row.group);
  }
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    return std::find(order.begin(), order.end(), a.group) < std::find(order.begin(), order.end(), b.group);
  });

  int missed = 0;
  std::string group;
  std::printf("\n%-40s %11s   %-36s %11s %8s  %s\n", "figure (time per unit)", "time", "floor", "time", "ratio",
              "target");
  for (const Row& row : rows) {
    const double figure = Best(row.name);
    const double floor = Best(row.floor);
    if (std::isnan(figure) || std::isnan(floor)) continue;  // filtered out
    if (row.group != group) {
      group = row.group;
      std::printf("-- %s\n", group.c_str());
    }
    const double ratio = figure / floor;
    const bool met = row.target.maxRatio <= 0 || ratio <= row.target.maxRatio;
    if (!met) ++missed;
    std::printf("%-40s %11s   %-36s %11s %7.2fx  %s%s\n", row.name.c_str(), Human(figure).c_str(), row.floor.c_str(),
                Human(floor).c_str(), ratio, row.target.text, met ? "" : "  MISSED");
  }
  std::printf("\nratio = time / floor time; times are the best of %d repetitions, in CPU time of the measuring thread.\n",
              Repetitions);
  return missed;
}

}  // namespace bench
