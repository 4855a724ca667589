#include "fuzz/GeneratedValues.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace quorvel;

namespace quorvel::fuzzing {

namespace {

template <typename T, std::size_t N>
constexpr std::size_t Count(const T (&)[N]) { return N; }

const char* const Tokens[] = {"a", "b", "0", "1", "2", "-", "", "k~1x", "~0", "01", "x y", "\xc3\xa9", "k"};
// Array indices at and past the limits: one under the growth a walk may
// make, 2^32 - 1, 2^32, 2^64 - 1, 2^64, and a negative one.
const char* const BigIndices[] = {"1048575", "1048576", "4294967295", "4294967296", "18446744073709551615",
                                   "18446744073709551616", "-1"};
const char* const BrokenPaths[] = {"a", "a/b", "/~2", "/a/~", "/01", "/-/-", "~1"};
const char* const JsonTexts[] = {
    "{}", "[]", "null", "0", "\"s\"",
    "{\"a\":{\"b\":[1,2.5,\"s\",true,null]},\"0\":[],\"k\":{}}",
    "[[],{},0,[1,[2,[3]]]]",
    "{\"a\":1,\"a\":2,\"b\":{\"a\":[{\"a\":{}}]}}",
    "{\"b\":true,\"k\":false,\"a\":\"\",\"1\":-0}",
    "[1e308,-1e-308,18446744073709551615,-9223372036854775808]",
    "{\"a\":", "[1,]", "{} x", "/* c */ {}",
};
// Nesting depths around the document's limit (512) and far past it.
const unsigned Depths[] = {100, 300, 511, 512, 513, 2000};
const float Floats[] = {0.0f, -0.0f, 1.0f, 2.5f, -3.0f, 1e10f, 3e9f, 1e15f, -1e15f, -2147483648.0f,
                         2147483648.0f, 9.2233715e18f, 1.8446744e19f, std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
// Small numbers (and indents), indents at and past the JSON library's
// reach (1024) and far past it, the int extremes.
const int Integers[] = {0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 100, 255, 256, 257, 1000, 1024, 1025, 65536,
                         std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};

std::string Repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

std::string GeneratedValues::Path() {
  switch (source.Pick(16)) {
    case 0: return BrokenPaths[source.Pick(Count(BrokenPaths))];
    case 1: return LongPath();
    default: break;
  }
  std::string path;
  for (unsigned n = source.Pick(4); n > 0; --n) {
    path += '/';
    path += source.Pick(8) == 0 ? BigIndices[source.Pick(Count(BigIndices))] : Tokens[source.Pick(Count(Tokens))];
  }
  return path;
}

// Hundreds of steps of one token (a name, a big index, "-"), sometimes
// after a short prefix: deep creating walks and long walks through arrays.
std::string GeneratedValues::LongPath() {
  const unsigned steps = 64 * (1 + source.Pick(16));  // 64 .. 1024
  const std::string token = source.Pick(2) == 0 ? BigIndices[source.Pick(Count(BigIndices))]
                                                : Tokens[source.Pick(Count(Tokens))];
  std::string prefix;
  if (source.Pick(2) == 0) prefix = std::string("/") + Tokens[source.Pick(Count(Tokens))];
  return prefix + Repeat("/" + token, steps);
}

std::string GeneratedValues::Key() { return Tokens[source.Pick(Count(Tokens))]; }

// Arrays or single-member objects nested around and past the depth limit,
// sometimes left unclosed.
std::string GeneratedValues::DeepJson() {
  const std::size_t depth = Depths[source.Pick(Count(Depths))];
  const bool objects = source.Pick(2) == 0;
  const std::string open = objects ? "{\"a\":" : "[";
  const std::string close = source.Pick(8) == 0 ? "" : objects ? "}" : "]";
  return Repeat(open, depth) + "0" + Repeat(close, depth);
}

std::string GeneratedValues::JsonText() {
  switch (source.Pick(8)) {
    case 0: case 1: return source.Text(48);
    case 2: return DeepJson();
    default: return JsonTexts[source.Pick(Count(JsonTexts))];
  }
}

headless::Arg GeneratedValues::Text() {
  switch (source.Pick(32)) {
    case 0: return headless::NullText{};  // the interface allows a null text
    case 1: case 2: case 3: return JsonText();
    case 4: case 5: return source.Text(24);
    default: return source.Pick(2) == 0 ? Path() : Key();
  }
}

int GeneratedValues::Integer() {
  if (source.Pick(8) == 0) return source.Raw<int>();
  return Integers[source.Pick(Count(Integers))];
}

float GeneratedValues::Float() {
  if (source.Pick(8) == 0) return source.Raw<float>();
  return Floats[source.Pick(Count(Floats))];
}

headless::Arg GeneratedValues::Next(headless::ParamKind kind) {
  switch (kind) {
    case headless::ParamKind::Text: return Text();
    case headless::ParamKind::Integer: return Integer();
    case headless::ParamKind::Float: return Float();
  }
  return 0;
}

}  // namespace quorvel::fuzzing
