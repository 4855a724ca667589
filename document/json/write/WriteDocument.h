#pragma once
// Writing a value's JSON text, the counterpart of ParseDocument: bounded in
// length as JsonText.h bounds it, written by the project's own writer
// (JsonWriter.h) where it can, by the library's dump where the writer
// leaves the value to it.
#include "document/json/Json.h"
#include "document/json/write/JsonText.h"

namespace quorvel {

// The text of `value` with `indent` (negative: compact), strings as UTF-8,
// or the report of why there is none: a text that would be too long, a
// stored string that is not valid UTF-8 (the library's type error 316).
// Memory running out throws OutOfMemoryWhile, naming the text's size.
BoundedText WriteDocument(const Json& value, int indent);

}  // namespace quorvel
