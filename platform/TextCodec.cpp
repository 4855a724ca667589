// Byte work between standard UTF-8 (inside the library) and what the VM
// speaks at JNI: NewStringUTF takes modified UTF-8, GetStringUTFChars gives
// it. The two VMs the library meets read "modified" differently for
// characters outside the BMP: HotSpot gives and requires the surrogate pair,
// each half a 3-byte sequence; ART gives one 4-byte sequence and accepts
// either. Both give U+0000 as C0 80 and an unpaired surrogate as its 3-byte
// form.
//
// Towards the VM (ToModifiedUtf8): a text that is well-formed UTF-8 without
// any 4-byte sequence is handed over unchanged. Otherwise it is copied
// sequence by sequence, every 4-byte sequence becoming its UTF-16 surrogate
// pair, each half as a 3-byte sequence (what both VMs accept). The copy ends
// with "?" at the first byte that does not start a well-formed sequence: a
// byte that cannot lead one (0x80 to 0xC1, 0xF5 to 0xFF), a lead byte
// without all its continuation bytes (cut short by the end of the text or
// followed by anything else), an overlong form, a surrogate written as a
// 3-byte sequence, or a 4-byte sequence above U+10FFFF. So whatever bytes a
// document, an error message or a log line holds, the VM only ever gets
// valid modified UTF-8, and nothing past the end of the text is read.
//
// From the VM (FromModifiedUtf8), whichever of the two forms it gave, so that
// a Java string comes back byte for byte as it went out:
//   - a surrogate pair (two 3-byte sequences) becomes one 4-byte sequence,
//     and a well-formed 4-byte sequence is kept: both VMs' forms of a
//     character outside the BMP give the same bytes;
//   - C0 80 (U+0000) becomes U+001A, the substitute character: the library's
//     texts are NUL-terminated, so a NUL cannot be carried; cutting the text
//     there would silently drop the rest of it (and let "123" followed by a
//     NUL parse as a valid document). Like the NUL, the substitute is a
//     control character, so a JSON text holding one raw is still rejected,
//     and a stored string keeps the rest of its bytes;
//   - an unpaired surrogate becomes U+FFFD;
//   - any other byte that does not belong to a well-formed sequence (a stray
//     continuation byte, an overlong or cut-short sequence, a 4-byte
//     sequence above U+10FFFF, 0xF5 to 0xFF) becomes U+FFFD, one per
//     offending byte, and reading goes on at the next byte.
#include "platform/TextCodec.h"

#include <cstdint>

#include "platform/Utf8Lead.h"

namespace quorvel {

namespace {

constexpr char ReplacementCharacter[] = "\xEF\xBF\xBD";  // U+FFFD

std::uint8_t Byte(std::string_view text, std::size_t at) { return static_cast<std::uint8_t>(text[at]); }

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at `at` (1 for ASCII), or 0
// when the bytes there do not make one.
std::size_t WellFormedLength(std::string_view text, std::size_t at) {
  const std::uint8_t lead = Byte(text, at);
  if (lead < 0x80) return 1;
  const Utf8Lead rule = Utf8Leads[lead];
  if (rule.length == 0 || text.size() - at < rule.length) return 0;
  const std::uint8_t second = Byte(text, at + 1);
  if (second < rule.low || second > rule.high) return 0;
  for (std::size_t k = 2; k < rule.length; ++k) {
    if (!IsContinuation(Byte(text, at + k))) return 0;
  }
  return rule.length;
}

}  // namespace

// Up to the first 4-byte sequence or the first byte outside a well-formed
// sequence.
std::size_t UnchangedModifiedUtf8(std::string_view utf8) {
  std::size_t at = AsciiPrefix(utf8);
  while (at < utf8.size()) {
    if (Byte(utf8, at) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = WellFormedLength(utf8, at);
    if (length == 0 || length == 4) break;
    at += length;
  }
  return at;
}

namespace {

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

// A surrogate written as a 3-byte sequence (ED A0..BF, continuation) at
// `at`: its 16-bit unit, else -1.
long SurrogateUnit(std::string_view text, std::size_t at) {
  if (at + 3 > text.size() || Byte(text, at) != 0xED) return -1;
  const std::uint8_t second = Byte(text, at + 1);
  if (second < 0xA0 || second > 0xBF || !IsContinuation(Byte(text, at + 2))) return -1;
  return 0xD000 | ((second & 0x3F) << 6) | (Byte(text, at + 2) & 0x3F);
}

bool IsHighSurrogate(long unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(long unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

bool NeedsModifiedUtf8(std::string_view utf8) { return UnchangedModifiedUtf8(utf8) != utf8.size(); }

std::string ToModifiedUtf8(std::string_view utf8) { return ToModifiedUtf8(utf8, UnchangedModifiedUtf8(utf8)); }

std::string ToModifiedUtf8(std::string_view utf8, std::size_t prefix) {
  std::string out(utf8.substr(0, prefix));
  if (prefix == utf8.size()) return out;

  out.reserve(utf8.size() + utf8.size() / 2);
  for (std::size_t at = prefix; at < utf8.size();) {
    const std::size_t length = WellFormedLength(utf8, at);
    if (length == 0) {
      out.push_back('?');
      break;
    }
    if (length < 4) {
      out.append(utf8.substr(at, length));
    } else {
      std::uint32_t code = Byte(utf8, at) & 0x07;
      for (std::size_t k = 1; k < 4; ++k) code = (code << 6) | (Byte(utf8, at + k) & 0x3F);
      AppendThreeByte(out, 0xD800 + ((code - 0x10000) >> 10));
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
    const long unit = SurrogateUnit(modified, at);
    if (unit >= 0) {
      const long low = IsHighSurrogate(unit) ? SurrogateUnit(modified, at + 3) : -1;
      if (IsLowSurrogate(low)) {
        AppendFourByte(out, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) +
                                (static_cast<std::uint32_t>(low) - 0xDC00));
        at += 6;
      } else {
        out.append(ReplacementCharacter);  // unpaired surrogate
        at += 3;
      }
      continue;
    }
    const std::size_t length = WellFormedLength(modified, at);
    if (length == 0) {
      out.append(ReplacementCharacter);
      ++at;
    } else {
      out.append(modified.substr(at, length));
      at += length;
    }
  }
  return out;
}

}  // namespace quorvel
