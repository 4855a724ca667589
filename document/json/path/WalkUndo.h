#pragma once
#include <cstddef>

#include "document/json/Json.h"

namespace quorvel {

// Where a creating walk starts to change the document, and how to take the
// change back. Everything a walk creates hangs below one existing value: a
// member appended to it, elements appended to it, or the value itself, a
// null, made an object or array. So putting that value back as it was
// takes back the whole walk, and further walks of the same path (which add
// below the same value) too. Allocates nothing.
class WalkUndo {
 public:
  // Notes `node`, which the walk is about to change, unless a place is
  // noted already.
  void Note(Json& node) noexcept;
  // Frees from their leaves up what was added at the noted place since,
  // and forgets the place.
  void Restore() noexcept;

 private:
  Json* node = nullptr;
  std::size_t size = 0;  // its members or elements when noted
  bool wasNull = false;
};

}  // namespace quorvel
