#pragma once
// Texts from the host stay valid until the call that brought them ends
// (handlers that run meanwhile included), and no longer. Members read them
// in place (TextInPlace) or copy what they keep past that (OwnedText). A
// missing text (null) counts as the empty text.

#include <string>
#include <string_view>

namespace quorvel {

inline std::string OwnedText(const char* text) { return text ? std::string(text) : std::string(); }

// The same text in place.
inline std::string_view TextInPlace(const char* text) { return text ? std::string_view(text) : std::string_view(); }

}  // namespace quorvel
