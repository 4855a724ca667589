// The measure of a JSON text before it is written matches the library's
// text, and the bounded write refuses what the measure puts past
// MaxTextSize, as well as what the library refuses to write.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/Json.h"
#include "document/json/write/JsonText.h"
#include "document/json/Limits.h"

using namespace quorvel;

namespace {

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

TEST(TextSize, TheBoundedWriteGivesTheTextOrTheReason) {
  const std::string controls(12u << 20, '\x01');
  const std::uint64_t tooLong = 6 * std::uint64_t{controls.size()} + 2;  // "\u0001"... in quotes
  struct Case {
    Json value;
    int indent;
    std::string error;  // "" for the library's text
  };
  const std::vector<Case> cases = {
      {Json::parse(R"({"a":[1,2.5,"x"],"b":{}})"), -1, ""},
      {Json::parse(R"({"a":[1,2.5,"x"],"b":{}})"), 2, ""},
      {Json(std::string(10, '\x01')), -1, ""},
      {Json(controls), -1,
       "Error: the JSON text would take up to " + std::to_string(tooLong) + " bytes; the most is 67108864"},
      {Json::array({"ok", "bad \xff byte"}), -1,
       "Error: [json.exception.type_error.316] invalid UTF-8 byte at index 4: 0xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const BoundedText written = WriteBounded(c.value, c.indent);
    EXPECT_EQ(written.error, c.error);
    EXPECT_EQ(written.text, c.error.empty() ? std::string(c.value.dump(c.indent)) : "");
  }
}

}  // namespace
