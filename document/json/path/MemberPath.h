#pragma once
// The walks that find what a path names without creating anything. Both
// read the text through PathTokens.
#include <string>
#include <string_view>

#include "document/json/Json.h"

namespace quorvel {

// The walk of a path that names only object members that already exist:
// the common case of every read and most writes. It reads the text in
// place, with no token list and no copies, and lands exactly where the
// creating walk would land, since that walk creates nothing on such a path.
//
// The value `path` names when every token of it is the name of an existing
// member of an object (the first equal name, as the creating walk finds it)
// and the path is within the nesting limit; null otherwise, including for
// any path with an escape ("~"), an array or a value that is not there yet,
// which are left to the creating walk.
Json* ExistingMember(Json& document, std::string_view path);

// The value a valid pointer text (accepted by CheckPointerText) names, found
// without creating anything, or null: the library's pointer test, with the
// same answers on 32 and 64 bits (an index from 2^32 - 1 on is simply past
// the end). Throws the library's errors where its test throws (an empty
// token, or an index of 2^64 - 1 and more, met on an array).
const Json* FindExisting(const Json& document, const std::string& path);

}  // namespace quorvel
