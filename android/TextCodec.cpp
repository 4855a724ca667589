// Byte work between standard UTF-8 (inside the library) and the VM's
// modified UTF-8 (what NewStringUTF takes and GetStringUTFChars gives).
//
// Towards the VM (ToModifiedUtf8): a text without any byte 0xF0 to 0xF5 is
// handed over unchanged. Otherwise it is copied sequence by sequence, every
// 4-byte sequence becoming its UTF-16 surrogate pair, each half as a 3-byte
// sequence. A byte that cannot start a sequence (0x80 to 0xC1, 0xF5 to 0xFF)
// ends the conversion with "?", and so does a sequence cut short by the end
// of the text: nothing past the end is ever read. Continuation bytes inside
// a sequence are copied as they are.
//
// From the VM (FromModifiedUtf8), so that a Java string comes back byte for
// byte as it went out:
//   - a surrogate pair (two 3-byte sequences) becomes one 4-byte sequence;
//   - C0 80 (U+0000) becomes U+001A, the substitute character: the library's
//     texts are NUL-terminated, so a NUL cannot be carried; cutting the text
//     there would silently drop the rest of it (and let "123" followed by a
//     NUL parse as a valid document). Like the NUL, the substitute is a
//     control character, so a JSON text holding one raw is still rejected,
//     and a stored string keeps the rest of its bytes;
//   - an unpaired surrogate becomes U+FFFD;
//   - any other byte that does not belong to a valid sequence (a stray
//     continuation byte, an overlong or cut-short sequence, a 4-byte
//     sequence, 0xF5 to 0xFF) becomes U+FFFD, one per offending byte, and
//     reading goes on at the next byte.
#include "android/TextCodec.h"

#include <cstdint>

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

std::uint8_t Byte(std::string_view text, std::size_t at) { return static_cast<std::uint8_t>(text[at]); }

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Bytes in the sequence a lead byte starts (ToModifiedUtf8's view); 0 for a
// byte that cannot start one.
int SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 0;
}

void AppendThreeByte(std::string& out, std::uint32_t unit) {
  out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
  out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
}

void AppendFourByte(std::string& out, std::uint32_t code) {
  out.push_back(static_cast<char>(0xF0 | (code >> 18)));
  out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

// A valid 3-byte sequence at `at`: its 16-bit unit, else -1.
long ThreeByteUnit(std::string_view text, std::size_t at) {
  if (at + 2 >= text.size()) return -1;
  const std::uint8_t lead = Byte(text, at);
  if ((lead & 0xF0) != 0xE0 || !IsContinuation(Byte(text, at + 1)) || !IsContinuation(Byte(text, at + 2))) return -1;
  const long unit = ((lead & 0x0F) << 12) | ((Byte(text, at + 1) & 0x3F) << 6) | (Byte(text, at + 2) & 0x3F);
  return unit < 0x800 ? -1 : unit;
}

}  // namespace

bool NeedsModifiedUtf8(std::string_view utf8) {
  bool hasFourByteLead = false;
  for (char c : utf8) hasFourByteLead |= static_cast<std::uint8_t>(c) >= 0xF0 && static_cast<std::uint8_t>(c) <= 0xF5;
  return hasFourByteLead;
}

std::string ToModifiedUtf8(std::string_view utf8) {
  if (!NeedsModifiedUtf8(utf8)) return std::string(utf8);

  std::string out;
  out.reserve(utf8.size() + utf8.size() / 2);
  for (std::size_t at = 0; at < utf8.size();) {
    const std::uint8_t lead = Byte(utf8, at);
    const int length = SequenceLength(lead);
    if (length == 0 || at + length > utf8.size()) {
      out.push_back('?');
      break;
    }
    if (length < 4) {
      out.append(utf8.substr(at, length));
    } else {
      std::uint32_t code = lead & 0x07;
      for (int k = 1; k < 4; ++k) code = (code << 6) | (Byte(utf8, at + k) & 0x3F);
      AppendThreeByte(out, 0xD800 + (((code - 0x10000) >> 10) & 0x3FF));
      AppendThreeByte(out, 0xDC00 + (code & 0x3FF));
    }
    at += length;
  }
  return out;
}

std::string FromModifiedUtf8(std::string_view modified) {
  std::string out;
  out.reserve(modified.size());
  for (std::size_t at = 0; at < modified.size();) {
    const std::uint8_t lead = Byte(modified, at);
    if (lead == 0x00) break;
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      ++at;
      continue;
    }
    if (lead == 0xC0 && at + 1 < modified.size() && Byte(modified, at + 1) == 0x80) {  // U+0000
      out.push_back('\x1A');
      at += 2;
      continue;
    }
    if (lead >= 0xC2 && lead < 0xE0 && at + 1 < modified.size() && IsContinuation(Byte(modified, at + 1))) {
      out.append(modified.substr(at, 2));
      at += 2;
      continue;
    }
    const long unit = ThreeByteUnit(modified, at);
    if (unit < 0) {
      out.append(kReplacement);
      ++at;
      continue;
    }
    if (unit >= 0xD800 && unit < 0xDC00) {
      const long low = ThreeByteUnit(modified, at + 3);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendFourByte(out, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                                (static_cast<std::uint32_t>(low) - 0xDC00));
        at += 6;
        continue;
      }
    }
    if (unit >= 0xD800 && unit < 0xE000) {
      out.append(kReplacement);  // unpaired surrogate
    } else {
      out.append(modified.substr(at, 3));
    }
    at += 3;
  }
  return out;
}
