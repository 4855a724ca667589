// One load in a fresh process, for the load figures (LoadFigures.cpp): reads
// a file, parses it as the mode says and prints what the whole process
// took: its CPU time in microseconds, its peak resident size in KiB, the
// heap bytes the parsed document holds (allocator overhead included) and
// the process's mappings (lines of /proc/self/maps) once it is loaded.
//   quorvel_load read|action58|library|action58-free|library-free FILE
//   quorvel_load kinds
// "read" only reads, the baseline the others are measured over; "action58"
// parses with action 58 on a headless object; "library" with the JSON
// library's own ordered parse. The document stays alive until the process
// ends, without being torn down, and so does the text read; the "-free"
// modes free it after the load, as a game does (the object destroyed, or
// the library's tree), and the CPU time is taken after that.
// "kinds" prints where the bytes go instead: the heap one value of each
// kind takes in the library's tree and in the document, beyond its slot in
// an array, as a Markdown table (the README's, for this build's word size).
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "document/json/storage/BlockPool.h"
#include "document/json/read/DocumentParser.h"
#include "host/headless/HeadlessObject.h"

namespace {

using quorvel::headless::Arg;
using quorvel::headless::HeadlessObject;
using quorvel::headless::QueuedReader;
using quorvel::headless::Recording;

// The allocator's blocks in use, and the pages of the document's own pool
// (its spares left out: none in a single load).
std::size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd + quorvel::block_pool::ResidentBytes();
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

long Mappings() {
  std::ifstream maps("/proc/self/maps");
  long lines = 0;
  for (std::string line; std::getline(maps, line);) ++lines;
  return lines;
}

// The heap one value takes, its slot in an array included: the average
// over an array of many, parsed as `parse` does.
template <class Parse>
double BytesPerValue(const std::string& value, Parse parse) {
  constexpr int count = 10000;
  std::string text = "[";
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + value;
  text += "]";
  const std::size_t before = HeapInUse();
  const auto tree = parse(text);
  return static_cast<double>(HeapInUse() - before) / count;
}

int PrintKinds() {
  struct Kind {
    const char* name;
    std::string text;
  };
  const std::string members4 = R"({"item":"Bogen","count":7,"durability":0.5,"tags":["a","b"]})";
  const Kind kinds[] = {
      {"a slot in an array of 10,000 (a number, true, false or null)", "12"},
      {"string of up to 15 bytes", R"("Heiltrank")"},
      {"string of 40 bytes", R"("Finde den Drachen im Norden, dann im Sue")"},
      {"empty array", "[]"},
      {"array of 3 numbers", "[1,2,3]"},
      {"array of 12 numbers", "[1,2,3,4,5,6,7,8,9,10,11,12]"},
      {"empty object", "{}"},
      {"object of 3 numbers", R"({"x":1,"y":2,"z":3})"},
      {"object of 4 members (a string, two numbers, an array of 2 strings)", members4},
      {"object of 6 numbers", R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6})"},
  };
  std::printf("| value (%zu-bit) | library's tree | document | ratio |\n|---|---|---|---|\n", sizeof(void*) * 8);
  const auto library = [](const std::string& t) { return nlohmann::ordered_json::parse(t); };
  const auto ours = [](const std::string& t) { return quorvel::ParseDocument(t); };
  // The slot is the first row's value; the other rows are without it.
  const double librarySlot = BytesPerValue(kinds[0].text, library);
  const double oursSlot = BytesPerValue(kinds[0].text, ours);
  for (const Kind& kind : kinds) {
    const bool slot = &kind == &kinds[0];
    const double inLibrary = BytesPerValue(kind.text, library) - (slot ? 0 : librarySlot);
    const double inOurs = BytesPerValue(kind.text, ours) - (slot ? 0 : oursSlot);
    std::printf("| %s | %.0f | %.0f | %.2fx |\n", kind.name, inLibrary, inOurs, inOurs / inLibrary);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "kinds") return PrintKinds();
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s read|action58|library|action58-free|library-free FILE | kinds\n", argv[0]);
    return 2;
  }
  std::string mode = argv[1];
  const std::string freed = "-free";
  const std::size_t stem = mode.size() - std::min(mode.size(), freed.size());
  const bool thenFree = stem != 0 && mode.compare(stem, freed.size(), freed) == 0;
  if (thenFree) mode.resize(stem);
  std::ifstream file(argv[2], std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  // Made before the heap is counted: the descriptor the object loads is
  // not the document's.
  std::optional<HeadlessObject> object(std::in_place, Recording::Off);
  std::vector<Arg> args;
  args.emplace_back(std::move(text));
  QueuedReader reader(std::move(args));  // holds the one copy read, in every mode
  const std::size_t before = HeapInUse();
  nlohmann::ordered_json library;
  if (mode == "action58") {
    object->Action(58, reader);
    if (object->errors != 0) {
      std::fprintf(stderr, "%s\n", object->ext.lastError.c_str());
      return 1;
    }
  } else if (mode == "library") {
    library = nlohmann::ordered_json::parse(reader.ReadTextParam(0));
  } else if (mode != "read") {
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
  }
  const std::size_t held = HeapInUse() - before;
  const long mappings = Mappings();
  if (thenFree) {
    object.reset();
    library = nullptr;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%lld %ld %zu %ld\n", Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime), PeakResidentKib(),
              held, mappings);
  std::fflush(stdout);
  std::_Exit(0);  // what is still alive is not torn down: only the load (and the freeing) is measured
}
