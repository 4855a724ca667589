#pragma once
// A value's text with every number's kind spelled out ("i-0", "u0", "f1.5"):
// a plain dump shows a signed 0 and an unsigned 0 alike. Used where two
// readings of the same text must be compared to the letter.
#include <functional>
#include <string>

#include "document/json/Json.h"

namespace quorvel::typed_dump {

// A dump as a std::string: the document's own dump is a JsonString.
inline std::string Dump(const Json& value) { return std::string(value.dump()); }

inline std::string TypedDump(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      std::string out = "{";
      for (const auto& [name, member] : value.items()) out += Dump(Json(name)) + ":" + TypedDump(member) + ",";
      return out + "}";
    }
    case Json::value_t::array: {
      std::string out = "[";
      for (const Json& element : value) out += TypedDump(element) + ",";
      return out + "]";
    }
    case Json::value_t::number_integer:
      return "i" + Dump(value);
    case Json::value_t::number_unsigned:
      return "u" + Dump(value);
    case Json::value_t::number_float:
      return "f" + Dump(value);
    default:
      return Dump(value);
  }
}

// "ok " and the typed dump of what `parse` gives, or "error " with the
// library's exception ID and text.
inline std::string TypedOutcome(const std::function<Json()>& parse) {
  try {
    return "ok " + TypedDump(parse());
  } catch (const Json::exception& e) {
    return "error " + std::to_string(e.id) + " " + e.what();
  }
}

}  // namespace quorvel::typed_dump
