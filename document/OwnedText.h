#pragma once
// Texts from the host are valid only during the call; members copy them
// first. A missing text (null) counts as the empty text.

#include <string>

namespace quorvel {

inline std::string OwnedText(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace quorvel
