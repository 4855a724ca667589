// A large text parsed when the process's address space is all but used
// up, as a 32-bit game's is long before the phone runs out of memory. In a
// forked child, every free range of address space is reserved but a given
// headroom, then the object parses: with too little room, the document it
// held stays and the failure is reported; with room to spare, it parses.
// The reservation is made by mapping, not by the address-space limit, so it
// holds under an emulator too (qemu-user ignores that limit). The sanitizer
// build keeps its allocations in a region of its own, so it has no such
// test.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document/json/Json.h"
#include "host/headless/HeadlessObject.h"
#include "tests/memory/FixedReader.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_OWN_ALLOCATOR_REGION 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_OWN_ALLOCATOR_REGION 1
#endif

#ifndef QUORVEL_OWN_ALLOCATOR_REGION
namespace quorvel::testing {
namespace {

using headless::HeadlessObject;
using headless::Recording;

// Takes every free range of address space but `headroom` bytes, which are
// left as one range. Allocates nothing on the heap once made.
class AddressSpaceFill {
 public:
  explicit AddressSpaceFill(std::size_t headroom) {
    ranges.reserve(4096);
    std::size_t chunk = std::size_t{1} << (sizeof(void*) == 4 ? 30 : 46);
    while (chunk >= 4096 && ranges.size() < ranges.capacity()) {
      void* p = mmap(nullptr, chunk, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (p == MAP_FAILED) {
        chunk /= 2;
        continue;
      }
      ranges.push_back({static_cast<char*>(p), chunk});
    }
    for (Range& r : ranges) {
      if (r.size >= headroom + 4096) {
        munmap(r.start, headroom);  // the headroom, in one piece
        r.start += headroom;
        r.size -= headroom;
        return;
      }
    }
  }
  ~AddressSpaceFill() {
    for (const Range& r : ranges) munmap(r.start, r.size);
  }
  AddressSpaceFill(const AddressSpaceFill&) = delete;
  AddressSpaceFill& operator=(const AddressSpaceFill&) = delete;

 private:
  struct Range {
    char* start;
    std::size_t size;
  };
  std::vector<Range> ranges;
};

// A save of `players` entries, about 200 bytes each.
std::string LargeSave(int players) {
  std::string text = R"({"players":[)";
  for (int i = 0; i < players; ++i) {
    if (i > 0) text += ',';
    text += R"({"name":"player number )" + std::to_string(i) + R"(","level":)" + std::to_string(i % 90) +
            R"(,"gold":)" + std::to_string(i * 17) + R"(.5,"alive":true,"items":["sword","shield","potion"],)"
            R"("position":{"x":)" + std::to_string(i % 640) + R"(,"y":)" + std::to_string(i % 480) + "}}";
  }
  return text + "]}";
}

const char* const Held = R"({"kept":["the document the object held",1,2,3]})";

// Parses `text` on an object holding `Held` in a child with `headroom`
// bytes of address space left; the child's exit code tells what it saw:
// 0 parsed, 1 kept and reported, 2 anything else.
int ParseWithHeadroom(const std::string& text, std::size_t headroom) {
  const pid_t child = fork();
  if (child == 0) {
    HeadlessObject obj(Recording::Off);
    obj.Parse(Held);
    const std::vector<headless::Arg> args{text};
    FixedReader reader(args);
    {
      const AddressSpaceFill fill(headroom);
      obj.Action(58, reader);
    }
    const std::string expected = "Error: out of memory while parsing a text of " + std::to_string(text.size()) + " bytes";
    if (obj.errors == 0 && obj.ext.document.contains("players")) _exit(0);
    if (obj.errors == 1 && obj.ext.lastError == expected && obj.ext.document.dump() == Json::parse(Held).dump()) {
      _exit(1);
    }
    std::fprintf(stderr, "errors %d, last error \"%s\"\n", obj.errors, obj.ext.lastError.c_str());
    _exit(2);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(AddressSpace, ParseWithoutRoomKeepsTheDocumentAndReports) {
  const std::string text = LargeSave(20000);  // about 4 MB
  // A tree takes several times its text; half the text's size, a little
  // more or a little less, is not enough, and is used up part-way through.
  for (const std::size_t headroom : {text.size() / 4, text.size() / 2, text.size()}) {
    EXPECT_EQ(ParseWithHeadroom(text, headroom), 1) << "headroom " << headroom;
  }
  EXPECT_EQ(ParseWithHeadroom(text, text.size() * 16), 0) << "with room to spare";
}

}  // namespace
}  // namespace quorvel::testing
#endif
