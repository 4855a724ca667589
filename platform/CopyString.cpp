// CopyString: the process-wide return buffer for texts handed to the host.
//
// Texts of up to 1022 characters go to a static buffer. Longer ones go to a
// heap buffer kept between calls, so texts of similar length reuse it. A
// buffer grown past KeptCapacity by one huge text is given back when a later
// text needs less than a quarter of it: shrunk to that text, or freed when
// the text goes to the static buffer. The text may be a buffer's own content
// (an earlier result handed back), so it is always moved before any buffer
// is shrunk or freed. A text handed over whole (AdoptString) is kept as it
// is in place of the heap buffer, until the next call. Memory running out
// for a copy is thrown, never handed over as a text.
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/Diagnostics.h"
#include "platform/OutOfMemory.h"
#include "platform/Runtime.h"

using namespace quorvel;

namespace {

constexpr std::size_t StaticSize = 1024;
// Heap buffers up to this size are kept whatever follows.
constexpr std::size_t KeptCapacity = std::size_t{64} << 10;

char staticBuffer[StaticSize];
char emptyText[1] = "";

struct HeapBuffer {
  char* data = nullptr;
  std::size_t capacity = 0;
  ~HeapBuffer() { std::free(data); }

  // Whether a buffer this large should be given back for a text of `size`.
  bool Oversized(std::size_t size) const { return capacity > KeptCapacity && size < capacity / 4; }
  void Release() {
    std::free(data);
    data = nullptr;
    capacity = 0;
  }
};
HeapBuffer heap;
// The text AdoptString took over, while it is the latest result; empty otherwise.
std::string adopted;

// Frees the adopted text once it is no longer the result (after the new
// result was copied: the text copied may be the adopted one's own content).
// Only a text too long for the static buffer is adopted, so an adopted text
// is never empty; an empty string's capacity is that of its inline room,
// never 0, so the test is on the size.
void DropAdopted() {
  if (!adopted.empty()) std::string().swap(adopted);
}


}  // namespace

const char* Oskel::Runtime::CopyString(const char* text) {
  if (text == nullptr || text[0] == '\0') return emptyText;
  const std::size_t size = std::strlen(text) + 1;
  if (size < StaticSize) {
    std::memmove(staticBuffer, text, size);  // the text may be the buffer's own content
    if (heap.Oversized(size)) heap.Release();
    DropAdopted();
    return staticBuffer;
  }
  if (size > heap.capacity) {
    char* grown = static_cast<char*>(std::realloc(heap.data, size));
    if (grown == nullptr) {
      // Logged while the text is still there (it may be the adopted one);
      // then both buffers are given back, and the call that asked for the
      // copy reports the failure: it gets no text, so the game can never
      // take a message for its data.
      LogLine(LogError, "Ran out of memory allocating %zu bytes for string returning \"%.20s...\"!\n", size, text);
      heap.Release();
      DropAdopted();
      throw OutOfMemoryWhile("handing a text of %zu bytes to the game", size - 1);
    }
    heap.data = grown;
    heap.capacity = size;
  }
  std::memmove(heap.data, text, size);
  if (heap.Oversized(size)) {
    // Shrinking in place keeps the text just moved to the front.
    if (char* shrunk = static_cast<char*>(std::realloc(heap.data, size))) {
      heap.data = shrunk;
      heap.capacity = size;
    }
  }
  DropAdopted();
  return heap.data;
}

const char* Oskel::Runtime::AdoptString(std::string&& text) {
  if (text.size() + 1 < StaticSize) return CopyString(text.c_str());
  // The heap buffer's text is no longer the result; the adopted one is.
  heap.Release();
  adopted = std::move(text);
  return adopted.c_str();
}
