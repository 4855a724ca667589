#pragma once
// JSON texts of bounded length. The text's length is worked out from the
// tree before anything is written, and a text longer than MaxTextSize is
// refused: indentation grows with depth, so a small document can ask for
// gigabytes.
#include <cstdint>
#include <string>

#include "document/json/Json.h"
#include "platform/OutOfMemory.h"

namespace quorvel {

// The length of `value` as the library writes it with `indent` (negative:
// compact) and strings as UTF-8, in bytes: exact, except that a finite
// floating-point number counts as its longest form, 24 bytes, and that a
// length past the largest 64-bit count is that count.
std::uint64_t WrittenSize(const Json& value, int indent);

// A written text, or why none was written.
struct BoundedText {
  std::string text;   // empty when refused
  std::string error;  // empty when written; otherwise a report starting "Error: "
};

// The text of `value` as the library writes it with `indent`, strings as
// UTF-8. A text that would be too long and a stored string that is not
// valid UTF-8 (the library's type error 316) give an error instead; memory
// running out throws OutOfMemoryWriting(size). The library's dump indents
// from a buffer it doubles at most once a level, so with a step of more
// than LibraryMostIndent spaces it would read past that buffer: past it,
// the library is asked for the compact text, whose UTF-8 error is the same
// (a binary or discarded value, which no document holds, comes out
// compact).
BoundedText WriteBounded(const Json& value, int indent);
inline constexpr int LibraryMostIndent = 1024;

// The failure that memory ran out while writing a text of `size` bytes.
OutOfMemoryWhile OutOfMemoryWriting(std::uint64_t size);

}  // namespace quorvel
