#pragma once
// Reading a pointer text token by token, in place: the one tokenizer of the
// walks that run before, or instead of, the library's own (MemberPath.h,
// WalkGuard.h). The library splits a text into a list of tokens before it
// looks at any of them; these readers never build a list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

// The reference tokens of a pointer text, front to back. The empty text has
// none; any other has one per "/", the first starting after the text's first
// character, so the text is expected to start with "/" (CheckPointerText).
class PathTokens {
 public:
  explicit PathTokens(std::string_view path) : path(path) {}

  bool Done() const { return pos > path.size(); }

  // The next token as written, escapes and all: a view into the text.
  // Tokens are short: a plain loop finds the end sooner than a call would.
  std::string_view NextRaw() {
    std::size_t end = pos;
    while (end < path.size() && path[end] != '/') ++end;
    const std::string_view token(path.data() + pos, end - pos);
    pos = end + 1;
    return token;
  }

  // The next token unescaped: "~1" is "/", "~0" is "~".
  std::string Next();

 private:
  std::string_view path;
  std::size_t pos = 1;
};

// How the library reads a token met on an array, with 64-bit indices on
// every word size: "-" appends; "0" or digits without a leading zero below
// 2^64 - 1 name an index; anything else the library refuses (parse errors
// 106 and 109, out-of-range errors 404 and 410).
struct ArrayToken {
  enum class Kind { Append, Index, Refused };
  Kind kind;
  std::uint64_t index;  // for Index
};
ArrayToken ReadArrayToken(const std::string& token);

// Whether every character of `token` is a digit (true for the empty token).
bool AllDigits(const std::string& token);

}  // namespace quorvel
