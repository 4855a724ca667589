#include "document/json/write/JsonWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "document/json/write/StringEscapes.h"
#include "platform/Utf8Lead.h"

namespace quorvel {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the word scan takes a word's first byte from its lowest bits");

// The high bit of every byte of `word` a string's text cannot copy as it
// is: one the escaping may change, or the start or rest of a multi-byte
// character. The lowest flagged byte always is one of them.
std::uint64_t SpecialBytes(std::uint64_t word) { return EscapedBytes(word) | (word & HighBits); }

constexpr char Hex[] = "0123456789abcdef";

// "00" to "99".
constexpr std::array<char, 200> DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The room a double's text is written into, as the library's own buffer.
constexpr std::size_t FloatRoom = 64;
constexpr std::size_t LongestInteger = 20;  // "-9223372036854775808", "18446744073709551615"

// Digits of `value` written backwards, ending at `end`; returns where they start.
template <class Unsigned>
char* DigitsBefore(char* end, Unsigned value) {
  while (value >= 100) {
    const auto pair = static_cast<unsigned>(value % 100);
    value /= 100;
    end -= 2;
    std::memcpy(end, &DigitPairs[2 * pair], 2);
  }
  if (value >= 10) {
    end -= 2;
    std::memcpy(end, &DigitPairs[2 * static_cast<unsigned>(value)], 2);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// A finite double as the library's to_chars writes it: the digits of its
// own shortest-form search, then laid out as it lays them out (fixed-point
// from 1e-5 up to 1e15, else one digit, the rest after a point, and a signed
// exponent of at least two digits). The digits are generated one byte in,
// so the usual layouts move only the few digits before the point; `out`
// has FloatRoom bytes.
char* FloatText(char* out, double value) {
  constexpr int MostFixedPoint = std::numeric_limits<double>::digits10;  // the point after at most 15 digits
  constexpr int MostLeadingZeros = 3;                                      // 0.000ddd, no more
  if (std::signbit(value)) {
    value = -value;
    *out++ = '-';
  }
  if (value == 0) {
    std::memcpy(out, "0.0", 3);
    return out + 3;
  }
  int length = 0;
  int exponent = 0;
  // The library's own shortest digits (an internal of nlohmann::json
  // 3.11.2, pinned in cmake/Dependencies.cmake and
  // cmake/AndroidDependencies.cmake), so the text is the library's.
  nlohmann::detail::dtoa_impl::grisu2(out + 1, length, exponent, value);
  const int point = length + exponent;  // where the point goes, counted in digits
  if (0 < point && point <= MostFixedPoint) {
    const int whole = std::min(point, length);
    for (int i = 0; i < whole; ++i) out[i] = out[i + 1];
    if (point < length) {
      out[point] = '.';
      return out + length + 1;
    }
    std::memset(out + length, '0', static_cast<std::size_t>(point - length));
    std::memcpy(out + point, ".0", 2);
    return out + point + 2;
  }
  if (-MostLeadingZeros <= point && point <= 0) {
    const int shift = 1 - point;
    for (int i = length - 1; i >= 0; --i) out[1 + shift + i] = out[1 + i];
    std::memcpy(out, "0.000", static_cast<std::size_t>(2 - point));
    return out + 2 - point + length;
  }
  out[0] = out[1];
  if (length == 1) {
    out += 1;
  } else {
    out[1] = '.';
    out += 1 + length;
  }
  *out++ = 'e';
  int power = point - 1;
  *out++ = power < 0 ? '-' : '+';
  power = power < 0 ? -power : power;
  if (power >= 100) {
    *out++ = static_cast<char>('0' + power / 100);
    power %= 100;
  }
  std::memcpy(out, &DigitPairs[2 * static_cast<unsigned>(power)], 2);
  return out + 2;
}

class Writer {
 public:
  Writer(std::string& text, int indent, std::size_t expectedSize)
      : text(text), pretty(indent >= 0), step(pretty ? static_cast<std::size_t>(indent) : 0) {
    // Every write asks for a little more room than it may take (a word
    // past a string, a double's whole buffer): the slack keeps an exact
    // expectation from growing the buffer near its end.
    text.clear();
    text.resize(expectedSize + FloatRoom);
    Rebase(0);
  }

  bool Value(const Json& value, std::size_t level) {
    switch (value.type()) {
      case Json::value_t::object: return Object(*value.get_ptr<const Json::object_t*>(), level);
      case Json::value_t::array: return Array(*value.get_ptr<const Json::array_t*>(), level);
      case Json::value_t::string: return String(*value.get_ptr<const Json::string_t*>());
      case Json::value_t::boolean:
        if (*value.get_ptr<const bool*>()) {
          Put("true", 4);
        } else {
          Put("false", 5);
        }
        return true;
      case Json::value_t::number_integer: {
        const std::int64_t n = *value.get_ptr<const std::int64_t*>();
        Integer(n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n), n < 0);
        return true;
      }
      case Json::value_t::number_unsigned: Integer(*value.get_ptr<const std::uint64_t*>(), false); return true;
      case Json::value_t::number_float: Float(*value.get_ptr<const double*>()); return true;
      case Json::value_t::null: Put("null", 4); return true;
      case Json::value_t::binary:
      case Json::value_t::discarded:
      default: return false;
    }
  }

  void Finish() { text.resize(static_cast<std::size_t>(out - text.data())); }

 private:
  bool Object(const Json::object_t& members, std::size_t level) {
    return Container(members, '{', '}', level, [this](const auto& member, std::size_t inner) {
      if (!String(member.first)) return false;
      Put(pretty ? ": " : ":", pretty ? 2 : 1);
      return Value(member.second, inner);
    });
  }

  bool Array(const Json::array_t& elements, std::size_t level) {
    return Container(elements, '[', ']', level,
                     [this](const Json& element, std::size_t inner) { return Value(element, inner); });
  }

  // The brackets around the items, each written by `item(item, inner)` on
  // its own line when pretty: "{}" or "[]" when there are none.
  template <class Items, class WriteItem>
  bool Container(const Items& items, char open, char close, std::size_t level, WriteItem&& item) {
    if (items.empty()) {
      const char empty[2] = {open, close};
      Put(empty, 2);
      return true;
    }
    const std::size_t inner = level + step;
    Put(&open, 1);
    if (pretty) Put("\n", 1);
    bool first = true;
    for (const auto& each : items) {
      if (!first) Put(pretty ? ",\n" : ",", pretty ? 2 : 1);
      first = false;
      Spaces(inner);
      if (!item(each, inner)) return false;
    }
    Close(close, level);
    return true;
  }

  // Pretty: a line break and the closing line's indentation first.
  void Close(char bracket, std::size_t level) {
    if (pretty) {
      Put("\n", 1);
      Spaces(level);
    }
    Put(&bracket, 1);
  }

  void Spaces(std::size_t count) {
    if (!pretty) return;
    Ensure(count);
    std::memset(out, ' ', count);
    out += count;
  }

  // The string in quotes, escaped; false when it is not valid UTF-8. The
  // room left never falls below the bytes still to read plus a word, so
  // plain bytes are copied a word at a time without a check, and only an
  // escape, which writes more than it reads, makes sure of room again.
  bool String(std::string_view value) {
    const auto* p = reinterpret_cast<const unsigned char*>(value.data());
    const unsigned char* const end = p + value.size();
    Ensure(value.size() + 2 + sizeof(std::uint64_t));
    *out++ = '"';
    while (p != end) {
      if (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        std::memcpy(out, &word, sizeof word);
        const std::uint64_t special = SpecialBytes(word);
        if (special == 0) {
          p += 8;
          out += 8;
          continue;
        }
        const unsigned plain = static_cast<unsigned>(__builtin_ctzll(special)) / 8;
        p += plain;
        out += plain;
      }
      const unsigned char byte = *p;
      if (byte < 0x80) {
        const char escape = AsciiEscape[byte];
        if (escape == 0) {
          *out++ = static_cast<char>(byte);
        } else {
          Ensure(static_cast<std::size_t>(end - p) + 6 + sizeof(std::uint64_t));
          const char shortForm[2] = {'\\', escape};
          const char longForm[6] = {'\\', 'u', '0', '0', Hex[byte >> 4], Hex[byte & 0xF]};
          const bool isLong = escape == 'u';
          std::memcpy(out, isLong ? longForm : shortForm, isLong ? 6 : 2);
          out += isLong ? 6 : 2;
        }
        ++p;
        continue;
      }
      const Utf8Lead lead = Utf8Leads[byte];
      if (lead.length == 0 || end - p < lead.length || p[1] < lead.low || p[1] > lead.high) return false;
      for (unsigned k = 2; k < lead.length; ++k) {
        if ((p[k] & 0xC0) != 0x80) return false;
      }
      std::memcpy(out, p, lead.length);
      out += lead.length;
      p += lead.length;
    }
    *out++ = '"';
    return true;
  }

  void Integer(std::uint64_t magnitude, bool negative) {
    Ensure(LongestInteger + 1);
    char digits[LongestInteger];
    char* const end = digits + sizeof digits;
    const char* const first = magnitude <= UINT32_MAX ? DigitsBefore(end, static_cast<std::uint32_t>(magnitude))
                                                      : DigitsBefore(end, magnitude);
    if (negative) *out++ = '-';
    std::memcpy(out, first, static_cast<std::size_t>(end - first));
    out += end - first;
  }

  void Float(double value) {
    if (!std::isfinite(value)) {
      Put("null", 4);
      return;
    }
    Ensure(FloatRoom);
    out = FloatText(out, value);
  }

  void Put(const char* bytes, std::size_t count) {
    Ensure(count);
    std::memcpy(out, bytes, count);
    out += count;
  }

  void Ensure(std::size_t count) {
    if (static_cast<std::size_t>(limit - out) < count) Grow(count);
  }

  void Grow(std::size_t count) {
    const std::size_t used = static_cast<std::size_t>(out - text.data());
    text.resize(std::max(text.size() * 2, used + count));
    Rebase(used);
  }

  void Rebase(std::size_t used) {
    out = &text[0] + used;
    limit = &text[0] + text.size();
  }

  std::string& text;
  const bool pretty;
  const std::size_t step;
  char* out = nullptr;
  const char* limit = nullptr;
};

}  // namespace

WriteOutcome WriteJson(const Json& value, int indent, std::size_t expectedSize, std::string& text) {
  Writer writer(text, indent, expectedSize);
  if (!writer.Value(value, 0)) return WriteOutcome::LibraryNeeded;
  writer.Finish();
  return WriteOutcome::Written;
}

}  // namespace quorvel
