#pragma once
// Pure byte work between standard UTF-8 and the VM's modified UTF-8, in
// either VM's reading of it. No JNI here, so the conversions are tested and
// fuzzed on their own.
//
// Not every text passes through here: a parameter text from the host that is
// all ASCII (IsAsciiText below) is handed to the member as the VM gave it,
// without FromModifiedUtf8 (DispatchTexts::Record in
// android/hostcalls/ParamReaders.h). A rule that would change an ASCII byte
// coming in must change that shortcut as well.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/TextEnds.h"

namespace quorvel {

// The longest text the ASCII test below looks at whole.
inline constexpr std::size_t ShortTextSize = 16;

// True when none of the `size` bytes at `bytes` (at most ShortTextSize) is
// at or above 0x80, read as the text's two ends (TextEnds.h). Most texts
// that cross the boundary (paths, keys, names, short values) are this short.
inline bool ShortTextIsAscii(const char* bytes, std::size_t size) {
  const TextEnds ends = EndsOf(bytes, size);
  return ((ends.head | ends.tail) & 0x8080808080808080u) == 0;
}

// The length of the run of ASCII bytes (below 0x80) `text` starts with. ASCII
// reads the same in standard and modified UTF-8, in either VM's reading. A
// short text is looked at whole (ShortTextIsAscii); a longer one eight bytes
// at a time, its last eight in one more read; the bytes are counted one by
// one only from the word that holds a byte at or above 0x80.
inline std::size_t AsciiPrefix(std::string_view text) {
  const std::size_t size = text.size();
  std::size_t at = 0;
  if (size <= ShortTextSize) {
    if (ShortTextIsAscii(text.data(), size)) return size;
  } else {
    for (std::uint64_t word = 0; at + sizeof word <= size; at += sizeof word) {
      std::memcpy(&word, text.data() + at, sizeof word);
      if ((word & 0x8080808080808080u) != 0) break;
    }
    constexpr std::size_t wordSize = sizeof(std::uint64_t);
    if (size - at < wordSize && ShortTextIsAscii(text.data() + size - wordSize, wordSize)) return size;
  }
  while (at < size && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

// True when NUL-terminated `text` has no byte at or above 0x80: it reads the
// same in standard and modified UTF-8 and crosses the boundary as it is.
inline bool IsAsciiText(const char* text) {
  const std::string_view all(text);
  return AsciiPrefix(all) == all.size();
}

// For NewStringUTF: always valid modified UTF-8. 4-byte sequences become
// surrogate pairs; the conversion stops with "?" at the first byte that does
// not start a well-formed sequence; never reads past the end of the text.
std::string ToModifiedUtf8(std::string_view utf8);

// The length of the start of `utf8` that goes to the VM as it is: all of it
// for a well-formed text without 4-byte sequences.
std::size_t UnchangedModifiedUtf8(std::string_view utf8);
// ToModifiedUtf8 of a text whose first `unchanged` bytes are known (from
// UnchangedModifiedUtf8) to go over as they are: they are not read again.
std::string ToModifiedUtf8(std::string_view utf8, std::size_t unchanged);

// False when ToModifiedUtf8 would hand `utf8` back unchanged (well-formed,
// no 4-byte sequence), so the text can go to the VM as it is.
bool NeedsModifiedUtf8(std::string_view utf8);

// For texts from GetStringUTFChars, surrogate pairs or 4-byte sequences
// alike: both become the 4-byte sequence, C0 80 (U+0000) becomes U+001A;
// see the implementation for the rest.
std::string FromModifiedUtf8(std::string_view modified);

}  // namespace quorvel
