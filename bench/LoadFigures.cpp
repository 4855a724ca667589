// Load figures: a file loaded once in a fresh process (quorvel_load, from
// LoadOnce.cpp), as a game loads a save, by action 58 and by the JSON
// library's ordered parse. A round runs the three modes (reading alone,
// action 58, the library) one after the other; each figure is the median
// over LoadRounds rounds, CPU time and peak resident size taken over
// reading alone. The heap a parsed document holds is compared as it is.
//
// The same figures of the 32-bit x86 build come from its own quorvel_load
// when QUORVEL_BENCH_LOAD_I386 names it, with the emulator that runs it
// first where the machine cannot run 32-bit programs ("qemu-i386 PATH"):
// tools/bench.sh builds it. Its rows are named load-i386/; under an
// emulator its CPU times are the emulator's, so they carry no target.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchData.h"
#include "bench/DocumentFigures.h"
#include "bench/Figures.h"

namespace bench {

namespace {

struct Load {
  double cpu;   // seconds, the whole process
  double peak;  // bytes resident at the most
  double held;  // heap bytes the document holds
};

// What a mode is called in the figures' names.
struct Mode {
  const char* argument;
  const char* name;
};
const Mode Read{"read", "read"};
const Mode Action58{"action58", "action58"};
const Mode Library{"library", "ordered_json::parse"};

// A build's quorvel_load: the command that runs it (the program, or an
// emulator and the program) and the prefix of its rows.
struct Build {
  std::vector<std::string> command;
  std::string prefix;
  bool emulated;
};

std::vector<Build> Builds() {
  std::vector<Build> builds;
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  const std::string self = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "";
  builds.push_back({{self.substr(0, self.rfind('/') + 1) + "quorvel_load"}, "load", false});
  if (const char* i386 = std::getenv("QUORVEL_BENCH_LOAD_I386"); i386 != nullptr && *i386 != '\0') {
    Build build{{}, "load-i386", false};
    std::istringstream words(i386);
    for (std::string word; words >> word;) build.command.push_back(word);
    build.emulated = build.command.size() > 1;
    builds.push_back(build);
  }
  return builds;
}

// Loads `file` once in a fresh process; false after a message.
bool LoadOnce(const Build& build, const Mode& mode, const std::string& file, Load& out) {
  const std::string program = build.command.back();
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::vector<char*> argv;
    for (const std::string& word : build.command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(const_cast<char*>(mode.argument));
    argv.push_back(const_cast<char*>(file.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  long long cpu = 0;
  long peak = 0;
  unsigned long long held = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(output.c_str(), "%lld %ld %llu", &cpu, &peak, &held) != 3) {
    std::fprintf(stderr, "%s %s %s failed\n", program.c_str(), mode.argument, file.c_str());
    return false;
  }
  out = {static_cast<double>(cpu) / 1e6, static_cast<double>(peak) * 1024.0, static_cast<double>(held)};
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string Base(const std::string& prefix, const std::string& label, const Mode& mode) {
  return prefix + "/" + label + "/" + mode.name;
}

// Measures the loads of `file` and records the figures of `label`.
void MeasureLoads(const Build& build, const std::string& label, const std::string& file) {
  std::map<const Mode*, std::vector<Load>> loads;
  for (int round = 0; round < LoadRounds; ++round) {
    for (const Mode* mode : {&Read, &Action58, &Library}) {
      Load load{};
      if (!LoadOnce(build, *mode, file, load)) return;
      loads[mode].push_back(load);
    }
  }
  const auto median = [&](const Mode& mode, double Load::*field) {
    std::vector<double> values;
    for (const Load& load : loads[&mode]) values.push_back(load.*field);
    return Median(values);
  };
  for (const Mode* mode : {&Action58, &Library}) {
    const std::string base = Base(build.prefix, label, *mode);
    AddSample(base + " cpu", median(*mode, &Load::cpu) - median(Read, &Load::cpu));
    AddSample(base + " peak", median(*mode, &Load::peak) - median(Read, &Load::peak));
    AddSample(base + " held", median(*mode, &Load::held));
  }
}

// Whether the run's filter takes the figures of `label`.
bool Filtered(const std::string& label) {
  const std::string filter = benchmark::GetBenchmarkFilter();
  if (filter.empty() || filter == "all" || filter == ".") return true;
  return std::regex_search(Base("load", label, Action58), std::regex(filter));
}

struct LoadFile {
  std::string label;
  bool save;  // the targets of a save
};

void AddRows(const Build& build, const LoadFile& file) {
  const std::string action = Base(build.prefix, file.label, Action58);
  const std::string library = Base(build.prefix, file.label, Library);
  const char* const group = "one load in a fresh process, over reading alone";
  AddRow(group, action + " cpu", library + " cpu", file.save && !build.emulated ? Target{0.7, "<= 0.7"} : Target{},
         Unit::Time);
  AddRow(group, action + " peak", library + " peak", {1.0, "<= 1.0"}, Unit::Bytes);
  AddRow("the document after a load (heap held)", action + " held", library + " held",
         file.save ? Target{0.8, "<= 0.8"} : Target{1.0, "<= 1.0"}, Unit::Bytes);
}

}  // namespace

void RegisterLoadFigures() {
  static const std::vector<LoadFile> files = {
      {"save10MB", true}, {"twitter", false}, {"citm_catalog", false}, {"canada", false}};
  static const std::vector<Build> builds = Builds();
  for (const Build& build : builds) {
    for (const LoadFile& file : files) AddRows(build, file);
  }
  AfterRuns([] {
    for (const LoadFile& file : files) {
      if (!Filtered(file.label)) continue;
      if (!file.save) {
        for (const Build& build : builds) MeasureLoads(build, file.label, CorpusPath(file.label));
        continue;
      }
      // The save is generated, so it is written out for the loads to read.
      char path[] = "/tmp/quorvel-load-XXXXXX";
      const int fd = mkstemp(path);
      if (fd < 0) continue;
      close(fd);
      std::ofstream(path, std::ios::binary) << GeneratedSave(10u << 20);
      for (const Build& build : builds) MeasureLoads(build, file.label, path);
      std::remove(path);
    }
  });
}

}  // namespace bench
