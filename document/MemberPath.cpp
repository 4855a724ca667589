/*
 * Follows a path through nested objects without adding anything, and gives null both for a missing
 * member and for paths it does not handle, such as those with a ~ or through an array.
 */
#include "document/MemberPath.h"

#include <string_view>

#include "document/Limits.h"

Extension::Json* ExistingMember(Extension::Json& document, const std::string& path) {
  if (path.empty()) return &document;
  if (path[0] != '/' || path.find('~') != std::string::npos) return nullptr;
  Extension::Json* node = &document;
  std::size_t tokens = 0;
  std::size_t start = 1;
  while (true) {
    // The count includes the current token, so 511 tokens can be followed and the 512th gives
    // null.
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
