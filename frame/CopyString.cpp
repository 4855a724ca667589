// CopyString: the process-wide return buffer for texts handed to the host.
#include <cstdlib>
#include <cstring>

#include "frame/Diagnostics.h"
#include "frame/Runtime.h"

namespace {

// Shared by all callers: a returned text lasts only until the next call that writes the same
// buffer.
char staticBuffer[1024];
char emptyText[1] = "";

struct HeapBuffer {
  char* data = nullptr;
  std::size_t capacity = 0;
  ~HeapBuffer() { std::free(data); }
};
HeapBuffer heap;

}  // namespace

const char* Oskel::Runtime::CopyString(const char* text) {
  // Empty results have their own buffer, so they leave an earlier text in staticBuffer intact.
  if (text == nullptr || text[0] == '\0') return emptyText;
  const std::size_t size = std::strlen(text) + 1;
  // The size includes the NUL: 1022 characters still fit here, 1023 go to the heap.
  if (size <= 1023) {
    std::memmove(staticBuffer, text, size);  // the text may be the buffer's own content
    return staticBuffer;
  }
  // A text already inside heap.data fits its capacity, so the realloc below cannot move it away.
  if (size > heap.capacity) {
    char* grown = static_cast<char*>(std::realloc(heap.data, size));
    if (grown == nullptr) {
      // A failed realloc keeps the old block, so it is freed here.
      std::free(heap.data);
      heap.data = nullptr;
      heap.capacity = 0;
      LogLine(LogError, "Ran out of memory allocating %zu bytes for string returning \"%.20s...\"!\n", size,
              text);
      static const char outOfMemory[] = "Out of memory! See logcat.";
      std::memcpy(staticBuffer, outOfMemory, sizeof outOfMemory);
      return staticBuffer;
    }
    heap.data = grown;
    heap.capacity = size;
  }
  std::memmove(heap.data, text, size);
  return heap.data;
}
