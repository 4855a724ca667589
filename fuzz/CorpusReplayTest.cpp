// Replays the fuzz corpora and every saved crash input through the fuzz
// harnesses, with whatever compiler and sanitizers this build uses. A
// broken invariant aborts the test with the harness's message.

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/Harnesses.h"

using namespace quorvel;

namespace {

using Harness = int (*)(const std::uint8_t*, std::size_t);

// Lists a folder's entries with their paths, leaving out names that start with a dot, which also
// removes "." and "..". A folder that can't be opened gives an empty list.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> files;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d))
      if (e->d_name[0] != '.') files.push_back(dir + "/" + e->d_name);
    closedir(d);
  }
  // readdir promises no order, so sorting makes every run replay the inputs in the same sequence.
  std::sort(files.begin(), files.end());
  return files;
}

// Binary mode matters: the harness must get exactly the bytes that were saved.
std::string Contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Target {
  const char* name;   // its corpus folder
  const char* label;  // its test's name
  Harness harness;
  friend void PrintTo(const Target& t, std::ostream* out) { *out << t.name; }
};

class CorpusReplay : public testing::TestWithParam<Target> {};

// Runs once per target. The harness is called in this process, so an abort ends the whole test
// run.
TEST_P(CorpusReplay, EveryInputKeepsTheInvariants) {
  const std::string root = QUORVEL_FUZZ_DIR;
  const std::vector<std::string> seeds = FilesIn(root + "/corpus/" + GetParam().name);
  // A mistyped folder name would otherwise pass without replaying anything. The regressions folder
  // has no such check, as a target may have no saved crashes.
  ASSERT_FALSE(seeds.empty()) << "no seed corpus for " << GetParam().name;
  std::vector<std::string> inputs = seeds;
  const std::vector<std::string> crashes = FilesIn(root + "/regressions/" + GetParam().name);
  inputs.insert(inputs.end(), crashes.begin(), crashes.end());
  for (const std::string& file : inputs) {
    // Adds the input's path to any failure reported in this round of the loop.
    SCOPED_TRACE(file);
    const std::string bytes = Contents(file);
    EXPECT_EQ(GetParam().harness(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

// Each test takes its name from the label, because GoogleTest wants parameter names without the
// underscores that the folder names contain.
INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay,
                         testing::Values(Target{"parse_roundtrip", "ParseRoundTrip", fuzzing::ParseRoundTrip},
                                         Target{"sequence", "Sequence", fuzzing::Sequence},
                                         Target{"large_objects", "LargeObjects", fuzzing::LargeObjects},
                                         Target{"dump_compare", "DumpCompare", fuzzing::DumpCompare}),
                         [](const testing::TestParamInfo<Target>& info) -> std::string { return info.param.label; });

}  // namespace
