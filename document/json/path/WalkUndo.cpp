/*
 * Takes back growth at the first noted value: a former null becomes null again, an object or array
 * loses items from the back until the noted size is left.
 */
#include "document/json/path/WalkUndo.h"

#include <cstddef>
#include <utility>

#include "document/json/storage/ReleaseTree.h"

namespace quorvel {

void WalkUndo::Note(Json& place) noexcept {
  if (node != nullptr) return;
  node = &place;
  wasNull = place.is_null();
  size = wasNull ? 0 : place.size();
}

void WalkUndo::Restore() noexcept {
  if (node == nullptr) return;
  if (wasNull) {
    ReplaceTree(*node, nullptr);
  } else if (auto* members = node->get_ptr<Json::object_t*>()) {
    while (members->size() > size) {
      // Moved out first, so that pop_back drops only an emptied slot.
      const OwnedTree added(std::move(members->back().second));
      members->pop_back();
    }
  } else if (auto* elements = node->get_ptr<Json::array_t*>()) {
    while (elements->size() > size) {
      const OwnedTree added(std::move(elements->back()));
      elements->pop_back();
    }
  }
  node = nullptr;
}

}  // namespace quorvel
