/*
 * Runs the registered benchmarks, compares each figure with its floor and reports the ratios on
 * the console and, on request, in a Markdown file. Registration fills function-local tables of
 * units, rows and later measurements, so it has to come before RunAndPrint. The reporter then
 * stores one sample per repetition under the benchmark's name, and the later measurements can add
 * their own. Only after that are rows matched to samples, by name alone, and turned into the table
 * that both outputs share.
 */
#include "bench/Figures.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>


namespace bench {
namespace {

// Each figure runs this many times in a row and the table takes the best:
// on a shared machine, busy spells can outlast three repetitions. (Spread
// over passes of the whole set instead, the call figures measured up to
// 1.6x slower from the second pass on, while their floors did not.)
constexpr int Repetitions = 5;

// `name` and `floor` are keys into Samples, so they must equal the names given to Register or
// AddSample exactly; a row whose key has no samples is left out of the table. `unit` formats both
// values.
struct Row {
  std::string group;
  std::string name;
  std::string floor;
  Target target;
  Unit unit;
};

// How many units of work one iteration does, by benchmark name; the reporter divides by it.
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
      // With repetitions the library also reports aggregates such as mean and median, which must
      // not count as samples. Failed runs are dropped too, and the check for zero iterations
      // guards the division below.
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      // The function name comes without the suffixes the library adds for settings such as
      // repetitions or manual time, so it equals the key that Register used.
      const std::string name = run.run_name.function_name;
      const auto units = Units().find(name);
      // The accumulated times are seconds for the whole run. For example, 0.002 s over 1,000
      // iterations of 10 units is 2 us per iteration and 200 ns per unit.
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
  // NaN marks a name without samples; Measure tests for it to drop the row.
  if (found == Samples().end() || found->second.empty()) return NAN;
  return *std::min_element(found->second.begin(), found->second.end());
}

std::vector<std::function<void()>>& Measurements() {
  static std::vector<std::function<void()>> measurements;
  return measurements;
}

std::string HumanTime(double seconds) {
  struct Scale {
    double factor;
    const char* unit;
  };
  static constexpr Scale scales[] = {{1e9, "ns"}, {1e6, "us"}, {1e3, "ms"}, {1, "s"}};
  // Takes the first unit that keeps the number below 10,000: 0.0000123 s would be 12300 ns, so it
  // prints as 12.3 us. Seconds are the last resort, however large the value.
  const Scale* scale = &scales[0];
  while (scale != &scales[3] && seconds * scale->factor >= 10000) ++scale;
  char text[32] = "";
  std::snprintf(text, sizeof text, "%.1f %s", seconds * scale->factor, scale->unit);
  return text;
}

std::string Human(double value, Unit unit) {
  if (unit == Unit::Time) return HumanTime(value);
  char text[32] = "";
  if (unit == Unit::Count) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.1f MiB", value / (1024.0 * 1024.0));
  }
  return text;
}

// A bound of zero or less is switched off, so a target with neither bound is met. The ratio may
// equal its limit, while the figure must stay strictly below its own.
bool Met(const Target& target, double figure, double ratio) {
  return (target.maxRatio <= 0 || ratio <= target.maxRatio) && (target.figureBelow <= 0 || figure < target.figureBelow);
}

}  // namespace

// The name must be unique, since a second registration would overwrite the units and mix both sets
// of samples. The returned benchmark lets callers adjust it further, as FreeFigures does with
// Iterations(8). The microsecond unit affects only the console lines, because samples are computed
// from seconds.
benchmark::internal::Benchmark* Register(const std::string& name, double units,
                                         std::function<void(benchmark::State&)> body, bool manualTime) {
  Units()[name] = units;
  auto* b = benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) { body(state); });
  b->Repetitions(Repetitions)->Unit(benchmark::kMicrosecond);
  if (manualTime) b->UseManualTime();
  return b;
}

// Several rows may share a benchmark: the figure or floor is measured once and looked up for each
// row.
void AddRow(const std::string& group, const std::string& name, const std::string& floor, Target target, Unit unit) {
  Rows().push_back({group, name, floor, target, unit});
}

// The value is stored as given, without division by Units, so it must already be per unit. Of
// several samples under one name, the table takes the smallest.
void AddSample(const std::string& name, double value) { Samples()[name].push_back(value); }

void AfterRuns(std::function<void()> measure) { Measurements().push_back(std::move(measure));
}

namespace {

// One row of the table as measured; rows filtered out are left out.
struct Measured {
  // Points into the vector passed to Measure, which must outlive the table and stay unchanged.
  const Row* row;
  double figure;
  double floor;
  double ratio;
  bool met;
};

// The rows that ran, those of one group together, groups in the order they
// were first added.
std::vector<Measured> Measure(std::vector<Row>& rows) {
  std::vector<std::string> order;
  for (const Row& row : rows) {
    if (std::find(order.begin(), order.end(), row.group) == order.end()) order.push_back(row.group);
  }
  // The stable sort keeps rows of one group in the order they were added: groups A, B, A become A,
  // A, B. It has to finish before pointers to the rows are taken below.
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
    return std::find(order.begin(), order.end(), a.group) < std::find(order.begin(), order.end(), b.group);
  });
  std::vector<Measured> measured;
  for (const Row& row : rows) {
    const double figure = Best(row.name);
    const double floor = Best(row.floor);
    if (std::isnan(figure) || std::isnan(floor)) continue;  // filtered out
    const double ratio = figure / floor;
    measured.push_back({&row, figure, floor, ratio, Met(row.target, figure, ratio)});
  }
  return measured;
}

std::string HowMeasured() {
  return "Times are the best of " + std::to_string(Repetitions) +
         " repetitions, in CPU time of the measuring thread; the load figures are medians of " +
         std::to_string(LoadRounds) + " loads, each in a fresh process, over reading the file alone.";
}

void PrintTable(const std::vector<Measured>& table) {
  std::string group;
  std::printf("\n%-40s %11s   %-36s %11s %8s  %s\n", "figure (per unit)", "value", "floor", "value", "ratio",
              "target");
  for (const Measured& m : table) {
    // Each heading appears once because Measure has already put the rows of a group together.
    if (m.row->group != group) {
      group = m.row->group;
      std::printf("-- %s\n", group.c_str());
    }
    std::printf("%-40s %11s   %-36s %11s %7.2fx  %s%s\n", m.row->name.c_str(),
                Human(m.figure, m.row->unit).c_str(), m.row->floor.c_str(), Human(m.floor, m.row->unit).c_str(),
                m.ratio, m.row->target.text, m.met ? "" : "  MISSED");
  }
  std::printf("\nratio = figure / floor. %s\n", HowMeasured().c_str());
}

std::string Environment(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as not set.
  return value != nullptr && value[0] != '\0' ? value : otherwise;
}

std::string TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32] = "";
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

// The table as bench/RESULTS.md holds it: what ran where and when, then
// one line per row.
std::string ResultsText(const std::vector<Measured>& table, int missed) {
  std::ostringstream out;
  out << "# Benchmark results\n\n"
      << "Written by `./quorvel bench` from its last run; run it again rather than\n"
      << "editing this file. How the figures are taken:\n"
      << "[docs/benchmarks.md](../docs/benchmarks.md).\n\n"
      << "- machine: " << Environment("QUORVEL_BENCH_MACHINE", "not given") << "\n"
      << "- build: " << Environment("QUORVEL_BENCH_BUILD", "not given") << "\n"
      << "- date: " << TodayUtc() << "\n\n"
      << "| figure | value | floor | value | ratio | target |\n|---|---|---|---|---|---|\n";
  char ratio[32] = "";
  for (const Measured& m : table) {
    std::snprintf(ratio, sizeof ratio, "%.2fx", m.ratio);
    out << "| " << m.row->name << " | " << Human(m.figure, m.row->unit) << " | " << m.row->floor << " | "
        << Human(m.floor, m.row->unit) << " | " << ratio << " | " << m.row->target.text << (m.met ? "" : " MISSED")
        << " |\n";
  }
  out << "\nratio = figure / floor. " << HowMeasured() << " ";
  if (missed == 0) {
    out << "Every figure with a target met it.\n";
  } else {
    out << missed << " figure(s) missed their target.\n";
  }
  return out.str();
}

// Writes `text` to `path` through a temporary file beside it, so that a
// failed run leaves the last results in place. False after a message.
bool WriteWhole(const std::string& path, const std::string& text) {
  // Being in the same directory keeps the rename within one file system, where it replaces the old
  // file in a single step.
  const std::string temporary = path + ".new";
  std::FILE* file = std::fopen(temporary.c_str(), "w");
  const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Buffered data may reach the disk only on closing, so a full disk can show up here first. The
  // file is closed even when the write failed.
  const bool closed = file != nullptr && std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "could not write %s: %s\n", path.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
  }
  std::printf("results written to %s\n", path.c_str());
  return true;
}

}  // namespace

// Returns the number of missed targets, or -1 when the results file could not be written; main
// turns only the latter into a failing exit code.
int RunAndPrint() {
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& measure : Measurements()) measure();
  // A local copy, since Measure reorders it and the table keeps pointers into it until the results
  // are written.
  std::vector<Row> rows = Rows();
  const std::vector<Measured> table = Measure(rows);
  PrintTable(table);
  const int missed = static_cast<int>(
      std::count_if(table.begin(), table.end(), [](const Measured& m) { return !m.met; }));
  const std::string results = Environment("QUORVEL_BENCH_RESULTS", "");
  if (!results.empty() && !WriteWhole(results, ResultsText(table, missed))) return -1;
  return missed;
}

}  // namespace bench
