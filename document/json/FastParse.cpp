#include "document/json/FastParse.h"

#include <cstring>
#include <string_view>

#include "document/json/TreeBuilder.h"

// QUORVEL_FAST_PARSE comes from the build (cmake/Dependencies.cmake): on
// where simdjson has SIMD kernels for the processor.
#ifndef QUORVEL_FAST_PARSE
#define QUORVEL_FAST_PARSE 0
#endif
#if QUORVEL_FAST_PARSE
#include <simdjson.h>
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

void Walk(simdjson::dom::element element, TreeBuilder& builder) {
  using Kind = simdjson::dom::element_type;
  switch (element.type()) {
    case Kind::ARRAY: {
      const simdjson::dom::array elements = element.get_array().value_unsafe();
      builder.Open(Json::value_t::array, elements.size());
      for (simdjson::dom::element child : elements) Walk(child, builder);
      builder.Close();
      return;
    }
    case Kind::OBJECT: {
      // Repeated names make the object smaller than its count, never larger.
      const simdjson::dom::object members = element.get_object().value_unsafe();
      builder.Open(Json::value_t::object, members.size());
      for (simdjson::dom::key_value_pair field : members) {
        std::string name(field.key);
        builder.Key(name);
        Walk(field.value, builder);
      }
      builder.Close();
      return;
    }
    case Kind::INT64: {
      // The library reads every number without a minus sign as unsigned.
      const std::int64_t v = element.get_int64().value_unsafe();
      if (v >= 0) {
        builder.Value(static_cast<Json::number_unsigned_t>(v));
      } else {
        builder.Value(static_cast<Json::number_integer_t>(v));
      }
      return;
    }
    case Kind::UINT64:
      builder.Value(static_cast<Json::number_unsigned_t>(element.get_uint64().value_unsafe()));
      return;
    case Kind::DOUBLE:
      builder.Value(static_cast<Json::number_float_t>(element.get_double().value_unsafe()));
      return;
    case Kind::STRING:
      builder.Value(Json::string_t(element.get_string().value_unsafe()));
      return;
    case Kind::BOOL:
      builder.Value(element.get_bool().value_unsafe());
      return;
    case Kind::NULL_VALUE:
      builder.Value(nullptr);
      return;
  }
}

#endif

}  // namespace

bool FastParseAvailable() { return QUORVEL_FAST_PARSE != 0; }

bool TryFastParse(const std::string& text, Json& out) {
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
    TreeBuilder builder(out);
    Walk(root, builder);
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
