// JSON texts handed to the host are measured before they are written: the
// measure matches the library's text, and a text past MaxTextSize is
// refused with its size named, the empty text and the document unchanged.
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "document/JsonText.h"
#include "document/json/Limits.h"
#include "tests/limits/HostileTexts.h"
#include "tests/support/HeadlessObject.h"

namespace {

using Json = Extension::Json;
using testing_support::HeadlessObject;

std::string TooLong(std::uint64_t size) {
  return "Error: the JSON text would take up to " + std::to_string(size) + " bytes; the most is 67108864";
}

TEST(TextSize, TheMeasureIsTheLengthOfTheLibrarysText) {
  Json binary = Json::binary({0, 7, 255});
  Json binaryWithSubtype = Json::binary({10}, 42);
  const std::vector<Json> values = {
      Json::parse("{}"),
      Json::parse("[]"),
      Json::parse("null"),
      Json::parse(R"({"a":1,"b":[true,false,null],"c":{"d":[],"e":{}},"":[[[-9223372036854775808]]]})"),
      Json::parse(R"([18446744073709551615,0,-1,9,10,99,100,-10])"),
      Json::parse(R"({"q\"b\\s/":"\b\t\n\f\r\u0000\u001f\u007f x","emoji":"é😀","ctl\u0001":"\u0002"})"),
      Json::parse(R"([[[[[{"deep":[1,[2,[3]]]}]]]]])"),
      Json::object({{"bin", binary}, {"sub", binaryWithSubtype}, {"empty", Json::binary({})}}),
      // Long strings are looked at eight bytes at a time: escapes in every
      // position of a word, next to multi-byte characters, and in the tail.
      Json::array({"abcdefgh\"ijklmnop\x01rstuvwx\xc3\xa9yz012345\\", "\x1f\x7f\xc2\x80\xdf\xbf !#\n\r\x0b",
                   std::string(64, '\\'), std::string(17, '\0'), "\xe2\x82\xac\xf0\x9f\x98\x80ok\t"}),
  };
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (const int indent : {-1, 0, 1, 4, 256}) {
      SCOPED_TRACE("value " + std::to_string(i) + ", indent " + std::to_string(indent));
      EXPECT_EQ(WrittenSize(values[i], indent), values[i].dump(indent, ' ', false).size());
    }
  }
}

// A double's text is not worked out: it counts as its longest form.
TEST(TextSize, ADoubleCountsAsItsLongestText) {
  const Json values = Json::parse(R"([0.5,-1.7976931348623157e+308,2.2250738585072014e-308,1e100])");
  EXPECT_EQ(Json(-1.7976931348623157e+308).dump().size(), 24u);
  EXPECT_EQ(WrittenSize(values, -1), 2u + 4 * 24 + 3);
  EXPECT_GE(WrittenSize(values, -1), values.dump().size());
  EXPECT_EQ(WrittenSize(Json(std::nan("")), -1), 4u);  // written as null
}

// An 82 KB document 512 levels deep, 80 numbers on each level: at indent
// 256 its text would be 2.7 GB. It is refused from the measure alone.
TEST(TextSize, APrettyPrintBombIsRefusedWithItsSize) {
  constexpr std::uint64_t levels = hostile::BombLevels, numbers = hostile::BombNumbers, indent = 256;
  const std::string text = hostile::PrettyPrintBomb();
  // Each level's array: "[\n", 81 entries each on a line indented one step
  // more, 80 of them "0" and ",\n", then "\n", its own indentation and "]".
  std::uint64_t size = 2;  // the innermost []
  for (std::uint64_t level = 0; level + 1 < levels; ++level) {
    size += 2 + (numbers + 1) * indent * (level + 1) + numbers * 3 + 1 + indent * level + 1;
  }
  ASSERT_GT(size, 2'600'000'000u);

  HeadlessObject object;
  object.Parse(text);
  ASSERT_EQ(object.ext.lastError, "");
  object.ClearRaised();
  EXPECT_EQ(object.Dump(static_cast<int>(indent)), "");
  EXPECT_EQ(object.ext.lastError, TooLong(size));
  EXPECT_EQ(object.RaisedIds(), std::vector<int>{0});
  EXPECT_EQ(object.Dump(), Json::parse(text).dump());  // unchanged, and the compact text is fine
}

// The member texts are bounded like the document's: 12 MiB of control
// characters are written six bytes each.
TEST(TextSize, MemberTextsAreBoundedLikeTheDocument) {
  const std::string controls(12u << 20, '\x01');
  const std::uint64_t written = 6 * std::uint64_t{controls.size()} + 2;  // "\u0001"... in quotes
  struct Case {
    int expression;
    std::vector<testing_support::Arg> args;
    std::uint64_t size;
  };
  const std::vector<Case> cases = {
      {15, {"", "o"}, written + 6},           // GetObject: {"s":...}
      {16, {"", "a"}, written + 2},           // GetArray: [...]
      {34, {-1}, 2 * written + 19},           // GetDocument: {"o":{"s":...},"a":[...]}
  };
  HeadlessObject object;
  object.Action(29, {"/o", "s", controls});  // InsertString
  object.Action(27, {"", "a"});              // InsertArray
  object.Action(29, {"/a", "unused", controls});
  ASSERT_EQ(object.ext.lastError, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    object.ClearRaised();
    EXPECT_EQ(std::get<std::string>(object.Expression(c.expression, c.args)), "");
    EXPECT_EQ(object.ext.lastError, TooLong(c.size));
    EXPECT_EQ(object.RaisedIds(), std::vector<int>{0});
  }
}

}  // namespace
