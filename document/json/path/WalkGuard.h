#pragma once
// The checks that stand between a path text from the host and the library's
// walks. The library splits a pointer text into a list of tokens before it
// looks at any of them, and its creating walk grows arrays to whatever index
// it is given; these checks read the text in place, so a hostile path is
// refused before it costs memory, and they answer alike on 32 and 64 bits.
#include <cstddef>
#include <string>

#include "document/json/Json.h"
#include "document/json/path/WalkUndo.h"

namespace quorvel {

// Checks a path text from the host before any token list is built: a
// malformed text throws the library's own parse error (107 or 108), a text
// of more tokens than the nesting limit allows throws NestingTooDeep.
void CheckPointerText(const std::string& path);

// The pointer a path text names, once CheckPointerText accepts it.
JsonPointer GuardedPointer(const std::string& path);

// Checks, without changing anything, the creating walk of `path` (accepted
// by CheckPointerText) over `document`: the array elements it would add, all
// its steps together, stay within MaxArrayGrowth, or ArrayGrowthTooLarge is
// thrown. The check follows the walk exactly and stops where the library
// would stop the walk with an error of its own, which then wins. `undo`
// notes the existing value where the walk will start to create, if it does.
void CheckWalk(Json& document, const std::string& path, WalkUndo& undo);

}  // namespace quorvel
