#pragma once
// Reads a SIMD parser's tree (simdjson's DOM) into the document's values,
// for the fast reading of ParseDocument (FastParse.cpp). Included only
// where the build has simdjson (QUORVEL_FAST_PARSE).
#include <cstddef>
#include <cstdint>
#include <tuple>

#include <simdjson.h>

#include "document/json/Json.h"
#include "document/json/Limits.h"
#include "document/json/ReleaseTree.h"
#include "document/json/RepeatedNames.h"

namespace quorvel {

// Reads the parser's tree into the document's values, depth first, each
// value made once in its final place: arrays and objects get room for the
// parser's count of elements or members before the first is read, strings
// and names are copied once from the parser's unescaped text. Members keep
// the place of their first occurrence and the value of their last, as the
// library's parser gives them. Opening more than MaxNestingDepth levels
// throws NestingTooDeep.
class TreeReader {
 public:
  // Gives `slot` the value of `element`, which sits at `depth` (1 for the
  // root's own arrays and objects).
  void Read(simdjson::dom::element element, Json& slot, std::size_t depth) {
    using Kind = simdjson::dom::element_type;
    switch (element.type()) {
      case Kind::ARRAY:
        ReadArray(element.get_array().value_unsafe(), slot, depth);
        return;
      case Kind::OBJECT:
        ReadObject(element.get_object().value_unsafe(), slot, depth);
        return;
      case Kind::INT64: {
        // The library reads every number without a minus sign as unsigned.
        const std::int64_t v = element.get_int64().value_unsafe();
        if (v >= 0) {
          slot = static_cast<Json::number_unsigned_t>(v);
        } else {
          slot = static_cast<Json::number_integer_t>(v);
        }
        return;
      }
      case Kind::UINT64:
        slot = static_cast<Json::number_unsigned_t>(element.get_uint64().value_unsafe());
        return;
      case Kind::DOUBLE:
        slot = static_cast<Json::number_float_t>(element.get_double().value_unsafe());
        return;
      case Kind::STRING:
        slot = element.get_string().value_unsafe();
        return;
      case Kind::BOOL:
        slot = element.get_bool().value_unsafe();
        return;
      case Kind::NULL_VALUE:
        slot = nullptr;
        return;
    }
  }

 private:
  static void Open(std::size_t depth) {
    if (depth > MaxNestingDepth) throw NestingTooDeep();
  }

  void ReadArray(simdjson::dom::array items, Json& slot, std::size_t depth) {
    Open(depth);
    slot = Json::value_t::array;
    Json::array_t& elements = slot.get_ref<Json::array_t&>();
    elements.reserve(items.size());
    for (const simdjson::dom::element item : items) Read(item, elements.emplace_back(), depth + 1);
  }

  void ReadObject(simdjson::dom::object fields, Json& slot, std::size_t depth) {
    Open(depth);
    slot = Json::value_t::object;
    Json::object_t& members = slot.get_ref<Json::object_t&>();
    // Repeated names make the object smaller than the count, never larger.
    members.reserve(fields.size());
    RepeatedNames names;
    for (const simdjson::dom::key_value_pair field : fields) {
      const std::int64_t found = names.Find(members, field.key);
      if (found >= 0) {
        // A repeated name: its earlier value is freed without allocating.
        Json& earlier = members[static_cast<std::size_t>(found)].second;
        ReleaseTree(earlier);
        Read(field.value, earlier, depth + 1);
        continue;
      }
      Json& value = members.emplace_back(std::piecewise_construct, std::forward_as_tuple(field.key),
                                         std::forward_as_tuple()).second;
      Read(field.value, value, depth + 1);
    }
  }
};

}  // namespace quorvel
