/*
 * Turns fuzz bytes into parameter values, drawing each choice from the shared ByteSource, so the
 * order of reads decides what later ones give. Values come from fixed edge-case tables or, on a
 * smaller share of picks, from raw input. Text results are stored in texts, which keeps the
 * returned pointers valid.
 */
#include "fuzz/GeneratedReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace fuzzing {

namespace {

template <typename T, std::size_t N>
constexpr std::size_t Count(const T (&)[N]) { return N; }

const char* const kTokens[] = {"a", "b", "0", "1", "2", "-", "", "k~1x", "~0", "01", "x y", "\xc3\xa9", "k"};
const char* const kBrokenPaths[] = {"a", "a/b", "/~2", "/a/~", "/01", "/-/-", "~1"};
// The last four are not strict JSON: cut short, trailing comma, trailing text, a comment.
const char* const kJsonTexts[] = {
    "{}", "[]", "null", "0", "\"s\"",
    "{\"a\":{\"b\":[1,2.5,\"s\",true,null]},\"0\":[],\"k\":{}}",
    "[[],{},0,[1,[2,[3]]]]",
    "{\"a\":1,\"a\":2,\"b\":{\"a\":[{\"a\":{}}]}}",
    "{\"b\":true,\"k\":false,\"a\":\"\",\"1\":-0}",
    "[1e308,-1e-308,18446744073709551615,-9223372036854775808]",
    "{\"a\":", "[1,]", "{} x", "/* c */ {}",
};
// -2147483648 is the lowest 32-bit int; 2147483648 is one past the highest.
const float kFloats[] = {0.0f, -0.0f, 1.0f, 2.5f, -3.0f, 1e10f, 3e9f, -2147483648.0f, 2147483648.0f,
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
const int kIntegers[] = {0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 100, std::numeric_limits<int>::max(),
                         std::numeric_limits<int>::min()};

}  // namespace

std::string GeneratedReader::Path() {
  if (source.Pick(16) == 0) return kBrokenPaths[source.Pick(Count(kBrokenPaths))];
  std::string path;
  // Zero to three steps: none leaves the empty path, and picking "a" then "k~1x" gives "/a/k~1x",
  // where ~1 escapes a slash inside the name.
  for (unsigned n = source.Pick(4); n > 0; --n) {
    path += '/';
    path += kTokens[source.Pick(Count(kTokens))];
  }
  return path;
}

std::string GeneratedReader::Key() { return kTokens[source.Pick(Count(kTokens))]; }

std::string GeneratedReader::JsonText() {
  if (source.Pick(4) == 0) return source.Text(48);
  return kJsonTexts[source.Pick(Count(kJsonTexts))];
}

const char* GeneratedReader::ReadTextParam(int) {
  std::string text;
  if (jsonNext) {
    jsonNext = false;
    text = JsonText();
  } else {
    // Of the 32 picks, 1 gives null, 3 JSON, 2 raw text and 26 a path or key.
    switch (source.Pick(32)) {
      case 0: return nullptr;  // the interface allows a null text
      case 1: case 2: case 3: text = JsonText(); break;
      case 4: case 5: text = source.Text(24); break;
      default: text = source.Pick(2) == 0 ? Path() : Key(); break;
    }
  }
  // Growing a deque at its end leaves existing elements in place, so pointers returned earlier
  // stay valid; a vector could move short strings along with their inline characters.
  texts.push_back(std::move(text));
  return texts.back().c_str();
}

int GeneratedReader::ReadIntegerParam(int, std::uint16_t) {
  if (source.Pick(8) == 0) return source.Raw<int>();
  return kIntegers[source.Pick(Count(kIntegers))];
}

float GeneratedReader::ReadFloatParam(int) {
  if (source.Pick(8) == 0) return source.Raw<float>();
  return kFloats[source.Pick(Count(kFloats))];
}

}  // namespace fuzzing
