#pragma once
// The check that the values read match the linked member's own signature
// before it is called.

#include <algorithm>
#include <string>

#include "frame/catalog/AceCatalog.h"
#include "frame/dispatch/Links.h"

namespace quorvel {

// The parameter code at `index`: the record's code, or 0 past its list.
inline std::uint16_t ParamCodeAt(const AceInfo& info, int index) {
  return index < info.paramCount ? static_cast<std::uint16_t>(info.ParamType(index)) : 0;
}

// True when `kinds` (what was read) match the link's parameters.
inline bool SameParams(const AceLink& link, const ParamKind* kinds, int count) {
  return count == link.arity && std::equal(kinds, kinds + count, link.kinds);
}

// True when `kinds` and `result` match the link. Inline: every dispatch
// asks it.
inline bool SignatureMatches(const AceLink& link, const ParamKind* kinds, int count, ResultKind result) {
  return SameParams(link, kinds, count) && result == link.result;
}

// Empty when `kinds` and `result` match the link, else a sentence saying
// how they differ.
std::string SignatureMismatch(const AceLink& link, const ParamKind* kinds, int count, ResultKind result);

// "Text, Integer, Float" ("none" for no parameters).
std::string KindList(const ParamKind* kinds, int count);

}  // namespace quorvel
