#include "document/json/read/TreeFromText.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fast_float/fast_float.h>

#include "document/json/Limits.h"
#include "document/json/storage/BlockPool.h"
#include "document/json/storage/ReleaseTree.h"
#include "document/json/read/RepeatedNames.h"
#include "platform/Utf8Lead.h"

namespace quorvel {

namespace {

using Member = Json::object_t::value_type;

// What a byte inside a string's quotes asks of the reader.
enum class InString : std::uint8_t { Plain, Quote, Escape, Control, Lead, Invalid };

struct InStringTable {
  InString of[256];
  constexpr InStringTable() : of() {
    for (int c = 0; c < 256; ++c) {
      if (c < 0x20) {
        of[c] = InString::Control;
      } else if (c == '"') {
        of[c] = InString::Quote;
      } else if (c == '\\') {
        of[c] = InString::Escape;
      } else if (c < 0x80) {
        of[c] = InString::Plain;
      } else if (c >= 0xC2 && c <= 0xF4) {
        of[c] = InString::Lead;
      } else {
        of[c] = InString::Invalid;  // a continuation byte, or a lead no character has
      }
    }
  }
};
constexpr InStringTable inString;

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    const char bytes[] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    out.append(bytes, 2);
  } else if (cp < 0x10000) {
    const char bytes[] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (cp & 0x3F))};
    out.append(bytes, 3);
  } else {
    const char bytes[] = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                          static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    out.append(bytes, 4);
  }
}

// The double nearest to a number's text (JSON's grammar, already checked),
// rounded to even between two, the same on every platform: fast_float
// reads it without the locale and without the platform's conversions. A
// number past the largest double comes back infinite, not as an error.
fast_float::from_chars_result TextToDouble(const char* first, const char* last, double& value) {
#if FLT_EVAL_METHOD != 0 && FLT_EVAL_METHOD != 1
  // Where doubles are computed in x87's 64-bit registers, fast_float's
  // shortcut for a mantissa of up to 53 bits times 10^0..10^22 (one
  // multiplication of two exact doubles) rounds the product twice, to 64
  // bits and then to 53: one unit in the last place off about once in 4,000
  // such numbers. Those numbers take its exact integer product instead,
  // the step it takes for every number outside the shortcut (exact for
  // these powers of ten, whose powers of five fit in 64 bits). These are
  // fast_float's own internals: the version is pinned (cmake/Dependencies.cmake).
  using Double = fast_float::binary_format<double>;
  const fast_float::parsed_number_string number =
      fast_float::parse_number_string(first, last, fast_float::parse_options());
  if (number.valid && !number.too_many_digits && number.exponent >= Double::min_exponent_fast_path() &&
      number.exponent <= Double::max_exponent_fast_path() && number.mantissa <= Double::max_mantissa_fast_path()) {
    const fast_float::adjusted_mantissa product = fast_float::compute_float<Double>(number.exponent, number.mantissa);
    // Always decided for these exponents; an undecided one (a negative
    // power of two) would take the general path below.
    if (product.power2 >= 0) {
      fast_float::to_float(number.negative, product, value);
      return {number.lastmatch, std::errc()};
    }
  }
#endif
  return fast_float::from_chars(first, last, value);
}

// Arrays and objects still open, innermost last: their elements and
// members so far, moved into storage of the exact size when they close.
// Whatever they hold when the reading ends early is freed from the leaves
// up, without allocating.
struct OpenValues {
  OpenValues() = default;
  OpenValues(const OpenValues&) = delete;
  OpenValues& operator=(const OpenValues&) = delete;
  ~OpenValues() {
    for (Json& element : elements) ReleaseTree(element);
    for (Member& member : members) ReleaseTree(member.second);
  }

  std::vector<Json> elements;
  std::vector<Member> members;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : p(text.data()), end(text.data() + text.size()) {}

  bool ReadDocument(Json& out) {
    SkipByteOrderMark();
    SkipSpace();
    if (!ReadValue(out, 1)) return false;
    SkipSpace();
    // The library's lexer ends the input at a NUL byte, whatever follows.
    return p == end || *p == '\0';
  }

 private:
  // UTF-8's byte order mark, which the library takes before the value
  // (and only there); a text that starts with a part of one is an error.
  void SkipByteOrderMark() {
    constexpr char mark[] = "\xEF\xBB\xBF";
    if (end - p >= 3 && std::memcmp(p, mark, 3) == 0) p += 3;
  }

  // Steps over white space. A compact text has none, or a byte of it: one
  // test. An indented one is mostly runs of spaces after a line break:
  // those are stepped over eight bytes at a time.
  void SkipSpace() {
    while (p != end && IsSpace(*p)) {
      ++p;
      while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t notSpaces = word ^ (std::uint64_t{0x0101010101010101u} * ' ');
        if (notSpaces != 0) {
          p += FirstByteSet(notSpaces);
          break;
        }
        p += 8;
      }
    }
  }

  static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

  // The place, in memory order, of the first nonzero byte of a word read
  // from memory (which has one).
  static std::size_t FirstByteSet(std::uint64_t word) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return static_cast<std::size_t>(__builtin_clzll(word)) / 8;
#else
    return static_cast<std::size_t>(__builtin_ctzll(word)) / 8;
#endif
  }

  // Reads the value at p into `slot`; `depth` is the level an array or
  // object here opens (1 for the root's).
  bool ReadValue(Json& slot, std::size_t depth) {
    if (p == end) return false;
    switch (*p) {
      case '{':
        ++p;
        return ReadObject(slot, depth);
      case '[':
        ++p;
        return ReadArray(slot, depth);
      case '"': {
        ++p;
        std::string_view text;
        if (!ReadString(text)) return false;
        slot = text;
        return true;
      }
      case 't':
        return ReadWord("true", 4) && (slot = true, true);
      case 'f':
        return ReadWord("false", 5) && (slot = false, true);
      case 'n':
        return ReadWord("null", 4);
      default:
        return ReadNumber(slot);
    }
  }

  bool ReadWord(const char* word, std::size_t size) {
    if (static_cast<std::size_t>(end - p) < size || std::memcmp(p, word, size) != 0) return false;
    p += size;
    return true;
  }

  // What follows in an array or object: another element or member, its
  // end, or something the reader does not take.
  enum class Next { Item, Closed, Refused };

  // After the opening bracket: the first item, or at once the `closer`.
  Next Opened(char closer) {
    SkipSpace();
    if (p == end || *p != closer) return Next::Item;
    ++p;
    return Next::Closed;
  }

  // After an item: a comma and the next item, or the `closer`.
  Next AfterItem(char closer) {
    SkipSpace();
    if (p == end) return Next::Refused;
    if (*p == ',') {
      ++p;
      SkipSpace();
      return Next::Item;
    }
    if (*p != closer) return Next::Refused;
    ++p;
    return Next::Closed;
  }

  bool ReadArray(Json& slot, std::size_t depth) {
    if (depth > MaxNestingDepth) return false;  // the library's parser reports it
    const std::size_t first = open.elements.size();
    for (Next next = Opened(']'); next != Next::Closed;) {
      if (next == Next::Refused) return false;
      OwnedTree element;
      if (!ReadValue(element.value, depth + 1)) return false;
      open.elements.push_back(std::move(element.value));
      next = AfterItem(']');
    }
    slot = Json::value_t::array;
    Json::array_t& elements = slot.get_ref<Json::array_t&>();
    elements.reserve(open.elements.size() - first);
    for (std::size_t i = first; i < open.elements.size(); ++i) elements.push_back(std::move(open.elements[i]));
    open.elements.resize(first);
    return true;
  }

  bool ReadObject(Json& slot, std::size_t depth) {
    if (depth > MaxNestingDepth) return false;
    const std::size_t first = open.members.size();
    for (Next next = Opened('}'); next != Next::Closed;) {
      if (next == Next::Refused || p == end || *p != '"') return false;
      ++p;
      std::string_view nameText;
      if (!ReadString(nameText)) return false;
      JsonString name(nameText);
      SkipSpace();
      if (p == end || *p != ':') return false;
      ++p;
      SkipSpace();
      OwnedTree value;
      if (!ReadValue(value.value, depth + 1)) return false;
      open.members.emplace_back(std::move(name), std::move(value.value));
      next = AfterItem('}');
    }
    slot = Json::value_t::object;
    Json::object_t& members = slot.get_ref<Json::object_t&>();
    members.reserve(open.members.size() - first);
    // Members keep the place of their first occurrence and the value of
    // their last, as the library's parser gives them.
    RepeatedNames names;
    for (std::size_t i = first; i < open.members.size(); ++i) {
      Member& member = open.members[i];
      const std::int64_t found = names.Find(members, member.first);
      if (found >= 0) {
        ReplaceTree(members[static_cast<std::size_t>(found)].second, std::move(member.second));
      } else {
        members.emplace_back(std::move(member));
      }
    }
    open.members.resize(first);
    return true;
  }

  // Reads a string's characters after its opening quote, and the closing
  // quote: well-formed UTF-8, no control characters, the escapes of JSON.
  // `text` is its characters: the input's own where it has no escape, else
  // those of `unescaped`, valid until the next string is read. Either way
  // the document's string is then made at its size, in one copy.
  bool ReadString(std::string_view& text) {
    const char* run = p;  // characters not yet copied to `unescaped`
    bool escaped = false;
    for (;;) {
      SkipPlainWords();
      while (p != end && inString.of[static_cast<unsigned char>(*p)] == InString::Plain) ++p;
      if (p == end) return false;
      switch (inString.of[static_cast<unsigned char>(*p)]) {
        case InString::Quote:
          if (escaped) {
            unescaped.append(run, p);
            text = unescaped;
          } else {
            text = std::string_view(run, static_cast<std::size_t>(p - run));
          }
          ++p;
          return true;
        case InString::Escape:
          if (!escaped) unescaped.clear();
          escaped = true;
          unescaped.append(run, p);
          ++p;
          if (!ReadEscape(unescaped)) return false;
          run = p;
          break;
        case InString::Lead:
          if (!SkipCharacter()) return false;
          break;
        default:
          return false;
      }
    }
  }

  // Steps over eight bytes at a time while none of them is a quote, a
  // backslash, a control character or past ASCII.
  void SkipPlainWords() {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      const std::uint64_t quotes = word ^ (ones * '"');
      const std::uint64_t backslashes = word ^ (ones * '\\');
      // A byte is flagged where it is zero in `quotes` or `backslashes`,
      // below 0x20 in `word`, or has its high bit set.
      const std::uint64_t flagged =
          ((quotes - ones) & ~quotes) | ((backslashes - ones) & ~backslashes) | (word - ones * 0x20) | word;
      if ((flagged & highs) != 0) return;
      p += 8;
    }
  }

  // Steps over one multi-byte UTF-8 character at p, or returns false where
  // it is not well formed (overlong, a surrogate, past U+10FFFF, cut short).
  bool SkipCharacter() {
    const Utf8Lead& lead = Utf8Leads[static_cast<unsigned char>(*p)];
    const std::size_t size = lead.length;
    if (static_cast<std::size_t>(end - p) < size) return false;
    const auto second = static_cast<unsigned char>(p[1]);
    if (second < lead.low || second > lead.high) return false;
    for (std::size_t i = 2; i < size; ++i) {
      if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return false;
    }
    p += size;
    return true;
  }

  bool ReadEscape(std::string& out) {
    if (p == end) return false;
    const char c = *p++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += c;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    std::uint32_t cp = 0;
    if (!ReadHex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      std::uint32_t low = 0;
      if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
      p += 2;
      if (!ReadHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, cp);
    return true;
  }

  bool ReadHex4(std::uint32_t& cp) {
    if (end - p < 4) return false;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexValue(static_cast<unsigned char>(p[i]));
      if (digit < 0) return false;
      cp = (cp << 4) | static_cast<std::uint32_t>(digit);
    }
    p += 4;
    return true;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // A number as the library reads it: without a fraction or an exponent,
  // an unsigned integer if it fits (a signed one with a minus sign), any
  // other as a double; a double that overflows is the library's error. The
  // integral digits are added up as they are stepped over.
  bool ReadNumber(Json& slot) {
    const char* const start = p;
    const bool negative = *p == '-';
    if (negative) ++p;
    if (p == end || !IsDigit(*p)) return false;
    const char* const integralStart = p;
    std::uint64_t magnitude = 0;  // of the integral digits, exact where FitsInteger
    if (*p == '0') {
      ++p;
    } else {
      magnitude = ReadDigits();
    }
    const char* const integralEnd = p;
    bool isFloat = false;
    if (p != end && *p == '.') {
      isFloat = true;
      ++p;
      if (p == end || !IsDigit(*p)) return false;
      SkipDigits();
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
      isFloat = true;
      ++p;
      if (p != end && (*p == '+' || *p == '-')) ++p;
      if (p == end || !IsDigit(*p)) return false;
      SkipDigits();
    }
    if (isFloat || !FitsInteger(integralStart, integralEnd, negative)) return ReadDouble(start, p, slot);
    StoreInteger(slot, magnitude, negative);
    return true;
  }

  void SkipDigits() {
    while (p != end && IsDigit(*p)) ++p;
  }

  // Steps over digits, eight at a time where it can, and returns their
  // value modulo 2^64: exact for every integer FitsInteger takes.
  std::uint64_t ReadDigits() {
    std::uint64_t value = 0;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
      word = __builtin_bswap64(word);
#endif
      if (!AllDigits(word)) break;
      value = value * 100000000 + ValueOfEightDigits(word);
      p += 8;
    }
    for (; p != end && IsDigit(*p); ++p) value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    return value;
  }

  // Whether all eight bytes of a word (the first in its lowest byte) are
  // ASCII digits.
  static bool AllDigits(std::uint64_t word) {
    constexpr std::uint64_t highNibbles = 0xF0F0F0F0F0F0F0F0u;
    return ((word & highNibbles) | (((word + 0x0606060606060606u) & highNibbles) >> 4)) == 0x3333333333333333u;
  }

  // The value of eight ASCII digits, the first in the word's lowest byte.
  static std::uint64_t ValueOfEightDigits(std::uint64_t word) {
    constexpr std::uint64_t mask = 0x000000FF000000FFu;
    constexpr std::uint64_t high = 0x000F424000000064u;  // 100 + (1000000 << 32)
    constexpr std::uint64_t low = 0x0000271000000001u;   // 1 + (10000 << 32)
    word -= 0x3030303030303030u;
    word = word * 10 + (word >> 8);  // pairs of digits in every other byte
    return (((word & mask) * high) + (((word >> 16) & mask) * low)) >> 32;
  }

  // Whether the integral digits in [first, last) make an integer the
  // library keeps as one: up to 2^64 - 1, or down to -2^63 with a minus
  // sign; any other it reads as a double. JSON has no leading zeros, so the
  // count of digits decides but for the largest count that can fit.
  static bool FitsInteger(const char* first, const char* last, bool negative) {
    constexpr std::string_view largest = "18446744073709551615";  // 2^64 - 1
    constexpr std::string_view smallest = "9223372036854775808";  // 2^63, after the minus sign
    const std::string_view digits(first, static_cast<std::size_t>(last - first));
    const std::string_view bound = negative ? smallest : largest;
    return digits.size() < bound.size() || (digits.size() == bound.size() && digits <= bound);
  }

  // The integer of `magnitude` (and the sign), which FitsInteger took, as
  // the library keeps it.
  static void StoreInteger(Json& slot, std::uint64_t magnitude, bool negative) {
    constexpr std::uint64_t smallest = std::uint64_t{1} << 63;  // the magnitude of INT64_MIN
    if (!negative) {
      slot = static_cast<Json::number_unsigned_t>(magnitude);
    } else {
      slot = magnitude == smallest ? INT64_MIN : -static_cast<Json::number_integer_t>(magnitude);
    }
  }

  // The double of the number's text, or false past the largest double,
  // which the library's parser reports as its error. A number too small
  // for a double reads as the nearest one (a subnormal, or zero with the
  // text's sign), as the library reads it.
  static bool ReadDouble(const char* first, const char* last, Json& slot) {
    double value = 0;
    const fast_float::from_chars_result read = TextToDouble(first, last, value);
    if (read.ec != std::errc() || read.ptr != last || !std::isfinite(value)) return false;
    slot = static_cast<Json::number_float_t>(value);
    return true;
  }

  const char* p;
  const char* const end;
  OpenValues open;
  std::string unescaped;  // the characters of the last string read with an escape
};

}  // namespace

bool TryReadTree(std::string_view text, Json& out) {
  const block_pool::Batch batch;  // one lock for every block of the tree
  return Reader(text).ReadDocument(out);
}

}  // namespace quorvel
