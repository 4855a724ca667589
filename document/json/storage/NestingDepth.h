#pragma once
#include <cstddef>

namespace quorvel {

// The number of nested arrays and objects in `value` (0 for a scalar).
template <class Json>
std::size_t NestingDepth(const Json& value) {
  if (!value.is_structured()) return 0;
  std::size_t deepest = 0;
  for (const auto& child : value) {
    const std::size_t d = NestingDepth(child);
    if (d > deepest) deepest = d;
  }
  return deepest + 1;
}

}  // namespace quorvel
