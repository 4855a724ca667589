// Number arithmetic of AddToNumber (34, 10) and SubtractFromNumber (35, 11).
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/document/ActionCase.h"

using namespace quorvel;

namespace quorvel::actions_test {
namespace {

struct Sum {
  std::string start;  // the member n
  int id;
  float amount;
  std::string after;  // the member n afterwards
};

void RunSums(const std::vector<Sum>& sums) {
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const Sum& s = sums[i];
    SCOPED_TRACE(testing::Message() << "row " << i << ": " << s.start << (s.id == 34 ? " + " : " - ") << s.amount);
    HeadlessObject obj;
    Prepare(obj, R"({"n":)" + s.start + "}", "");
    obj.Action(s.id, {"", "n", s.amount});
    EXPECT_EQ(std::string(obj.ext.document.dump()), R"({"n":)" + s.after + "}");
    EXPECT_TRUE(obj.raised.empty());
  }
}

TEST(NumberActions, IntegralAndFractionalAmounts) {
  RunSums({
      {"5", 34, 2.0f, "7"},
      {"5", 34, 0.5f, "5.5"},
      {"5", 35, 2.0f, "3"},
      {"5", 35, 0.5f, "4.5"},
      {"2.5", 34, 1.0f, "3"},     // the fraction of the current value is dropped
      {"2.5", 34, 0.5f, "3"},     // 3.0 is integral: stored as an integer
      {"-2.5", 34, 1.0f, "-1"},   // truncated toward zero
      {"null", 34, 2.0f, "2"},
      {"null", 35, 0.5f, "-0.5"},
      {"16777217", 34, 0.0f, "16777216"},  // read as a single-precision float
      {"1.5", 35, 1.5f, "0"},
      {"-0.0", 34, 0.0f, "0"},
  });
}

// Within 32 bits the sums are the 32-bit ones; beyond, the exact 64-bit
// result, saturating at the 64-bit limits.
TEST(NumberActions, SumsBeyondThirtyTwoBits) {
  const float inf = std::numeric_limits<float>::infinity();
  RunSums({
      {"2147483647", 34, 1.0f, "2147483649"},  // the current value reads as 2^31
      {"-2147483648", 35, 1.0f, "-2147483649"},
      {"0", 34, 3.0e9f, "3000000000"},
      {"0", 35, 3.0e9f, "-3000000000"},
      {"4000000000", 35, 1.0e9f, "3000000000"},
      {"9.2e18", 34, 9.2e18f, "9223372036854775807"},
      {"-9.2e18", 35, 9.2e18f, "-9223372036854775808"},
      {"1e30", 34, 1.0f, "9223372036854775807"},
      {"-1e30", 35, 1.0f, "-9223372036854775808"},
      {"1e300", 35, 1.0f, "9223372036854775806"},
      {"1", 34, inf, "9223372036854775807"},
      {"0", 35, inf, "-9223372036854775807"},
      {"0", 34, -inf, "-9223372036854775808"},
  });
}

// An integral float past 32 bits is inserted as the exact 64-bit integer;
// from 2^63 on (and for the infinities) it stays floating-point.
TEST(NumberActions, InsertedIntegralFloatsBeyondThirtyTwoBits) {
  const struct {
    float number;
    const char* stored;  // as expression 34 shows it
    bool integer;
  } rows[] = {
      {3.0e9f, "3000000000", true},
      {-3.0e9f, "-3000000000", true},
      {4294967296.0f, "4294967296", true},
      {1.0e15f, "999999986991104", true},  // the float nearest 1e15
      {9223371487098961920.0f, "9223371487098961920", true},   // the largest float below 2^63
      {9223372036854775808.0f, "9.223372036854776e+18", false},  // 2^63
      {9223373136366403584.0f, "9.223373136366404e+18", false},  // the next float up
      {std::numeric_limits<float>::infinity(), "null", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    HeadlessObject obj;
    obj.Action(28, {"", "n", row.number});
    obj.Action(4, {"h", row.number});
    EXPECT_EQ(obj.Dump(), std::string(R"({"n":)") + row.stored + R"(,"h":)" + row.stored + "}");
    EXPECT_EQ(obj.ext.document["n"].is_number_integer(), row.integer);
    EXPECT_TRUE(obj.raised.empty());
  }
}

// A NaN stored by SetNumber reads as 0 for the integral sums.
TEST(NumberActions, StoredNaNCountsAsZero) {
  HeadlessObject obj;
  Prepare(obj, R"({"n":0})", "");
  obj.Action(33, {"", "n", std::nanf("")});
  ASSERT_TRUE(std::isnan(obj.ext.document["n"].get<double>()));
  obj.Action(34, {"", "n", 4.0f});
  EXPECT_EQ(std::string(obj.ext.document.dump()), R"({"n":4})");
  obj.Action(33, {"", "n", std::nanf("")});
  obj.Action(35, {"", "n", 0.5f});
  EXPECT_TRUE(std::isnan(obj.ext.document["n"].get<double>()));
  EXPECT_TRUE(obj.raised.empty());
}

TEST(NumberActions, CurrentPathForms) {
  HeadlessObject obj;
  Prepare(obj, R"({"o":{"a":1,"n":10,"z":3}})", "/o");
  obj.Action(10, {"n", 5.0f});
  obj.Action(11, {"n", 0.25f});
  EXPECT_EQ(std::string(obj.ext.document.dump()), R"({"o":{"a":1,"n":14.75,"z":3}})");
  obj.Action(11, {"a", 1.0f});
  EXPECT_EQ(std::string(obj.ext.document.dump()), R"({"o":{"a":0,"n":14.75,"z":3}})");
}

}  // namespace
}  // namespace quorvel::actions_test
