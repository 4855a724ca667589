// The IDs with a fixed answer, and that every ID answers through its link.
#include <gtest/gtest.h>

#include "host/headless/Headless.h"
#include "tests/document/QueryCase.h"

using namespace quorvel;

namespace quorvel::queries {
namespace {

using namespace std::string_literals;

// Arguments in the kinds each ID's parameter list names: T text, I integer.
std::vector<Arg> ArgsFor(const std::string& kinds) {
  // One argument per letter, in order, so "TTI" gives {"abc", "abc", 5} and an empty string gives
  // no arguments. Any other letter adds nothing.
  std::vector<Arg> args;
  for (char kind : kinds) {
    if (kind == 'T') args.emplace_back("abc"s);  // a malformed path where a path is read
    if (kind == 'I') args.emplace_back(5);
  }
  return args;
}

TEST(FixedIds, AlwaysTrueConditionsReadAndChangeNothing) {
  const std::vector<std::pair<int, std::string>> ids = {
      {0, ""},    {7, "T"},   {8, "T"},   {9, "T"},   {10, "T"},  {11, "T"},  {12, "T"},
      {16, "T"},  {17, "T"},  {18, "T"},  {19, "T"},  {20, "T"},  {35, "TT"}, {36, "TT"},
      {37, "TT"}, {38, "TT"}, {39, "TT"}, {40, "TT"}, {44, "TT"}, {45, "TT"}, {46, "TT"},
      {47, "TT"}, {48, "TT"}, {57, ""},   {59, ""},   {60, ""},   {61, ""},   {62, ""},
      {63, ""},   {64, ""},   {65, ""},   {66, ""},
  };
  ASSERT_EQ(ids.size(), 32u);
  for (const auto& [id, kinds] : ids) {
    SCOPED_TRACE(id);
    HeadlessObject object;
    // The inputs are chosen so that using them leaves a trace. Member a holds 5, so a walk of the
    // current path /a/b would report an unresolved token, and "abc" would be refused as a path. An
    // empty raised list shows that neither was tried.
    Load(object, R"({"a":5})", "/a/b");
    EXPECT_TRUE(object.Condition(id, ArgsFor(kinds)));
    EXPECT_TRUE(object.raised.empty());
    EXPECT_EQ(std::string(object.ext.document.dump()), R"({"a":5})");
    EXPECT_EQ(object.ext.lastError, "");
  }
}

TEST(FixedIds, FixedExpressionsReadAndChangeNothing) {
  const std::vector<std::tuple<int, std::string, Answer>> ids = {
      {1, "", ""s},    {2, "", 0},      {3, "", ""s},    {9, "T", ""s},   {10, "I", ""s},
      {20, "TT", ""s}, {21, "TI", ""s}, {25, "", ""s},   {26, "", 0},     {27, "I", 0},
      {28, "I", 0},    {29, "I", ""s},  {30, "I", ""s},  {31, "I", ""s},  {32, "I", ""s},
      {33, "I", ""s},
  };
  ASSERT_EQ(ids.size(), 16u);
  for (const auto& [id, kinds, expected] : ids) {
    SCOPED_TRACE(id);
    HeadlessObject object;
    Load(object, R"({"a":5})", "/a/b");
    // The expected value does two jobs here: its type tells Ask which kind of result to fetch, and
    // its value is the answer to match.
    EXPECT_EQ(Ask(object, id, ArgsFor(kinds), expected), expected);
    EXPECT_TRUE(object.raised.empty());
    EXPECT_EQ(std::string(object.ext.document.dump()), R"({"a":5})");
  }
}

// Each ID with the parameters the host passes for it reaches a member of
// the right result kind, never the unlinked fallback.
TEST(FixedIds, EveryIdIsLinked) {
  // The position in the list is the ID, so entry 3, "TI", is condition 3 and entry 32, "TTT", is
  // condition 32. A row put in or taken out in the middle shifts each ID after it onto the wrong
  // parameters.
  const std::vector<std::string> conditions = {
      "",   "T",  "T",  "TI", "TT", "T",  "T",  "T",  "T",  "T",  "T",  "T",  "T",  "T",
      "T",  "T",  "T",  "T",  "T",  "T",  "T",  "T",  "T",  "T",  "T",  "T",  "T",  "T",
      "T",  "TT", "TT", "TTI", "TTT", "TT", "TT", "TT", "TT", "TT", "TT", "TT", "TT", "TT",
      "TT", "TT", "TT", "TT", "TT", "TT", "TT", "TT", "TT", "TT", "TT", "TT", "TT", "TT",
      "TT", "",   "TT", "",   "",   "",   "",   "",   "",   "",   "",
  };
  ASSERT_EQ(conditions.size(), 67u);
  // Parameters, then the result kind: T text, I integer, F float.
  const std::vector<std::pair<std::string, char>> expressions = {
      {"", 'T'},  {"", 'T'},   {"", 'I'},   {"", 'T'},   {"T", 'T'},  {"T", 'T'},  {"T", 'F'},
      {"T", 'T'}, {"T", 'I'},  {"T", 'T'},  {"I", 'T'},  {"T", 'I'},  {"T", 'T'},  {"", 'I'},
      {"", 'T'},  {"TT", 'T'}, {"TT", 'T'}, {"TT", 'F'}, {"TT", 'T'}, {"TT", 'I'}, {"TT", 'T'},
      {"TI", 'T'}, {"TT", 'I'}, {"TT", 'T'}, {"T", 'I'},  {"", 'T'},   {"", 'I'},   {"I", 'I'},
      {"I", 'I'}, {"I", 'T'},  {"I", 'T'},  {"I", 'T'},  {"I", 'T'},  {"I", 'T'},  {"I", 'T'},
  };
  ASSERT_EQ(expressions.size(), 35u);

  // The records do not belong to any one object, so boxes left from earlier tests would be counted
  // as failures of this one.
  headless::ClearRecords();
  for (int id = 0; id < static_cast<int>(conditions.size()); ++id) {
    HeadlessObject object;
    // The answer is dropped on purpose: true or false says nothing about the link. A new object
    // for each ID keeps one call's changes away from the next.
    object.Condition(id, ArgsFor(conditions[id]));
  }
  for (int id = 0; id < static_cast<int>(expressions.size()); ++id) {
    SCOPED_TRACE(id);
    HeadlessObject object;
    const auto result = object.Expression(id, ArgsFor(expressions[id].first));
    // The result holds one of three types, so whatever is neither text nor integer is taken as the
    // float.
    const char kind = std::holds_alternative<std::string>(result) ? 'T'
                      : std::holds_alternative<int>(result)       ? 'I'
                                                                  : 'F';
    EXPECT_EQ(kind, expressions[id].second);
  }
  // An unlinked ID shows up as a message box, and each box becomes a failure with its own title
  // and text. For the conditions this is the only check, so it has to come after both loops.
  for (const auto& box : headless::Boxes()) ADD_FAILURE() << box.title << ": " << box.text;
}

}  // namespace
}  // namespace quorvel::queries
