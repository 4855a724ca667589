#pragma once
// Where a float stops converting to a signed 64-bit integer: a float f
// converts exactly when -Int64Bound <= f < Int64Bound (2^63, which a float
// holds exactly; the greatest such integer, 2^63 - 1, it does not).

namespace quorvel {

inline constexpr float Int64Bound = 9223372036854775808.0f;

}  // namespace quorvel
