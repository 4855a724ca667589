#pragma once
// Texts from the host are valid only during the call; members copy them
// first. A missing text (null) counts as the empty text.

#include <string>
#include <string_view>

namespace quorvel {

inline std::string OwnedText(const char* text) { return text ? std::string(text) : std::string(); }

// The same text in place, for a member that reads it before anything can
// run that would end the call.
inline std::string_view TextInPlace(const char* text) { return text ? std::string_view(text) : std::string_view(); }

}  // namespace quorvel
