#pragma once
// Frees a document's tree from its leaves up, each value where it stands.
// The library's own teardown first moves every value of a tree onto one
// stack of its own (so that it needs no recursion), which for a large
// document costs nearly as much again as the freeing itself.
#include <cstddef>

#include "document/json/Json.h"
#include "document/json/Limits.h"

namespace quorvel {

// Empties `value`'s arrays and objects, deepest first; `value` itself stays
// (an empty container, or the scalar it was). Levels below the nesting
// limit, which no document reaches, are left to the library's teardown.
inline void ReleaseTree(Json& value, std::size_t depth = 0) {
  if (depth > MaxNestingDepth) return;
  if (auto* elements = value.get_ptr<Json::array_t*>()) {
    for (Json& element : *elements) {
      if (element.is_structured()) ReleaseTree(element, depth + 1);
    }
    elements->clear();
  } else if (auto* members = value.get_ptr<Json::object_t*>()) {
    for (auto& member : *members) {
      if (member.second.is_structured()) ReleaseTree(member.second, depth + 1);
    }
    members->clear();
  }
}

}  // namespace quorvel
