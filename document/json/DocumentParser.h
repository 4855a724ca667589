#pragma once
#include <string>

#include "document/json/Json.h"

namespace quorvel {

// Parses a JSON text into the document's ordered form: exactly one value,
// no comments, strict; members keep the order of their first occurrence and
// the value of their last. Throws the library's exceptions with the
// library's messages and positions, or NestingTooDeep past the depth limit.
// Runs in linear time: each object under construction keeps an index of its
// member names, so a repeated name is found without scanning.
Json ParseDocument(const std::string& text);

}  // namespace quorvel
