#pragma once
// The project's own reading of a JSON text for ParseDocument: one pass over
// the text that builds the document's values in their final places, with
// nothing beside the tree but a scratch stack of the arrays and objects
// still open. It takes exactly the texts the JSON library takes (a byte
// order mark before the value included) and gives the same values, number
// kinds included; it declines everything else (any error, nesting past the
// limit), and the library's parser then reads the text to word the error,
// so errors and their texts stay the library's.
#include <string_view>

#include "document/json/Json.h"

namespace quorvel {

// Reads `text` into `out` (a null) and returns true, or returns false when
// the library's parser must read it. On false, and when memory runs out
// (std::bad_alloc), `out` holds a whole tree for the caller to free.
bool TryReadTree(std::string_view text, Json& out);

}  // namespace quorvel
