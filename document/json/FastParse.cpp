#include "document/json/FastParse.h"

#include <cstring>
#include <string_view>

#include "document/json/Limits.h"

// QUORVEL_FAST_PARSE comes from the build (cmake/Dependencies.cmake): on
// where simdjson has SIMD kernels for the processor.
#ifndef QUORVEL_FAST_PARSE
#define QUORVEL_FAST_PARSE 0
#endif
#if QUORVEL_FAST_PARSE
#include <simdjson.h>

#include "document/json/DomTreeReader.h"
#endif

namespace quorvel {

namespace {

#if QUORVEL_FAST_PARSE

bool IsHex(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// The corners the fast parser reads differently from the library, found by
// a scan that may also stop at look-alikes inside strings (those texts just
// take the library's parser):
// - "-0" as a whole number: the library keeps it a signed integer, which
//   the fast parser's tree cannot tell from an unsigned 0;
// - a \u escape of a high surrogate not followed by a \u escape of a low
//   one: the library refuses it, the fast parser may read a character.
bool HasCornerCase(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '-', end - p))) != nullptr; ++p) {
    if (end - p >= 2 && p[1] == '0' && (end - p == 2 || !std::strchr(".eE0123456789", p[2]) || p[2] == '\0')) {
      return true;
    }
  }
  for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\\', end - p))) != nullptr; ++p) {
    if (end - p < 6 || p[1] != 'u' || !IsHex(p[2], "dD") || !IsHex(p[3], "89abAB")) continue;
    if (end - p < 12 || p[6] != '\\' || p[7] != 'u' || !IsHex(p[8], "dD") || !IsHex(p[9], "cdefCDEF")) return true;
  }
  return false;
}

// simdjson picks its kernel for the processor on first use, and allocates
// as it does so inside a function that cannot pass a failure on: picked
// when the library loads, rather than in a parse that may be short of
// memory.
[[maybe_unused]] const bool kernelPicked = !simdjson::get_active_implementation()->name().empty();

#endif

}  // namespace

bool FastParseAvailable() { return QUORVEL_FAST_PARSE != 0; }

bool TryFastParse(std::string_view text, Json& out) {
#if QUORVEL_FAST_PARSE
  if (HasCornerCase(text)) return false;
  // The parsed values (numbers and unescaped strings) are the document's
  // own; the padded copy of the text and the parser's index of it are
  // released before the walk, so they never add to the tree's peak.
  simdjson::dom::document values;
  simdjson::dom::element root;
  {
    const simdjson::padded_string padded(text);
    simdjson::dom::parser parser;
    if (parser.parse_into_document(values, padded.data(), padded.size(), false).get(root) != simdjson::SUCCESS) {
      return false;
    }
  }
  try {
    TreeReader().Read(root, out, 1);
  } catch (const NestingTooDeep&) {
    return false;  // the library's parser reports it where it stops
  }
  return true;
#else
  (void)text;
  (void)out;
  return false;
#endif
}

}  // namespace quorvel
