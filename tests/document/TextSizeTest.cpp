// JSON texts handed to the host are measured before they are written
// (tests/document/json/write/WrittenSizeTest.cpp checks the measure): a text past
// MaxTextSize is refused with its size named, the empty text and the
// document unchanged.
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/Limits.h"
#include "document/json/storage/NestingDepth.h"
#include "tests/support/HeapBytes.h"
#include "tests/support/HostileTexts.h"
#include "host/headless/HeadlessObject.h"

using namespace quorvel;

namespace {

using Json = Extension::Json;
using headless::HeadlessObject;

std::string TooLong(std::uint64_t size) {
  return "Error: the JSON text would take up to " + std::to_string(size) + " bytes; the most is 67108864";
}

// An 82 KB document 512 levels deep, 80 numbers on each level: at indent
// 256 its text would be 2.7 GB, at the largest indent some 2^54 bytes. It
// is refused from the measure alone, without a byte of it written.
TEST(TextSize, APrettyPrintBombIsRefusedWithItsSize) {
  const std::string text = hostile::PrettyPrintBomb();
  HeadlessObject object;
  object.Parse(text);
  ASSERT_EQ(object.ext.lastError, "");
  ASSERT_GT(hostile::PrettyPrintBombSize(256), 2'600'000'000u);
  for (const int indent : {256, 1 << 30, INT_MAX}) {
    SCOPED_TRACE(indent);
    object.ClearRaised();
    const long peakBefore = heap::PeakResidentKiB();
    EXPECT_EQ(object.Dump(indent), "");
    EXPECT_LT(heap::PeakResidentKiB() - peakBefore, 64 * 1024) << "KiB of peak resident memory added";
    EXPECT_EQ(object.ext.lastError, TooLong(hostile::PrettyPrintBombSize(static_cast<std::uint64_t>(indent))));
    EXPECT_EQ(object.RaisedIds(), std::vector<int>{0});
  }
  EXPECT_EQ(object.Dump(), std::string(Json::parse(text).dump()));  // unchanged, and the compact text is fine
}

// 2^24 + 1 nulls 512 levels deep at the largest indent: each null's line is
// 2^40 bytes, so the lines together pass 2^64. The measure stops at the
// largest 64-bit count rather than wrapping round to a length that could
// pass for a short one.
TEST(TextSize, AMeasurePastSixtyFourBitsStopsAtTheLargestCount) {
  HeadlessObject object;
  Json value = Json::array();
  value.get_ref<Json::array_t&>().resize((std::size_t{1} << 24) + 1);
  for (std::size_t level = 1; level < MaxNestingDepth; ++level) {
    Json outer = Json::array();
    outer.get_ref<Json::array_t&>().push_back(std::move(value));
    value = std::move(outer);
  }
  object.ext.document = std::move(value);
  ASSERT_EQ(NestingDepth(object.ext.document), MaxNestingDepth);
  EXPECT_EQ(object.Dump(INT_MAX), "");
  EXPECT_EQ(object.ext.lastError, TooLong(std::numeric_limits<std::uint64_t>::max()));
  EXPECT_EQ(object.RaisedIds(), std::vector<int>{0});
}

// The member texts are bounded like the document's: 12 MiB of control
// characters are written six bytes each.
TEST(TextSize, MemberTextsAreBoundedLikeTheDocument) {
  const std::string controls(12u << 20, '\x01');
  const std::uint64_t written = 6 * std::uint64_t{controls.size()} + 2;  // "\u0001"... in quotes
  struct Case {
    int expression;
    std::vector<headless::Arg> args;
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
