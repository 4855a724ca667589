#pragma once
// JSON texts handed to the host: the whole document (expression 34) and the
// object and array members (expressions 4, 5, 15, 16). The text's length is
// worked out from the tree before anything is written, and a text longer
// than MaxTextSize is refused: indentation grows with depth, so a small
// document can ask for gigabytes.
#include <cstdint>

#include "document/Extension.h"

// The length of `value` as the library writes it with `indent` (negative:
// compact) and strings as UTF-8, in bytes: exact, except that a finite
// floating-point number counts as its longest form, 24 bytes.
std::uint64_t WrittenSize(const Extension::Json& value, int indent);

// The text of `value` through the runtime's CopyString, never null. A text
// that would be too long, a stored string that is not valid UTF-8 (the
// library's type error 316) and memory running out are reported with
// "Error: " through SetError and give the empty text. `value` is not read
// after a report.
const char* JsonTextForHost(Extension& ext, const Extension::Json& value, int indent);
