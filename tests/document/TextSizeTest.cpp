// JSON texts handed to the host are measured before they are written
// (tests/document/json/WrittenSizeTest.cpp checks the measure): a text past
// MaxTextSize is refused with its size named, the empty text and the
// document unchanged.
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/Limits.h"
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
