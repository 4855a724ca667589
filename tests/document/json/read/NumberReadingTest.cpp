// The text reader's numbers against the library's own parse, bit for bit
// and kind for kind: the corners where a conversion of decimal text to a
// double usually goes wrong, the products that x87's extended precision
// rounds twice, and a seeded run of many thousands of generated numbers
// across the whole range of a double. These run on every build, the
// emulated 32-bit ones included, where the floating point differs most.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/read/DocumentParser.h"
#include "document/json/storage/ReleaseTree.h"
#include "document/json/read/TreeFromText.h"

using namespace quorvel;

namespace {

std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double DoubleOf(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Every number in `value` with its kind, a double as its bit pattern: a
// dump alone would not tell a misread in the 17th digit of some printers,
// nor the sign of a zero everywhere.
std::string NumberBits(const Json& value) {
  switch (value.type()) {
    case Json::value_t::array: {
      std::string out = "[";
      for (const Json& element : value) out += NumberBits(element) + ",";
      return out + "]";
    }
    case Json::value_t::number_float: {
      char hex[24];
      std::snprintf(hex, sizeof hex, "f%016llx", static_cast<unsigned long long>(BitsOf(value.get<double>())));
      return hex;
    }
    case Json::value_t::number_integer:
      return "i" + std::string(value.dump());
    case Json::value_t::number_unsigned:
      return "u" + std::string(value.dump());
    default:
      return std::string(value.dump());
  }
}

std::string ByLibrary(const std::string& text) {
  try {
    return "ok " + NumberBits(Json::parse(text));
  } catch (const Json::exception& e) {
    return std::string("error ") + e.what();
  }
}

std::string ByDocumentParser(const std::string& text) {
  try {
    return "ok " + NumberBits(ParseDocument(text));
  } catch (const Json::exception& e) {
    return std::string("error ") + e.what();
  }
}

// "declined" where the reader leaves the text to the library's parser.
std::string ByReader(const std::string& text) {
  OwnedTree read;
  if (!TryReadTree(text, read.value)) return "declined";
  return "ok " + NumberBits(read.value);
}

// The reader reads `text` as the library does, or declines what the
// library refuses (a double out of range), whose error the document
// parser then reports in the library's words.
void ExpectReadAsByTheLibrary(const std::string& text) {
  SCOPED_TRACE(text.size() > 80 ? text.substr(0, 40) + "..." + text.substr(text.size() - 40) : text);
  const std::string library = ByLibrary(text);
  if (library.compare(0, 3, "ok ") == 0) {
    EXPECT_EQ(ByReader(text), library);
  } else {
    EXPECT_EQ(ByReader(text), "declined");
    EXPECT_EQ(ByDocumentParser(text), library);
  }
}

// m · 2^e written exactly in decimal: digits · 10^exponent.
struct Decimal {
  std::string digits;
  int exponent;
};

Decimal ExactDecimal(std::uint64_t m, int e) {
  constexpr std::uint32_t base = 1000000000;
  std::vector<std::uint32_t> limbs;  // base 10^9, the lowest first
  for (std::uint64_t rest = m; rest != 0; rest /= base) limbs.push_back(static_cast<std::uint32_t>(rest % base));
  const auto multiply = [&](std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = limb * factor + carry;
      limb = static_cast<std::uint32_t>(product % base);
      carry = product / base;
    }
    for (; carry != 0; carry /= base) limbs.push_back(static_cast<std::uint32_t>(carry % base));
  };
  // m · 2^e for e >= 0; m · 5^-e · 10^e below, in steps of 13 factors.
  const std::uint64_t factor = e >= 0 ? 2 : 5;
  for (int left = std::abs(e); left > 0; left -= 13) {
    std::uint64_t step = 1;
    for (int i = 0; i < std::min(left, 13); ++i) step *= factor;
    multiply(step);
  }
  std::string digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    char limb[16];
    std::snprintf(limb, sizeof limb, "%09u", static_cast<unsigned>(limbs[i]));
    digits += limb;
  }
  return {digits, e >= 0 ? 0 : e};
}

std::string Text(const Decimal& d) { return d.digits + "e" + std::to_string(d.exponent); }

// The exact midpoint between a positive finite double and the next one up
// (2^1024 past the largest), and the texts one unit of a further digit
// above and below it.
struct Midpoint {
  Decimal exact, above, below;
};

Midpoint MidpointAbove(double value) {
  const std::uint64_t bits = BitsOf(value);
  const std::uint64_t biased = bits >> 52;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int e = biased == 0 ? -1074 : static_cast<int>(biased) - 1075;
  const Decimal exact = ExactDecimal(2 * m + 1, e - 1);
  std::string below = exact.digits;
  std::size_t i = below.size();
  while (below[--i] == '0') below[i] = '9';
  --below[i];
  below.erase(0, std::min(below.find_first_not_of('0'), below.size() - 1));
  return {exact, {exact.digits + "1", exact.exponent - 1}, {below + "9", exact.exponent - 1}};
}

std::string Zeros(std::size_t n) { return std::string(n, '0'); }

// Where conversions of decimal text usually go wrong; each row is read by
// the text reader and by the library, and must agree to the bit (or be
// declined where the library refuses it).
TEST(NumberReading, CornersReadAsTheLibraryReadsThem) {
  const Midpoint aboveOne = MidpointAbove(1.0);
  const Midpoint aboveTwoTo53 = MidpointAbove(9007199254740992.0);
  const Midpoint pastSmallest = MidpointAbove(0.0);
  const Midpoint pastLargestSubnormal = MidpointAbove(DoubleOf(0x000fffffffffffff));
  const Midpoint pastLargest = MidpointAbove(DoubleOf(0x7fefffffffffffff));
  const std::vector<std::string> cases = {
      // halfway between two doubles: to even, and just either side of it
      "1.00000000000000011102230246251565404236316680908203125", Text(aboveOne.above), Text(aboveOne.below),
      Text(aboveOne.exact), "9007199254740993.0", "9007199254740993e0", "9007199254740995e0", "-9007199254740995.0",
      "9007199254740993.00000000000000000000000000000001", Text(aboveTwoTo53.exact), Text(aboveTwoTo53.below),
      "[0.5,2.5e-1,1.5e0,4503599627370496.5,4503599627370497.5,1e23,8.5e-323]",
      // 17 significant digits and more
      "0.30000000000000004", "0.1000000000000000055511151231257827", "3.141592653589793238462643383279502884197",
      "123456789012345678901234567890e-10", "8.98846567431158e307", "179769313486231570000000000000000000000e269",
      "2.2250738585072011e-308", "2.2250738585072012e-308", "2.2250738585072014e-308",
      "2.22507385850720113605740979670913197593481954635164564e-308",
      // subnormals, the smallest one and half of it
      "4.9406564584124654e-324", "5e-324", "-5e-324", "1e-323", "1.5e-323", "2.2250738585072009e-308",
      "2.4703282292062327e-324", "2.4703282292062328e-324", Text(pastSmallest.exact), Text(pastSmallest.above),
      Text(pastSmallest.below), Text(pastLargestSubnormal.exact), Text(pastLargestSubnormal.above),
      // the largest finite double, and the first texts past it
      "1.7976931348623157e308", "-1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
      Text(pastLargest.below), Text(pastLargest.exact), "-" + Text(pastLargest.exact), "1e309", "1e400", "-1e400",
      "[1,1e400]", "1e+99999999999999999999",
      // long mantissas with exponents far beyond ±400, in range
      "0." + Zeros(399) + "1e+400", "1" + Zeros(400) + "e-400", "0." + Zeros(420) + "17976931348623157e+729",
      "123" + Zeros(500) + "e-450", "0." + Zeros(350) + "25e+30", "1" + Zeros(340) + ".5e-680", "1e-400",
      "1e-99999999999999999999", "0e99999999999999999999", "0.0e+400", "1e0000000000000000000000001",
      "1" + std::string(1200, '1') + "e-1500",
      // zero and its negative forms
      "-0.0", "-0e5", "-0E-5", "-0.0e-400", "-0e400", "-1e-400", "-0.000000000000e+999999", "[-0.0,0.0,-0e0,0e0]",
      // without a fraction or an exponent: integers while they fit
      "-0", "9007199254740993", "18446744073709551615", "18446744073709551616", "-9223372036854775809",
      "-9223372036854775808", "9999999999999999999", "-9999999999999999999", "10000000000000000000",
      "99999999999999999999", "-10000000000000000000", "100000000000000000000",
      // digits read eight at a time: runs of 8 and 16, one more, one fewer, cut by the text's end or a byte
      "12345678", "-87654321", "123456789", "1234567", "1234567890123456", "12345678901234567",
      "[99999999,100000000,10000000]", "[12345678 ]", "12345678.5", "1234567812345678e0", "90000000e-8",
  };
  for (const std::string& text : cases) ExpectReadAsByTheLibrary(text);
}

// Mantissas of at most 53 bits times 10^5..10^22: a double times an exact
// power of ten, which x87's 64-bit registers round once to 64 bits and
// again to 53 (one unit in the last place off, about once in 4,000 of
// them). Both readings must give the correctly rounded double.
TEST(NumberReading, ProductsRoundedTwiceInExtendedPrecisionAreExact) {
  const struct {
    const char* text;
    std::uint64_t bits;
  } cases[] = {
      {"737512863308866e9", 0x44e38594e0b89975},   {"1469040014796550e11", 0x455e61087829d329},
      {"645741305312808e22", 0x47936e9c2d36e99b},  {"5232217772920615e12", 0x45b0e7fd35d0de29},
      {"31483296766009.25e23", 0x4782f2c5196c4d07},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char expected[24];
    std::snprintf(expected, sizeof expected, "ok [f%016llx,]", static_cast<unsigned long long>(c.bits));
    const std::string text = std::string("[") + c.text + "]";
    EXPECT_EQ(ByLibrary(text), expected);
    EXPECT_EQ(ByReader(text), expected);
  }
}

// A seeded generator whose numbers are the same on every platform (the
// engine's output is fixed by the standard; no distribution is used).
class Numbers {
 public:
  std::uint64_t Below(std::uint64_t n) { return engine() % n; }
  int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1))); }

  // digits · 10^exponent, in one of JSON's spellings of it: the decimal
  // point anywhere among the digits (or none), e or E, a + or not.
  std::string Spelled(const std::string& digits, int exponent) {
    std::string text = Below(4) == 0 ? "-" : "";
    const auto point = static_cast<std::size_t>(Below(digits.size() + 1));
    if (point == digits.size()) {
      text += digits;
    } else {
      text += (point == 0 ? "0" : digits.substr(0, point)) + "." + digits.substr(point);
      exponent += static_cast<int>(digits.size() - point);
    }
    text += Below(2) ? "e" : "E";
    if (exponent >= 0 && Below(2)) text += "+";
    return text + std::to_string(exponent);
  }

  std::string Digits(std::size_t count) {
    std::string digits(1, static_cast<char>('1' + Below(9)));
    while (digits.size() < count) digits += static_cast<char>('0' + Below(10));
    return digits;
  }

  std::mt19937_64 engine{0x5eed0f1e7};
};

// The texts of one run: what x87 rounds twice (mantissas up to 2^53 times
// 10^0..22), mantissas of up to 20 digits at any exponent, long digit
// strings, and the midpoints between doubles anywhere in the range with
// the texts just either side of them.
std::vector<std::string> GeneratedNumbers() {
  Numbers random;
  std::vector<std::string> texts;
  for (int i = 0; i < 40000; ++i) {
    const std::uint64_t mantissa = random.Below((std::uint64_t{1} << 53) + 1);
    texts.push_back(random.Spelled(std::to_string(mantissa), random.Between(0, 22)));
  }
  for (int i = 0; i < 30000; ++i) {
    const std::string digits = std::to_string(random.engine() >> random.Below(64));
    texts.push_back(random.Spelled(digits, random.Between(-345, 308 - static_cast<int>(digits.size()))));
  }
  for (int i = 0; i < 3000; ++i) {
    const std::size_t count = i % 100 == 0 ? 800 : static_cast<std::size_t>(random.Between(20, 60));
    texts.push_back(random.Spelled(random.Digits(count), random.Between(-345 - static_cast<int>(count), 308 - static_cast<int>(count))));
  }
  for (int i = 0; i < 2000; ++i) {
    // any positive finite double below the largest
    const double value = DoubleOf(random.Below(0x7fefffffffffffff));
    const Midpoint midpoint = MidpointAbove(value);
    for (const Decimal* d : {&midpoint.exact, &midpoint.above, &midpoint.below}) {
      texts.push_back(random.Spelled(d->digits, d->exponent));
    }
  }
  return texts;
}

// Every generated number is read in an array of a few thousand at a time,
// by the reader and by the library, and compared number by number.
TEST(NumberReading, GeneratedNumbersReadAsTheLibraryReadsThem) {
  const std::vector<std::string> texts = GeneratedNumbers();
  constexpr std::size_t batch = 4000;
  int misread = 0;
  for (std::size_t first = 0; first < texts.size(); first += batch) {
    const std::size_t last = std::min(first + batch, texts.size());
    std::string text = "[";
    for (std::size_t i = first; i < last; ++i) text += texts[i] + (i + 1 < last ? "," : "]");
    const Json library = Json::parse(text);
    OwnedTree read;
    ASSERT_TRUE(TryReadTree(text, read.value)) << "a batch from number " << first;
    ASSERT_EQ(read.value.size(), library.size());
    for (std::size_t i = first; i < last; ++i) {
      const std::string expected = NumberBits(library[i - first]);
      const std::string got = NumberBits(read.value[i - first]);
      if (got != expected && ++misread <= 20) {
        ADD_FAILURE() << texts[i] << ": the reader gives " << got << ", the library " << expected;
      }
    }
  }
  EXPECT_EQ(misread, 0) << "of " << texts.size() << " numbers";
}

}  // namespace
