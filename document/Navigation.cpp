// The current path: the actions that move it (1 GoToPath, 22 GoToRoot,
// 23 GoToKey, 24 GoToParent, 25 JumpToPath) and condition 58, which compares
// it. Each action stores the new path before it raises its conditions, so a
// handler of those conditions already sees it.
#include "document/Extension.h"
#include "document/json/path/MemberPath.h"
#include "document/OwnedText.h"
#include "document/json/path/WalkGuard.h"

namespace quorvel {

namespace {

const char* const NotAContainer = "Error: Cannot access objects of type 'pair'";
const char* const NoSuchPlace = "Error: The specified key or path does not exist in the JSON document";

// Replaces the current path, then announces it.
void MoveTo(Extension& ext, Extension::Pointer path, Raised trigger) {
  ext.currentPath = std::move(path);
  ext.Raise(trigger);
  ext.Raise(Raised::CurrentPath);
}

}  // namespace

void Extension::GoToPath(const char* path) {
  Pointer target;
  try {
    const std::string text = OwnedText(path);
    target = GuardedPointer(text);
    // The new object is made before the walk: memory that runs out leaves
    // no half-made place behind.
    if (FindExisting(document, text) == nullptr) {
      Json made = Json::object();
      ResolvePath(text) = std::move(made);
    }
  } catch (const Json::exception& e) {
    SetError(std::string("Error: ") + e.what());
    return;
  }
  MoveTo(*this, std::move(target), Raised::PathEntered);
}

void Extension::GoToRoot() { MoveTo(*this, Pointer(), Raised::PathEntered); }

void Extension::GoToKey(const char* key) {
  const std::string name = OwnedText(key);
  std::string failure;
  try {
    const Json& node = ResolvePath(CurrentPathString());
    const auto member = node.find(std::string_view(name));  // end() for anything but an object
    if (member == node.end()) {
      failure = "Error: Key '" + name + "' not found in ";
      failure += CurrentPathString();
    } else if (!member->is_object() && !member->is_array()) {
      failure = NotAContainer;
    }
  } catch (const Json::exception& e) {
    failure = std::string("Error: ") + e.what();
  }
  // The report comes after every reference into the document is dropped.
  if (!failure.empty()) {
    SetError(failure);
    return;
  }
  Pointer target = currentPath;
  target.push_back(JsonString(name));
  MoveTo(*this, std::move(target), Raised::PathEntered);
}

void Extension::GoToParent() {
  Pointer target = currentPath;
  try {
    target.pop_back();  // at the root: out-of-range error 405
  } catch (const Json::exception& e) {
    SetError(std::string("Error: ") + e.what());
    return;
  }
  MoveTo(*this, std::move(target), Raised::PathLeft);
}

// The text is a pointer from the root. The place must already exist (nothing
// is created) and hold an array or an object.
void Extension::JumpToPath(const char* text) {
  Pointer target;
  std::string failure;
  try {
    const std::string path = OwnedText(text);
    target = GuardedPointer(path);
    const Json* place = FindExisting(document, path);
    if (place == nullptr) {
      failure = NoSuchPlace;
    } else if (!place->is_object() && !place->is_array()) {
      failure = NotAContainer;
    }
  } catch (const Json::exception& e) {
    failure = std::string("Error: ") + e.what();
  }
  if (!failure.empty()) {
    SetError(failure);
    return;
  }
  MoveTo(*this, std::move(target), Raised::PathJumped);
}

// Condition 58: is the current path exactly the path followed by the key.
bool Extension::IsCurrentPath(const char* path, const char* key) {
  const std::string p = OwnedText(path), k = OwnedText(key);
  if (!HasKey(p, k)) return false;
  try {
    Pointer expected = GuardedPointer(p);
    expected.push_back(JsonString(k));  // the key is one more token, taken as it is
    return expected == currentPath;
  } catch (const Json::exception& e) {
    // HasKey has parsed the same text already; reported as it would.
    return SetError(std::string("Error: ") + e.what());
  }
}

}  // namespace quorvel
