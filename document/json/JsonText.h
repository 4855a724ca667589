#pragma once
// JSON texts of bounded length. The text's length is worked out from the
// tree before anything is written, and a text longer than MaxTextSize is
// refused: indentation grows with depth, so a small document can ask for
// gigabytes.
#include <cstdint>
#include <string>

#include "document/json/Json.h"

namespace quorvel {

// The length of `value` as the library writes it with `indent` (negative:
// compact) and strings as UTF-8, in bytes: exact, except that a finite
// floating-point number counts as its longest form, 24 bytes.
std::uint64_t WrittenSize(const Json& value, int indent);

// A written text, or why none was written.
struct BoundedText {
  std::string text;   // empty when refused
  std::string error;  // empty when written; otherwise a report starting "Error: "
};

// The text of `value` as the library writes it with `indent`, strings as
// UTF-8. A text that would be too long and a stored string that is not
// valid UTF-8 (the library's type error 316) give an error instead; memory
// running out throws OutOfMemoryWhile, naming the text's size.
BoundedText WriteBounded(const Json& value, int indent);

}  // namespace quorvel
