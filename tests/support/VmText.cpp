/*
 * Models in plain byte work how two VMs encode UTF-16 text and how ART checks bytes handed back to
 * it. The encoder joins surrogate pairs for ART alone and sends everything else through one
 * unit-by-unit path. The checker walks a NUL-terminated string and stops at the first byte it
 * refuses; the remaining helper makes bytes readable in messages.
 */
#include "tests/support/VmText.h"

#include <cstdint>
#include <cstdio>


namespace quorvel::jvm_test {
namespace {

// Zero fails the first test and takes the two-byte form, so the output never holds a NUL byte.
void AppendUnit(std::string& out, std::uint32_t unit) {
  if (unit >= 0x01 && unit <= 0x7F) {
    out.push_back(static_cast<char>(unit));
  } else if (unit <= 0x7FF) {  // U+0000 included: C0 80
    out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
    out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
    out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  }
}

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::string ByteText(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "%#x", byte);
  return text;
}

}  // namespace

std::string VmModifiedUtf8(std::u16string_view text, VmDialect vm) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    if (vm == VmDialect::Art && IsHigh(unit) && at + 1 < text.size() && IsLow(text[at + 1])) {
      // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written F0 9F 98 80.
      const std::uint32_t code = 0x10000 + ((unit - 0xD800u) << 10) + (text[at + 1] - 0xDC00u);
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      // The low half is already written; the loop's own step passes the high one.
      ++at;
      continue;
    }
    // Unpaired surrogates land here too, as do both halves of a HotSpot pair: D83D becomes ED A0
    // BD.
    AppendUnit(out, unit);
  }
  return out;
}

std::string ArtUtfError(const char* bytes) {
  for (auto p = reinterpret_cast<const std::uint8_t*>(bytes); *p != 0;) {
    const std::uint8_t lead = *p++;
    int continuations = 0;
    // The high four bits give the sequence length; 0x0 to 0x7 are single bytes and need nothing
    // more.
    switch (lead >> 4) {
      case 0x8: case 0x9: case 0xA: case 0xB:
        return "illegal start byte " + ByteText(lead);
      case 0xC: case 0xD:
        continuations = 1;
        break;
      case 0xE:
        continuations = 2;
        break;
      case 0xF:
        if ((lead & 0x08) != 0) return "illegal start byte " + ByteText(lead);
        continuations = 3;
        break;
      default:
        break;
    }
    for (; continuations > 0; --continuations) {
      const std::uint8_t next = *p++;
      // The terminating NUL fails this test as well, so a sequence cut short is refused before the
      // walk can pass the end.
      if ((next & 0xC0) != 0x80) return "illegal continuation byte " + ByteText(next);
    }
  }
  return {};
}

std::string EscapedBytes(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Escaping the backslash keeps a literal \x41 in the input distinct from an escaped byte.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out.push_back(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    }
  }
  return out;
}

}  // namespace quorvel::jvm_test
