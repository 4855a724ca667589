// Load figures: a file loaded once in a fresh process (quorvel_load, from
// LoadOnce.cpp), as a game loads a save, by action 58 and by the JSON
// library's ordered parse, and loaded then freed again. A round runs the
// modes (reading alone, action 58, the library, each of the two with the
// freeing) one after the other; each figure is the median over LoadRounds
// rounds, CPU time and peak resident size taken over reading alone. The
// heap a parsed document holds, and the mappings of the process once it is
// loaded, are compared as they are.
//
// The same figures of other builds come from their own quorvel_load, when
// a variable names it (OtherBuilds), with the emulator that runs it first
// where the machine cannot run the build's programs ("qemu-i386 PATH"):
// tools/bench.sh builds them. Their rows are named after the build
// (load-i386/, load-libcxx/, ...); under an emulator the CPU times are the
// emulator's, so they carry no target. Each build's library tree is built
// with that build's standard library.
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
  double cpu;       // seconds, the whole process
  double peak;      // bytes resident at the most
  double held;      // heap bytes the document holds
  double mappings;  // lines of /proc/self/maps
};

// What a mode is called in the figures' names.
struct Mode {
  const char* argument;
  const char* name;
};
const Mode Read{"read", "read"};
const Mode Action58{"action58", "action58"};
const Mode Library{"library", "ordered_json::parse"};
const Mode Action58Freed{"action58-free", "action58"};
const Mode LibraryFreed{"library-free", "ordered_json::parse"};

// A build's quorvel_load: the command that runs it (the program, or an
// emulator and the program) and what its rows' names carry.
struct Build {
  std::vector<std::string> command;
  std::string suffix;  // of the rows' first word: "load" + suffix
  bool emulated;
};

// The builds besides this one, by the variable that names their program.
struct OtherBuild {
  const char* variable;
  const char* suffix;
};
constexpr OtherBuild OtherBuilds[] = {
    {"QUORVEL_BENCH_LOAD_I386", "-i386"},                // 32-bit x86 with GNU libstdc++
    {"QUORVEL_BENCH_LOAD_LIBCXX", "-libcxx"},            // 64-bit with LLVM's libc++, the NDK's
    {"QUORVEL_BENCH_LOAD_LIBCXX_I386", "-libcxx-i386"},  // 32-bit x86 with libc++
};

std::vector<Build> Builds() {
  std::vector<Build> builds;
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  const std::string self = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "";
  builds.push_back({{self.substr(0, self.rfind('/') + 1) + "quorvel_load"}, "", false});
  for (const OtherBuild& other : OtherBuilds) {
    const char* const command = std::getenv(other.variable);
    if (command == nullptr || *command == '\0') continue;
    Build build{{}, other.suffix, false};
    std::istringstream words(command);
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
  long mappings = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(output.c_str(), "%lld %ld %llu %ld", &cpu, &peak, &held, &mappings) != 4) {
    std::fprintf(stderr, "%s %s %s failed\n", program.c_str(), mode.argument, file.c_str());
    return false;
  }
  out = {static_cast<double>(cpu) / 1e6, static_cast<double>(peak) * 1024.0, static_cast<double>(held),
         static_cast<double>(mappings)};
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The name of a figure: load/FILE/MODE, load-i386/..., and for a load then
// freed, load+free/..., load+free-i386/...
std::string Base(const Build& build, const std::string& label, const Mode& mode, bool freed = false) {
  return (freed ? "load+free" : "load") + build.suffix + "/" + label + "/" + mode.name;
}

// Measures the loads of `file` and records the figures of `label`.
void MeasureLoads(const Build& build, const std::string& label, const std::string& file) {
  std::map<const Mode*, std::vector<Load>> loads;
  for (int round = 0; round < LoadRounds; ++round) {
    for (const Mode* mode : {&Read, &Action58, &Library, &Action58Freed, &LibraryFreed}) {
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
    const std::string base = Base(build, label, *mode);
    AddSample(base + " cpu", median(*mode, &Load::cpu) - median(Read, &Load::cpu));
    AddSample(base + " peak", median(*mode, &Load::peak) - median(Read, &Load::peak));
    AddSample(base + " held", median(*mode, &Load::held));
    AddSample(base + " mappings", median(*mode, &Load::mappings));
  }
  for (const Mode* mode : {&Action58Freed, &LibraryFreed}) {
    AddSample(Base(build, label, *mode, true) + " cpu", median(*mode, &Load::cpu) - median(Read, &Load::cpu));
  }
}

// Whether the run's filter takes the figures of `label` of any build.
bool Filtered(const std::vector<Build>& builds, const std::string& label) {
  const std::string filter = benchmark::GetBenchmarkFilter();
  if (filter.empty() || filter == "all" || filter == ".") return true;
  return std::any_of(builds.begin(), builds.end(), [&](const Build& build) {
    return std::regex_search(Base(build, label, Action58), std::regex(filter)) ||
           std::regex_search(Base(build, label, Action58, true), std::regex(filter));
  });
}

struct LoadFile {
  std::string label;
  std::string (*generate)(std::size_t bytes);  // a generated save; null for a file of the corpus
  bool save;                                   // the CPU and mapping targets of a save
  Target held;
};

void AddRows(const Build& build, const LoadFile& file) {
  const std::string action = Base(build, file.label, Action58);
  const std::string library = Base(build, file.label, Library);
  const char* const group = "one load in a fresh process, over reading alone";
  AddRow(group, action + " cpu", library + " cpu", file.save && !build.emulated ? Target{0.7, "<= 0.7"} : Target{},
         Unit::Time);
  AddRow(group, action + " peak", library + " peak", {1.0, "<= 1.0"}, Unit::Bytes);
  AddRow("the document after a load (heap held)", action + " held", library + " held", file.held, Unit::Bytes);
  AddRow("the process's mappings after a load (lines of /proc/self/maps)", action + " mappings", library + " mappings",
         file.save ? Target{0, "< 100", 100} : Target{}, Unit::Count);
  AddRow("one load then freeing the document, in a fresh process, over reading alone",
         Base(build, file.label, Action58, true) + " cpu", Base(build, file.label, Library, true) + " cpu",
         file.save && !build.emulated ? Target{0.7, "<= 0.7"} : Target{}, Unit::Time);
}

}  // namespace

void RegisterLoadFigures() {
  // The held target of 0.8 is the game save's alone: the tally's records
  // are mostly numbers and booleans, whose slots take the same bytes in
  // both trees.
  const Target atMostTheLibrarys{1.0, "<= 1.0"};
  static const std::vector<LoadFile> files = {{"save10MB", &GeneratedSave, true, {0.8, "<= 0.8"}},
                                              {"tally10MB", &GeneratedTallySave, true, atMostTheLibrarys},
                                              {"twitter", nullptr, false, atMostTheLibrarys},
                                              {"citm_catalog", nullptr, false, atMostTheLibrarys},
                                              {"canada", nullptr, false, atMostTheLibrarys}};
  static const std::vector<Build> builds = Builds();
  for (const Build& build : builds) {
    for (const LoadFile& file : files) AddRows(build, file);
  }
  AfterRuns([] {
    for (const LoadFile& file : files) {
      if (!Filtered(builds, file.label)) continue;
      if (file.generate == nullptr) {
        for (const Build& build : builds) MeasureLoads(build, file.label, CorpusPath(file.label));
        continue;
      }
      // A generated save is written out for the loads to read.
      char path[] = "/tmp/quorvel-load-XXXXXX";
      const int fd = mkstemp(path);
      if (fd < 0) continue;
      close(fd);
      std::ofstream(path, std::ios::binary) << file.generate(10u << 20);
      for (const Build& build : builds) MeasureLoads(build, file.label, path);
      std::remove(path);
    }
  });
}

}  // namespace bench
