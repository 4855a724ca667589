#pragma once
// The checks that stand between a path text from the host and the library's
// walks. The library splits a pointer text into a list of tokens before it
// looks at any of them, and its creating walk grows arrays to whatever index
// it is given; these checks read the text in place, so a hostile path is
// refused before it costs memory, and they answer alike on 32 and 64 bits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/Extension.h"

// Checks a path text from the host before any token list is built: a
// malformed text throws the library's own parse error (107 or 108), a text
// of more tokens than the nesting limit allows throws NestingTooDeep.
void CheckPointerText(const std::string& path);

// The pointer a path text names, once CheckPointerText accepts it.
Extension::Pointer GuardedPointer(const std::string& path);

// Checks, without changing anything, the creating walk of `path` (accepted
// by CheckPointerText) over `document`: the array elements it would add, all
// its steps together, stay within MaxArrayGrowth, or ArrayGrowthTooLarge is
// thrown. The check follows the walk exactly and stops where the library
// would stop the walk with an error of its own, which then wins.
void CheckWalk(const Extension::Json& document, const std::string& path);

// The reference token that starts at `pos` of a valid pointer text,
// unescaped; `pos` moves past it and its "/". Read while `pos <= size()`,
// starting at 1 for a non-empty text.
std::string NextToken(const std::string& path, std::size_t& pos);

// How the library reads a token met on an array, with 64-bit indices on
// every word size: "-" appends; "0" or digits without a leading zero below
// 2^64 - 1 name an index; anything else the library refuses (parse errors
// 106 and 109, out-of-range errors 404 and 410).
struct ArrayToken {
  enum class Kind { Append, Index, Refused };
  Kind kind;
  std::uint64_t index;  // for Index
};
ArrayToken ReadArrayToken(const std::string& token);
