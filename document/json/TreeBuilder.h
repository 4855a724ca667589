#pragma once
// Builds the document's ordered form from the library parser's events:
// values, opening and closing arrays and objects, member names. Members
// keep the order of their first occurrence and the value of their last; a
// repeated name is found through a name index once an object grows large
// (RepeatedNames), so building is linear in the text. Opening more than
// MaxNestingDepth levels throws NestingTooDeep.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/json/Json.h"
#include "document/json/Limits.h"
#include "document/json/ReleaseTree.h"
#include "document/json/RepeatedNames.h"

namespace quorvel {

class TreeBuilder {
 public:
  explicit TreeBuilder(Json& target) : root(target) {}

  template <class V>
  void Value(V&& v) {
    Place(std::forward<V>(v));
  }

  void Open(Json::value_t kind) {
    if (stack.size() >= MaxNestingDepth) throw NestingTooDeep();
    stack.push_back(Frame{Place(kind), {}});
  }

  void Close() { stack.pop_back(); }

  // Names the member the next value goes to; `name` may be moved from.
  void Key(std::string& name) {
    Frame& frame = stack.back();
    // The member storage is a vector underneath: index it by position.
    Json::object_t::Container& members = frame.node->get_ref<Json::object_t&>();
    const std::int64_t found = frame.names.Find(members, name);
    if (found >= 0) {
      // The earlier value is replaced: freed here, so that its teardown
      // allocates nothing.
      member = &members[static_cast<std::size_t>(found)].second;
      ReleaseTree(*member);
    } else {
      members.emplace_back(std::move(name), nullptr);
      member = &members.back().second;
    }
  }

 private:
  struct Frame {
    Json* node;
    RepeatedNames names;  // objects only
  };

  template <class V>
  Json* Place(V&& v) {
    if (stack.empty()) {
      root = Json(std::forward<V>(v));
      return &root;
    }
    Json& parent = *stack.back().node;
    if (parent.is_array()) {
      auto& elements = parent.get_ref<Json::array_t&>();
      elements.emplace_back(std::forward<V>(v));
      return &elements.back();
    }
    *member = Json(std::forward<V>(v));
    return member;
  }

  Json& root;
  std::vector<Frame> stack;
  Json* member = nullptr;
};

}  // namespace quorvel
