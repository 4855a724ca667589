#pragma once
// Frees a tree from its leaves up, each value where it stands: the one way
// the library's values die. The library's own teardown first moves every
// value of a tree onto a stack it allocates (so that it needs no
// recursion). That costs nearly as much again as the freeing itself, and
// when memory has run out the allocation throws from a destructor, which
// ends the process. An emptied container is freed without allocating.
//
// So every value that may hold a tree lives in an owner that empties it this
// way before it dies: the document in its run object (DocumentOwner), a
// tree a member holds for a while, a member being erased or a document
// being replaced (OwnedTree).
#include <cstddef>
#include <utility>

#include "document/json/Json.h"
#include "document/json/Limits.h"
#include "document/json/storage/BlockPool.h"

namespace quorvel {

namespace release_tree {

inline void EmptyLevels(Json& value, std::size_t depth) noexcept {
  if (depth > MaxNestingDepth) return;
  if (auto* elements = value.get_ptr<Json::array_t*>()) {
    for (Json& element : *elements) {
      if (element.is_structured()) EmptyLevels(element, depth + 1);
    }
    elements->clear();
  } else if (auto* members = value.get_ptr<Json::object_t*>()) {
    for (auto& member : *members) {
      if (member.second.is_structured()) EmptyLevels(member.second, depth + 1);
    }
    members->clear();
  }
}

}  // namespace release_tree

// Empties `value`'s arrays and objects, deepest first; `value` itself stays
// (an empty container, or the scalar it was). Allocates nothing; holds the
// block pool for the whole tree. Levels below the nesting limit, which no
// document reaches, are left to the library's teardown.
inline void ReleaseTree(Json& value) noexcept {
  if (!value.is_structured() || value.empty()) return;
  const block_pool::Batch batch;
  release_tree::EmptyLevels(value, 0);
}

// Puts `value` in `slot`, freeing what the slot held from its leaves up
// first. Allocates nothing.
inline void ReplaceTree(Json& slot, Json&& value) noexcept {
  ReleaseTree(slot);
  slot = std::move(value);
}

// A value a member holds for a while (a tree being built, copied or
// replaced): however the member leaves, unwinding included, the value is
// released from its leaves up before it dies. Moving one hands the tree on;
// declared inside a try block, it is released before the handler runs.
class OwnedTree {
 public:
  OwnedTree() noexcept = default;
  // Takes a tree in: implicitly, so a value can be handed straight to a
  // member that takes an OwnedTree.
  OwnedTree(Json&& held) noexcept : value(std::move(held)) {}
  OwnedTree(OwnedTree&& other) noexcept : value(std::move(other.value)) {}
  OwnedTree& operator=(OwnedTree&& other) noexcept {
    ReplaceTree(value, std::move(other.value));
    return *this;
  }
  OwnedTree(const OwnedTree&) = delete;
  OwnedTree& operator=(const OwnedTree&) = delete;
  ~OwnedTree() { ReleaseTree(value); }

  Json value;
};

// The holder of a run object's document, which is released from its
// leaves up when the holder dies. The run object derives from it, so the
// document keeps its plain name there.
class DocumentOwner {
 public:
  DocumentOwner() = default;
  DocumentOwner(const DocumentOwner&) = delete;
  DocumentOwner& operator=(const DocumentOwner&) = delete;
  ~DocumentOwner() { ReleaseTree(document); }

  Json document = Json::object();
};

}  // namespace quorvel
