#include "document/json/write/JsonText.h"

#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "document/json/Limits.h"
#include "document/json/write/StringEscapes.h"

namespace quorvel {

namespace {

// The longest text of a finite double: "-1.7976931348623157e+308".
constexpr std::uint64_t LongestFloat = 24;

// What the library's escaping adds to each byte of a string: one byte for
// a backslash and a letter, five for \u00XX.
constexpr std::array<std::uint8_t, 256> EscapeExtra = [] {
  std::array<std::uint8_t, 256> extra{};
  for (std::size_t c = 0; c < AsciiEscape.size(); ++c) {
    if (AsciiEscape[c] != 0) extra[c] = AsciiEscape[c] == 'u' ? 5 : 1;
  }
  return extra;
}();

std::uint64_t QuotedSize(std::string_view text) {
  std::uint64_t size = text.size() + 2;
  const char* bytes = text.data();
  std::size_t i = 0;
  // Eight bytes at a time; only words that may hold an escape are looked at
  // byte by byte.
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    if (EscapedBytes(word) == 0) continue;
    for (std::size_t k = i; k < i + 8; ++k) size += EscapeExtra[static_cast<unsigned char>(bytes[k])];
  }
  for (; i < text.size(); ++i) size += EscapeExtra[static_cast<unsigned char>(bytes[i])];
  return size;
}

// Sizes stop at the largest 64-bit count instead of wrapping round: a
// text that long is refused all the same, where a wrapped sum could pass
// for a short one. One line is far below it (512 levels of an indent of
// 2^31 - 1 are 2^40 bytes), but some 2^24 lines at that depth reach it.
constexpr std::uint64_t Unbounded = UINT64_MAX;

std::uint64_t Plus(std::uint64_t a, std::uint64_t b) { return a > Unbounded - b ? Unbounded : a + b; }

std::uint64_t Times(std::uint64_t a, std::uint64_t b) { return b != 0 && a > Unbounded / b ? Unbounded : a * b; }

std::uint64_t Digits(std::uint64_t value) {
  std::uint64_t digits = 1;
  for (; value >= 10000; value /= 10000) digits += 4;
  if (value >= 1000) return digits + 3;
  if (value >= 100) return digits + 2;
  return value >= 10 ? digits + 1 : digits;
}

class SizeCounter {
 public:
  explicit SizeCounter(int indent) : pretty(indent >= 0), step(pretty ? static_cast<std::uint64_t>(indent) : 0) {}

  // `level` is the indentation the value's own line starts with.
  std::uint64_t Size(const Json& value, std::uint64_t level) const {
    if (const auto* members = value.get_ptr<const Json::object_t*>()) {
      if (members->empty()) return 2;
      // Each member: its name quoted and ":" (pretty: ": ").
      std::uint64_t size = Plus(Brackets(members->size(), level), members->size() * (pretty ? 2 : 1));
      for (const auto& member : *members) {
        size = Plus(size, Plus(QuotedSize(member.first), Entry(member.second, level + step)));
      }
      return size;
    }
    if (const auto* elements = value.get_ptr<const Json::array_t*>()) {
      if (elements->empty()) return 2;
      std::uint64_t size = Brackets(elements->size(), level);
      for (const Json& element : *elements) size = Plus(size, Entry(element, level + step));
      return size;
    }
    return ScalarSize(value, level);
  }

 private:
  std::uint64_t Entry(const Json& value, std::uint64_t level) const {
    return value.is_structured() ? Size(value, level) : ScalarSize(value, level);
  }

  std::uint64_t ScalarSize(const Json& value, std::uint64_t level) const {
    switch (value.type()) {
      case Json::value_t::string: return QuotedSize(*value.get_ptr<const Json::string_t*>());
      case Json::value_t::boolean: return *value.get_ptr<const bool*>() ? 4 : 5;
      case Json::value_t::number_integer: {
        const std::int64_t n = *value.get_ptr<const std::int64_t*>();
        return n < 0 ? 1 + Digits(0 - static_cast<std::uint64_t>(n)) : Digits(static_cast<std::uint64_t>(n));
      }
      case Json::value_t::number_unsigned: return Digits(*value.get_ptr<const std::uint64_t*>());
      case Json::value_t::number_float: return std::isfinite(*value.get_ptr<const double*>()) ? LongestFloat : 4;
      case Json::value_t::binary: return BinarySize(value.get_binary(), level);
      case Json::value_t::discarded: return 11;  // "<discarded>"
      case Json::value_t::null:
      case Json::value_t::object:
      case Json::value_t::array:
      default: return 4;
    }
  }

  // An object's or array's brackets and separators around `count` entries:
  // compact "{" "," "}"; pretty "{\n", ",\n" and the next line's
  // indentation, then "\n" and the closing line's indentation before "}".
  std::uint64_t Brackets(std::uint64_t count, std::uint64_t level) const {
    if (!pretty) return 2 + (count - 1);
    return Plus(Times(count, level + step), 2 + 2 * (count - 1) + 1 + level + 1);
  }

  // {"bytes":[1,2],"subtype":null}, or pretty over four lines.
  std::uint64_t BinarySize(const Json::binary_t& binary, std::uint64_t level) const {
    std::uint64_t bytes = 0;
    for (const std::uint8_t b : binary) bytes += Digits(b);
    const std::uint64_t separators = binary.empty() ? 0 : binary.size() - 1;
    const std::uint64_t subtype = binary.has_subtype() ? Digits(binary.subtype()) : 4;
    if (!pretty) return 10 + bytes + separators + 12 + subtype + 1;
    const std::uint64_t inner = level + step;
    return 2 + inner + 10 + bytes + 2 * separators + 3 + inner + 11 + subtype + 1 + level + 1;
  }

  bool pretty;
  std::uint64_t step;
};

}  // namespace

std::uint64_t WrittenSize(const Json& value, int indent) { return SizeCounter(indent).Size(value, 0); }

BoundedText WriteBounded(const Json& value, int indent) {
  const std::uint64_t size = WrittenSize(value, indent);
  if (size > MaxTextSize) {
    return {{}, "Error: the JSON text would take up to " + std::to_string(size) + " bytes; the most is " +
                    std::to_string(MaxTextSize)};
  }
  BoundedText result;
  try {
    // Past LibraryMostIndent the library is asked for the compact text: a
    // string that is not valid UTF-8 gets the same error at any indent.
    const int libraryIndent = indent > LibraryMostIndent ? -1 : indent;
    result.text = value.dump(libraryIndent, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::exception& e) {
    result.error = std::string("Error: ") + e.what();
  } catch (const std::bad_alloc&) {
    // Nothing has changed: the value is only read.
    throw OutOfMemoryWriting(size);
  }
  return result;
}

OutOfMemoryWhile OutOfMemoryWriting(std::uint64_t size) {
  return OutOfMemoryWhile("writing a JSON text of %llu bytes", static_cast<unsigned long long>(size));
}

}  // namespace quorvel
