// Expressions about a member rather than its value: its position in its
// object (11, 22), its kind name (12, 23), and the member count at a path
// (13, 24).
#include <limits>

#include "document/Extension.h"
#include "document/json/path/MemberPath.h"
#include "document/OwnedText.h"
#include "document/json/path/WalkGuard.h"

namespace quorvel {

// One walk: HasKey's test and the position are read from the same object
// (the first equal name, in stored order).
int Extension::GetIndex(const char* path, const char* key) {
  const std::string p = OwnedText(path), k = OwnedText(key);
  const Json* node = nullptr;
  try {
    node = &ResolvePath(p);
  } catch (const Json::exception& e) {
    SetError(std::string("Error: ") + e.what());
  }
  if (node != nullptr && node->is_object()) {
    int position = 0;
    for (const auto& member : *node->get_ptr<const Json::object_t*>()) {
      if (std::string_view(member.first) == k) return position;
      ++position;
    }
  }
  SetError("Error GetIndex");
  return 0;
}

const char* Extension::GetType(const char* path, const char* key) {
  const Json* member = FindMember(TextInPlace(path), TextInPlace(key));
  // The library's static names.
  return Runtime.CopyString(member != nullptr ? member->type_name() : "Undefined");
}

// The one query that never adds anything: the non-creating pointer test,
// then the size of what it found (null 0, primitives 1).
int Extension::GetCount(const char* path) {
  const std::string p = OwnedText(path);
  try {
    CheckPointerText(p);  // malformed or too deep: refused before the test
    const Json* place = FindExisting(document, p);
    if (place == nullptr) return 0;
    const Json::size_type size = place->size();
    constexpr auto most = static_cast<Json::size_type>(std::numeric_limits<int>::max());
    return static_cast<int>(size < most ? size : most);
  } catch (const Json::exception& e) {
    SetError(std::string("Error: ") + e.what());
    return 0;
  }
}

int Extension::GetIndexHere(const char* key) {
  const JsonString path = CurrentPathString();
  return GetIndex(path.c_str(), key);
}

const char* Extension::GetTypeHere(const char* key) {
  const JsonString path = CurrentPathString();
  return GetType(path.c_str(), key);
}

int Extension::GetCountHere() {
  const JsonString path = CurrentPathString();
  return GetCount(path.c_str());
}

}  // namespace quorvel
