#pragma once
#include <string_view>

#include "document/json/Json.h"

namespace quorvel {

// Thrown where the library's parser takes a text the document's reader
// declined. The two are held to each other both ways by the tests and the
// fuzzer, so no text is known to reach this; should one, it is refused with
// the document as it was, rather than read by a second builder.
class TextNotRead : public Json::exception {
 public:
  TextNotRead() : exception(0, "the JSON text was not read: the reader and the JSON library disagree on it") {}
};

// Parses a JSON text into the document's ordered form: exactly one value,
// no comments, strict; members keep the order of their first occurrence and
// the value of their last. Throws the library's exceptions with the
// library's messages and positions, or NestingTooDeep past the depth limit.
// Runs in linear time: each object under construction keeps an index of its
// member names, so a repeated name is found without scanning. The
// project's own reader (TreeFromText.h) takes every text the library
// takes, straight into the tree; the library's parser reads the rest only
// to word the error, so the errors are its own.
Json ParseDocument(std::string_view text);

// The same into `out` (a null), which the caller holds in an OwnedTree:
// when the parse fails or memory runs out, `out` holds what was built so
// far, a whole tree for the caller to free.
void ParseDocument(std::string_view text, Json& out);

}  // namespace quorvel
