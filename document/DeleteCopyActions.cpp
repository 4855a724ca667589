// Removing a member (18, 42) and copying one to a new place (19, 43).
#include <utility>

#include "document/Extension.h"
#include "document/OwnedText.h"
#include "document/json/storage/CopyTree.h"
#include "document/json/storage/ReleaseTree.h"

namespace quorvel {

// The member's value is freed from its leaves up before the member is
// erased, so the erase allocates nothing and cannot fail half-way.
void Extension::DeleteKey(const char* path, const char* key) {
  const std::string where = OwnedText(path);
  const std::string name = OwnedText(key);
  if (!HasKey(where, name)) return;  // HasKey reported its own failure, if any
  try {
    Json& node = ResolvePath(where);
    auto* members = node.get_ptr<Json::object_t*>();
    if (members == nullptr) {
      node.erase(std::string_view(name));  // the library's type error for any other kind
      return;
    }
    const auto found = members->find(std::string_view(name));
    if (found == members->end()) return;
    const OwnedTree erased(std::move(found->second));  // freed as the block ends
    members->erase(found);
  } catch (const Json::exception& e) {
    SetError(std::string("Error: ") + e.what());
  }
}

void Extension::DeleteKeyHere(const char* key) { DeleteKey(CurrentPathString().c_str(), key); }

// An existing target member is never overwritten. The copy is taken by value,
// so source and copy are independent afterwards.
void Extension::CopyMember(const char* sourcePath, const char* sourceKey, const char* targetPath,
                           const char* targetKey) {
  const std::string from = OwnedText(sourcePath);
  const std::string fromKey = OwnedText(sourceKey);
  const std::string to = OwnedText(targetPath);
  const std::string toKey = OwnedText(targetKey);
  if (!HasKey(from, fromKey)) return;
  if (HasKey(to, toKey)) return;
  OwnedTree copy;
  try {
    // The target test may have reported, and a handler may have changed the
    // document since: look the source up again and never create it. A copy
    // that fails is freed before the report.
    copy = CopyOf(ResolvePath(from).at(std::string_view(fromKey)));
  } catch (const Json::exception& e) {
    SetError(std::string("Error: ") + e.what());
    return;
  }
  InsertValue(to, toKey, std::move(copy));
}

void Extension::CopyMemberHere(const char* sourceKey, const char* targetPath, const char* targetKey) {
  CopyMember(CurrentPathString().c_str(), sourceKey, targetPath, targetKey);
}

}  // namespace quorvel
