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
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/json/Json.h"
#include "host/headless/HeadlessObject.h"
#include "platform/AddressSanitizer.h"
#include "tests/memory/FixedReader.h"

// The sanitizer's allocator keeps its heap in a region of its own.
#ifndef QUORVEL_ADDRESS_SANITIZER
namespace quorvel::out_of_memory {
namespace {

using headless::HeadlessObject;
using headless::Recording;

// Takes every free range of address space but `headroom` bytes, which are
// left as one range, and then every block the heap could still hand out
// from memory it already has: its free blocks, and room its break was
// given once and may grow into again (qemu-user keeps a break's pages when
// it shrinks). Allocates nothing on the heap once made.
class AddressSpaceFill {
 public:
  explicit AddressSpaceFill(std::size_t headroom) {
    ranges.reserve(Most);
    blocks.reserve(Most);
    TakeRanges();
    TakeHeapBlocks();
    LeaveHeadroom(headroom);
  }
  ~AddressSpaceFill() {
    for (const Range& r : ranges) munmap(r.start, r.size);
    for (void* block : blocks) std::free(block);
  }
  AddressSpaceFill(const AddressSpaceFill&) = delete;
  AddressSpaceFill& operator=(const AddressSpaceFill&) = delete;

 private:
  static constexpr std::size_t Most = 4096;

  void TakeRanges() {
    std::size_t chunk = std::size_t{1} << (sizeof(void*) == 4 ? 30 : 46);
    while (chunk >= 4096 && ranges.size() < Most) {
      void* p = mmap(nullptr, chunk, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (p == MAP_FAILED) {
        chunk /= 2;
        continue;
      }
      ranges.push_back({static_cast<char*>(p), chunk});
    }
  }

  // With no address space left, the heap can only hand out what it has.
  void TakeHeapBlocks() {
    std::size_t size = std::size_t{1} << 30;
    while (size >= 4096 && blocks.size() < Most) {
      void* block = std::malloc(size);
      if (block == nullptr) {
        size /= 2;
        continue;
      }
      blocks.push_back(block);
    }
  }

  void LeaveHeadroom(std::size_t headroom) {
    for (Range& r : ranges) {
      if (r.size >= headroom + 4096) {
        munmap(r.start, headroom);  // the headroom, in one piece
        r.start += headroom;
        r.size -= headroom;
        return;
      }
    }
  }

  struct Range {
    char* start;
    std::size_t size;
  };
  std::vector<Range> ranges;
  std::vector<void*> blocks;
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

// What a child saw, as its exit code.
enum Seen { Succeeded = 0, Reported = 1, Other = 2 };

// Runs `call` on an object that `prepare` filled in a forked child, with
// `headroom` bytes of address space left during the call, and tells what
// the child saw: the call succeeded (`succeeded` says whether it did), or
// it reported "Error: out of memory while " + `activity`, raised condition
// 0 once, gave the neutral result (`call` says whether it did) and kept
// the document.
template <class Prepare, class Call, class Check>
Seen InChild(Prepare&& prepare, std::size_t headroom, Call&& call, Check&& succeeded, const std::string& activity) {
  const pid_t child = fork();
  if (child == 0) {
    HeadlessObject obj(Recording::Off);
    prepare(obj);
    const std::string before(obj.ext.document.dump());
    bool neutral = false;
    {
      const AddressSpaceFill fill(headroom);
      neutral = call(obj);
    }
    if (obj.errors == 0 && succeeded(obj)) _exit(Succeeded);
    if (obj.errors == 1 && neutral && obj.ext.lastError == "Error: out of memory while " + activity &&
        std::string_view(obj.ext.document.dump()) == before) {
      _exit(Reported);
    }
    std::fprintf(stderr, "errors %d, last error \"%s\"\n", obj.errors, obj.ext.lastError.c_str());
    _exit(Other);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return Other;
  return static_cast<Seen>(WEXITSTATUS(status));
}

TEST(AddressSpace, ParseWithoutRoomKeepsTheDocumentAndReports) {
  const std::string text = LargeSave(20000);  // about 4 MB
  const std::vector<headless::Arg> args{text};
  const auto parse = [&](HeadlessObject& obj) {
    FixedReader reader(args);
    obj.Action(58, reader);
    return true;  // an action has no result
  };
  const auto parsed = [](HeadlessObject& obj) { return obj.ext.document.contains("players"); };
  const auto hold = [](HeadlessObject& obj) { obj.Parse(Held); };
  const std::string activity = "parsing a text of " + std::to_string(text.size()) + " bytes";
  // A tree takes several times its text; half the text's size, a little
  // more or a little less, is not enough, and is used up part-way through.
  for (const std::size_t headroom : {text.size() / 4, text.size() / 2, text.size()}) {
    EXPECT_EQ(InChild(hold, headroom, parse, parsed, activity), Reported) << "headroom " << headroom;
  }
  EXPECT_EQ(InChild(hold, text.size() * 16, parse, parsed, activity), Succeeded) << "with room to spare";
}

// A long text read back needs a copy for the host: without room for it,
// the expression reports and gives the empty text, never a message in
// place of the game's data.
TEST(AddressSpace, TextWithoutRoomForItsCopyIsReported) {
  // Stored by an insert that reads the text in place, so that no block of
  // its size has been freed for the copy to take without new room.
  const std::string text(std::size_t{8} << 20, 'x');
  const std::vector<headless::Arg> insert{std::string(), std::string("long"), text};
  const auto hold = [&](HeadlessObject& obj) {
    FixedReader reader(insert);
    obj.Action(29, reader);
  };
  const std::vector<headless::Arg> args{std::string(), std::string("long")};
  bool handedOver = false;
  const auto read = [&](HeadlessObject& obj) {
    FixedReader reader(args);
    const ExpressionOutcome out = obj.Expression(18, reader);
    handedOver = out.value.text != nullptr && out.value.text[0] != '\0';
    return out.value.text != nullptr && out.value.text[0] == '\0';
  };
  const auto copied = [&](HeadlessObject&) { return handedOver; };
  const std::string activity = "handing a text of 8388608 bytes to the game";
  EXPECT_EQ(InChild(hold, 64 << 10, read, copied, activity), Reported);
  EXPECT_EQ(InChild(hold, 64 << 20, read, copied, activity), Succeeded);
}

}  // namespace
}  // namespace quorvel::out_of_memory
#endif
