#include "document/json/path/MemberPath.h"

#include <algorithm>

#include "document/json/Limits.h"
#include "document/json/path/PathTokens.h"

namespace quorvel {

Json* ExistingMember(Json& document, std::string_view path) {
  if (path.empty()) return &document;
  if (path[0] != '/' || std::find(path.begin(), path.end(), '~') != path.end()) return nullptr;
  Json* node = &document;
  std::size_t count = 0;
  for (PathTokens tokens(path); !tokens.Done();) {
    if (++count >= MaxNestingDepth || !node->is_object()) return nullptr;
    auto& members = *node->get_ptr<Json::object_t*>();
    // Without escapes a token is its text as written: looked up in place.
    const auto found = members.find(tokens.NextRaw());
    if (found == members.end()) return nullptr;
    node = &found->second;
  }
  return node;
}

const Json* FindExisting(const Json& document, const std::string& path) {
  const Json* node = &document;
  for (PathTokens tokens(path); !tokens.Done();) {
    const std::string token = tokens.Next();
    if (node->is_object()) {
      const auto it = node->find(std::string_view(token));
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array()) {
      const ArrayToken step = ReadArrayToken(token);
      if (step.kind == ArrayToken::Kind::Index) {
        if (step.index >= node->size()) return nullptr;
        node = &(*node)[static_cast<std::size_t>(step.index)];
        continue;
      }
      // Every other token names nothing on an array: the library's test of
      // this one step gives false or throws its own error, which is passed on.
      static_cast<void>(node->contains(JsonPointer() / JsonString(token)));
      return nullptr;
    } else {
      return nullptr;  // a null or a primitive has no members
    }
  }
  return node;
}

}  // namespace quorvel
