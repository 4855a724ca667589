/*
 * Undoes additions below one value: Note keeps the first place it is given and its size, Restore
 * cuts it back and forgets it.
 */
#include "document/json/WalkUndo.h"

#include <cstddef>

#include "document/json/ReleaseTree.h"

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
    ReleaseTree(*node);
    *node = nullptr;
  } else if (auto* members = node->get_ptr<Json::object_t*>()) {
    while (members->size() > size) {
      ReleaseTree(members->back().second);
      members->pop_back();
    }
  } else if (auto* elements = node->get_ptr<Json::array_t*>()) {
    // Noted at 2 elements and grown to 5, elements 2, 3 and 4 are released before one erase drops
    // them.
    for (std::size_t i = size; i < elements->size(); ++i) ReleaseTree((*elements)[i]);
    elements->erase(elements->begin() + static_cast<std::ptrdiff_t>(size), elements->end());
  }
  node = nullptr;
}

}  // namespace quorvel
