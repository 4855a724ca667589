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
// An indent past the library's reach (LibraryMostIndent) is never handed
// to it: there the library is asked for the compact text, since a string
// that is not valid UTF-8 gets the same error at any indent (a binary or
// discarded value, which no document holds, would come out compact), and
// memory that runs out is reported at once.
BoundedText WriteDocument(const Json& value, int indent) {
  const std::uint64_t size = WrittenSize(value, indent);
  const bool libraryReaches = indent <= LibraryMostIndent;
  if (size <= MaxTextSize) {
    try {
      BoundedText written;
      if (WriteJson(value, indent, static_cast<std::size_t>(size), written.text) == WriteOutcome::Written) {
        return written;
      }
    } catch (const std::bad_alloc&) {
      if (!libraryReaches) throw OutOfMemoryWriting(size);
    }
    if (!libraryReaches) return WriteBounded(value, -1);
  }
  return WriteBounded(value, indent);
}

}  // namespace quorvel
