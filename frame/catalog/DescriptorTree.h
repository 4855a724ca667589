#pragma once
// Lookups in a json-parser value tree that never fail: whatever is missing
// or of the wrong kind yields the library's none value.

#include <cstddef>

#include <json-parser/json.h>

namespace quorvel {

namespace tree {

// The member named `name` of an object, compared byte for byte; when the
// name occurs twice the first occurrence counts. None otherwise.
const json_value& Member(const json_value& object, const char* name);

// Element `index` of an array; none when out of range or not an array.
const json_value& Element(const json_value& array, long long index);

// The element count of an array, 0 for anything else.
std::size_t Length(const json_value& array);

// The characters of a string, or `fallback` for anything else.
const char* Text(const json_value& value, const char* fallback = "");

// The value of the root's last member (the language object) and that
// member's name. None and "" when the root is not an object with members.
const json_value& LastMemberValue(const json_value& root);
const char* LastMemberName(const json_value& root);

}  // namespace tree

}  // namespace quorvel
