#pragma once
// A writer of JSON texts that gives, byte for byte, what the library's dump
// gives with strings as UTF-8 and the strict error handler, only faster: one
// buffer written through a pointer, runs of plain characters copied a word
// at a time, integers two digits at a time, doubles by the library's own
// formatting. What it leaves to the library, it says so instead of writing.
#include <cstddef>
#include <string>

#include "document/json/Json.h"

namespace quorvel {

enum class WriteOutcome {
  Written,
  // The value holds what this writer leaves to the library: a string that
  // is not valid UTF-8 (whose error names the offending byte), a binary
  // value or a discarded one. The text is left unspecified.
  LibraryNeeded,
};

// Replaces `text` with `value`'s text as value.dump(indent, ' ', false,
// strict) writes it: compact for a negative indent. `expectedSize` is the
// buffer to start with (a text that turns out longer grows it), so a
// caller that knows the length up front writes without reallocating.
WriteOutcome WriteJson(const Json& value, int indent, std::size_t expectedSize, std::string& text);

}  // namespace quorvel
