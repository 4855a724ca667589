#include "document/json/write/WriteDocument.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "document/json/write/JsonWriter.h"
#include "document/json/Limits.h"

namespace quorvel {

// The text is bounded first, as WriteBounded bounds it, then written once
// by our own writer into a string sized from the bound (exact but for
// floating-point numbers). Whatever stops that writing (the writer leaves
// invalid UTF-8 to the library, whose error names the byte; memory
// running out) goes to WriteBounded, which reports it in its own words.
// Past the library's reach (LibraryMostIndent) WriteBounded writes compact
// text, so memory that runs out for our writer there is reported at once.
BoundedText WriteDocument(const Json& value, int indent) {
  const std::uint64_t size = WrittenSize(value, indent);
  if (size <= MaxTextSize) {
    try {
      BoundedText written;
      if (WriteJson(value, indent, static_cast<std::size_t>(size), written.text) == WriteOutcome::Written) {
        return written;
      }
    } catch (const std::bad_alloc&) {
      if (indent > LibraryMostIndent) throw OutOfMemoryWriting(size);
    }
  }
  return WriteBounded(value, indent);
}

}  // namespace quorvel
