// Value edits of numbers: 9-11 at the current path, 33-35 with a path.
//
// Adding or subtracting an integral amount works on whole numbers: the
// current value (read as a single-precision float, null as 0) and the amount
// are truncated toward zero and combined as integers, so 2.5 + 1 gives 3.
// The arithmetic is done in 64 bits, which gives the plain 32-bit result
// whenever operands and result fit in 32 bits; beyond that the exact 64-bit
// result is stored. Operands beyond the 64-bit range and results that
// overflow it saturate at the 64-bit limits; a NaN current value counts as 0.
// A fractional amount is combined in single precision and stored by the
// number rule (integral results as integers, others as doubles). NaN is not
// a whole number: a NaN amount takes this path, and the NaN it gives is
// stored as a floating-point NaN, as SetNumber stores one.
#include <cmath>
#include <cstdint>
#include <limits>

#include "document/Extension.h"
#include "document/Int64Bound.h"
#include "document/ValueEdit.h"

namespace quorvel {

namespace {

constexpr ValueRule SetNumberRule{MemberTest::Number, nullptr};
constexpr ValueRule AddRule{MemberTest::Number, "Error add value"};
constexpr ValueRule SubtractRule{MemberTest::Number, "Error Subtract value"};

using Int64Limits = std::numeric_limits<std::int64_t>;

std::int64_t TruncateSaturating(float f) {
  if (std::isnan(f)) return 0;
  if (f >= Int64Bound) return Int64Limits::max();
  if (f < -Int64Bound) return Int64Limits::min();
  return static_cast<std::int64_t>(f);
}

std::int64_t AddSaturating(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? Int64Limits::max() : Int64Limits::min();
}

std::int64_t SubtractSaturating(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? Int64Limits::max() : Int64Limits::min();
}

enum class Sign { Plus, Minus };

Extension::Json Combine(float current, float amount, Sign sign) {
  if (amount == std::floor(amount)) {
    const std::int64_t a = TruncateSaturating(current);
    const std::int64_t b = TruncateSaturating(amount);
    return Extension::Json(sign == Sign::Plus ? AddSaturating(a, b) : SubtractSaturating(a, b));
  }
  const float result = sign == Sign::Plus ? current + amount : current - amount;
  return Extension::NumberFromFloat(result);
}

void Arithmetic(Extension& ext, const char* path, const char* key, float amount, Sign sign,
                const ValueRule& rule) {
  // The current value as GetNumber reads it: a number as a float, null as 0.
  EditMember(ext, path, key, rule, [&](const Extension::Json& member) {
    const float current = member.is_number() ? member.get<float>() : 0.0f;
    return Combine(current, amount, sign);
  });
}

}  // namespace

void Extension::SetNumber(const char* path, const char* key, float number) {
  EditMember(*this, path, key, SetNumberRule, [number](const Json&) { return NumberFromFloat(number); });
}

void Extension::AddToNumber(const char* path, const char* key, float amount) {
  Arithmetic(*this, path, key, amount, Sign::Plus, AddRule);
}

void Extension::SubtractFromNumber(const char* path, const char* key, float amount) {
  Arithmetic(*this, path, key, amount, Sign::Minus, SubtractRule);
}

void Extension::SetNumberHere(const char* key, float number) { SetNumber(CurrentPathString().c_str(), key, number); }
void Extension::AddToNumberHere(const char* key, float amount) {
  AddToNumber(CurrentPathString().c_str(), key, amount);
}
void Extension::SubtractFromNumberHere(const char* key, float amount) {
  SubtractFromNumber(CurrentPathString().c_str(), key, amount);
}

}  // namespace quorvel
