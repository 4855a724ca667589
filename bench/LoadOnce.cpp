// One load in a fresh process, for the load figures (LoadFigures.cpp): reads
// a file, parses it as the mode says and prints what the whole process
// took: its CPU time in microseconds, its peak resident size in KiB and the
// heap bytes the parsed document holds (allocator overhead included).
//   quorvel_load read|action58|library FILE
// "read" only reads, the baseline the other two are measured over;
// "action58" parses with action 58 on a headless object; "library" with
// the JSON library's own ordered parse. The document stays alive until the
// process ends, without being torn down, and so does the text read.
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/headless/HeadlessObject.h"

namespace {

using quorvel::headless::Arg;
using quorvel::headless::HeadlessObject;
using quorvel::headless::QueuedReader;
using quorvel::headless::Recording;

std::size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

long long Microseconds(const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec; }

// The peak resident size of this program, in KiB. Not getrusage's: that
// keeps the peak of the process image before exec, here the whole
// benchmark that started this load.
long PeakResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s read|action58|library FILE\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  std::ifstream file(argv[2], std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  // Made before the heap is counted: the descriptor the object loads is
  // not the document's.
  HeadlessObject object(Recording::Off);
  std::vector<Arg> args;
  args.emplace_back(std::move(text));
  QueuedReader reader(std::move(args));  // holds the one copy read, in every mode
  const std::size_t before = HeapInUse();
  nlohmann::ordered_json library;
  if (mode == "action58") {
    object.Action(58, reader);
    if (object.errors != 0) {
      std::fprintf(stderr, "%s\n", object.ext.lastError.c_str());
      return 1;
    }
  } else if (mode == "library") {
    library = nlohmann::ordered_json::parse(reader.ReadTextParam(0));
  } else if (mode != "read") {
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
  }
  const std::size_t held = HeapInUse() - before;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%lld %ld %zu\n", Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime), PeakResidentKib(), held);
  std::fflush(stdout);
  std::_Exit(0);  // the documents are not torn down: only the load is measured
}
