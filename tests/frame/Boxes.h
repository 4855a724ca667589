#pragma once
// The message boxes the headless host recorded, as (title, text) pairs.

#include <string>
#include <utility>
#include <vector>

#include "host/headless/Headless.h"

namespace quorvel::frame_test {

using Box = std::pair<std::string, std::string>;

inline std::vector<Box> TakeBoxes() {
  std::vector<Box> boxes;
  for (const headless::BoxRecord& b : headless::Boxes()) boxes.emplace_back(b.title, b.text);
  headless::ClearRecords();
  return boxes;
}

}  // namespace quorvel::frame_test
