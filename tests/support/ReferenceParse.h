#pragma once
// The JSON library's own parse of a text into the document's type, with the
// document's nesting limit: what the document parser is held to. The
// library's tree builder keeps a repeated name at its first place with its
// last value, as the document does; a text that opens more levels than the
// document allows before the library would stop is refused with the
// document's nesting error.
#include <cstddef>
#include <string>
#include <string_view>

#include "document/json/Json.h"
#include "document/json/Limits.h"

namespace quorvel::reference {

// Follows the library's parse and tells whether it opens more arrays and
// objects at once than the document allows before it accepts or stops.
// A handler by name rather than a json_sax: the library's readers hand a
// number's text over as the document's string type or as a std::string,
// and one template takes both.
class DepthProbe final {
 public:
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  template <class Text>
  bool number_float(Json::number_float_t, const Text&) {
    return true;
  }
  bool string(Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool start_object(std::size_t) { return Open(); }
  bool key(Json::string_t&) { return true; }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  bool tooDeep = false;

 private:
  bool Open() {
    tooDeep = ++depth > MaxNestingDepth;
    return !tooDeep;
  }
  bool Close() {
    --depth;
    return true;
  }
  std::size_t depth = 0;
};

inline Json ReferenceParse(std::string_view text) {
  DepthProbe probe;
  Json::sax_parse(text, &probe, nlohmann::detail::input_format_t::json, true, false);
  if (probe.tooDeep) throw NestingTooDeep();
  return Json::parse(text, nullptr, true, false);
}

}  // namespace quorvel::reference
