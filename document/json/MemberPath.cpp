/*
 * Follows a slash-separated path through a document to a value already there, creating nothing.
 * ExistingMember steps through objects alone, so its null can also mean a path it does not handle.
 * FindExisting also enters arrays, and a bad array token may make it throw.
 */
#include "document/json/MemberPath.h"

#include <string_view>

#include "document/json/Limits.h"
#include "document/json/WalkGuard.h"

Extension::Json* ExistingMember(Extension::Json& document, const std::string& path) {
  if (path.empty()) return &document;
  // A tilde starts an escape in a JSON pointer, and names are matched here undecoded.
  if (path[0] != '/' || path.find('~') != std::string::npos) return nullptr;
  Extension::Json* node = &document;
  std::size_t tokens = 0;
  std::size_t start = 1;
  while (true) {
    // The count rises before the test: 511 names can resolve, 512 give null.
    if (++tokens >= MaxNestingDepth || !node->is_object()) return nullptr;
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    const std::string_view name(path.data() + start, end - start);
    auto& members = *node->get_ptr<Extension::Json::object_t*>();
    const auto found = members.find(name);
    if (found == members.end()) return nullptr;
    node = &found->second;
    if (slash == std::string::npos) return node;
    start = slash + 1;
  }
}

const Extension::Json* FindExisting(const Extension::Json& document, const std::string& path) {
  const Extension::Json* node = &document;
  std::size_t pos = 1;
  // The bound includes size(): "/" has size 1 and still looks up one empty name, while an empty
  // path returns the document.
  while (pos <= path.size()) {
    const std::string token = NextToken(path, pos);
    if (node->is_object()) {
      const auto it = node->find(token);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array()) {
      const ArrayToken step = ReadArrayToken(token);
      if (step.kind == ArrayToken::Kind::Index) {
        // The const operator[] checks no bounds, so the index is tested first.
        if (step.index >= node->size()) return nullptr;
        node = &(*node)[static_cast<std::size_t>(step.index)];
        continue;
      }
      // Every other token names nothing on an array: the library's test of
      // this one step gives false or throws its own error, which is passed on.
      static_cast<void>(node->contains(Extension::Pointer() / token));
      return nullptr;
    } else {
      return nullptr;  // a null or a primitive has no members
    }
  }
  return node;
}
