/*
 * Checks how type names in a descriptor become numeric codes, for general parameters, expression
 * parameters and expression return types. Names match whatever their letter case, Float alone sets
 * the caller's float flag, and an unknown name gives zero and a message box. Boxes collect in a
 * record shared by the process, so the test that compares them empties it first.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/catalog/ParamCodes.h"
#include "tests/frame/Boxes.h"

using namespace quorvel;

namespace {

using frame_test::Box;
using frame_test::TakeBoxes;

// The return type cases reuse this struct and leave isFloat unread, since that lookup has no flag.
struct NameCase {
  std::string name;
  std::int16_t code;
  bool isFloat;
};

TEST(ParamCodes, ParamsFromName) {
  // The number after "Custom" is added to 1000 and kept to 16 signed bits. No number counts as 0,
  // a sign or leading space is taken, and letters after the digits are ignored. Custom31768 gives
  // 32768, which wraps to -32768; in the longest case 65535 stands for -1, so the code is 999.
  const std::vector<NameCase> cases = {
      {"Text", 45, false},         {"string", 45, false},     {"FILENAME", 40, false},   {"File", 40, false},
      {"Float", 22, true},         {"fLoAt", 22, true},       {"Integer", 22, false},    {"Unsigned Integer", 22, false},
      {"Object", 1, false},        {"Time", 2, false},        {"Position", 8, false},    {"Create", 9, false},
      {"SysCreate", 20, false},    {"Animation", 10, false},  {"Nop", 11, false},        {"Player", 12, false},
      {"Every", 13, false},        {"Key", 14, false},        {"Speed", 15, false},      {"JoyDirection", 17, false},
      {"Shoot", 18, false},        {"Zone", 19, false},       {"Comparison", 23, false}, {"StringComparison", 46, false},
      {"Colour", 24, false},       {"Color", 24, false},      {"Frame", 26, false},      {"SampleLoop", 27, false},
      {"MusicLoop", 28, false},    {"NewDirection", 29, false}, {"TextNumber", 30, false}, {"Click", 31, false},
      {"Program", 33, false},      {"Custom7", 1007, false},  {"custom", 1000, false},   {"CUSTOM12abc", 1012, false},
      {"Custom -5", 995, false},   {"Custom+31767", 32767, false}, {"Custom31768", -32768, false},
      {"Custom99999999999999999999", 999, false},  // 10^20 - 1 is 65535 modulo 2^16
  };
  ASSERT_EQ(cases.size(), 40u);
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh flag for each case, as the lookup would leave an earlier true in place.
    bool isFloat = false;
    EXPECT_EQ(ParamsFromName(c.name.c_str(), isFloat), c.code);
    EXPECT_EQ(isFloat, c.isFloat);
  }
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST(ParamCodes, FlagIsOnlyEverSet) {
  // Callers must clear the flag themselves before each parameter, or one Float would mark those
  // after it.
  bool isFloat = true;
  EXPECT_EQ(ParamsFromName("Text", isFloat), 45);
  EXPECT_TRUE(isFloat);
  EXPECT_EQ(ExpParamsFromName("Integer", isFloat), 1);
  EXPECT_TRUE(isFloat);
}

TEST(ParamCodes, UnmatchedNamesAreReportedAndGiveZero) {
  headless::ClearRecords();
  bool isFloat = false;
  EXPECT_EQ(ParamsFromName("Texts", isFloat), 0);
  // The Custom form belongs to general parameters only; here it is an unknown name.
  EXPECT_EQ(ExpParamsFromName("Custom1", isFloat), 0);
  EXPECT_EQ(ExpReturnTypeFromName("Double"), ReturnType::Integer);
  EXPECT_FALSE(isFloat);
  const std::vector<Box> expected = {
      {"Vantrel Params error - Quorvel", "Error reading parameter type \"Texts\", couldn't match it to a Params value."},
      {"Vantrel ExpParams error - Quorvel",
       "Error reading expression parameter type \"Custom1\", couldn't match it to a ExpParams value."},
      {"Vantrel ExpReturnType error - Quorvel",
       "Error reading expression return type \"Double\", couldn't match it to a ExpReturnType value."},
  };
  EXPECT_EQ(TakeBoxes(), expected);
}

TEST(ParamCodes, ExpressionCodes) {
  // Float and the integer names share code 1, so the flag is the only difference between them.
  const std::vector<NameCase> params = {
      {"Text", 3, false}, {"STRING", 3, false}, {"Float", 1, true}, {"integer", 1, false}, {"Unsigned Integer", 1, false}};
  for (const NameCase& c : params) {
    SCOPED_TRACE(c.name);
    bool isFloat = false;
    EXPECT_EQ(ExpParamsFromName(c.name.c_str(), isFloat), c.code);
    EXPECT_EQ(isFloat, c.isFloat);
  }
  const std::vector<NameCase> returns = {{"Integer", 0, false}, {"integer", 0, false}, {"Float", 2, false},
                                         {"Text", 1, false},    {"String", 1, false},  {"Short", 0, false},
                                         {"Unsigned Integer", 0, false}};
  for (const NameCase& c : returns) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(ExpReturnTypeFromName(c.name.c_str())), c.code);  // the host's numbers
  }
  // Leaves an empty record for whichever test runs next in this process.
  headless::ClearRecords();
}

}  // namespace
