/*
 * Answers value lookups with a reference into the tree or with the library's none value, so calls
 * can be nested without checks: a missing list gives none, its elements give none, and their text
 * is the fallback. Nothing is copied, so results last only as long as the tree.
 */
#include "frame/catalog/DescriptorTree.h"

#include <cstring>

namespace quorvel {

namespace tree {

const json_value& Member(const json_value& object, const char* name) {
  if (object.type != json_object) return json_value_none;
  const std::size_t length = std::strlen(name);
  for (const json_object_entry& entry : object.u.object) {
    // Comparing lengths first keeps memcmp within the entry's name and stops Title from matching a
    // longer name that starts with it.
    if (entry.name_length == length && std::memcmp(entry.name, name, length) == 0) return *entry.value;
  }
  return json_value_none;
}

const json_value& Element(const json_value& array, long long index) {
  if (array.type != json_array || index < 0 || static_cast<unsigned long long>(index) >= array.u.array.length) {
    return json_value_none;
  }
  return *array.u.array.values[index];
}

std::size_t Length(const json_value& array) {
  return array.type == json_array ? array.u.array.length : 0;
}

const char* Text(const json_value& value, const char* fallback) {
  return value.type == json_string ? value.u.string.ptr : fallback;
}

const json_value& LastMemberValue(const json_value& root) {
  if (root.type != json_object || root.u.object.length == 0) return json_value_none;
  return *root.u.object.values[root.u.object.length - 1].value;
}

const char* LastMemberName(const json_value& root) {
  if (root.type != json_object || root.u.object.length == 0) return "";
  return root.u.object.values[root.u.object.length - 1].name;
}

}  // namespace tree

}  // namespace quorvel
