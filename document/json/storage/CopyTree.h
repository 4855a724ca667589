#pragma once
// Copies a value a level at a time, for members that copy a subtree. The
// library's copy builds each array and object whole before it hangs it in
// place, so when memory runs out half-way, the copies made so far die
// inside the library's teardown, which allocates (ReleaseTree.h). Here each
// container goes in place empty first and each element or member is filled
// where it stands: whatever fails, the target is a whole tree, the part
// copied so far, for its OwnedTree to free.
#include <cstddef>

#include "document/json/Json.h"
#include "document/json/Limits.h"
#include "document/json/storage/BlockPool.h"
#include "document/json/storage/ReleaseTree.h"

namespace quorvel {

// Gives `target` (a null) a copy of `source`, which is within the nesting
// limit as every document is.
inline void CopyTree(const Json& source, Json& target, std::size_t depth = 0) {
  if (depth > MaxNestingDepth) throw NestingTooDeep();
  if (const auto* elements = source.get_ptr<const Json::array_t*>()) {
    target = Json::array();
    Json::array_t& copies = target.get_ref<Json::array_t&>();
    copies.reserve(elements->size());
    for (const Json& element : *elements) CopyTree(element, copies.emplace_back(), depth + 1);
  } else if (const auto* members = source.get_ptr<const Json::object_t*>()) {
    target = Json::object();
    Json::object_t& copies = target.get_ref<Json::object_t&>();
    copies.reserve(members->size());
    for (const auto& member : *members) {
      CopyTree(member.second, copies.emplace_back(member.first, nullptr).second, depth + 1);
    }
  } else {
    target = source;
  }
}

// A copy of `source` in an owner of its own; when the copy fails, what it
// made so far is freed before the failure leaves.
inline OwnedTree CopyOf(const Json& source) {
  const block_pool::Batch batch;  // one lock for every block of the copy
  OwnedTree copy;
  CopyTree(source, copy.value);
  return copy;
}

}  // namespace quorvel
