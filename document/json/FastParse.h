#pragma once
// The fast reading of a JSON text for ParseDocument: a SIMD parser's tree,
// walked into the document's ordered form. It takes only texts it reads
// exactly as the JSON library does; for everything else (any error, and the
// few corners where the two would differ) it declines and the library's
// parser reads the text, so results and error texts are the library's.
#include <string_view>

#include "document/json/Json.h"

namespace quorvel {

// Whether this build has the fast reading: only where it is faster than the
// library's parser (chosen by architecture at build time, QUORVEL_FAST_PARSE).
bool FastParseAvailable();

// Reads `text` into `out` and returns true, or returns false (with `out`
// unspecified) when the library's parser must read it.
bool TryFastParse(std::string_view text, Json& out);

}  // namespace quorvel
