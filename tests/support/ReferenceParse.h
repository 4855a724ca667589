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
class DepthProbe final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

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
