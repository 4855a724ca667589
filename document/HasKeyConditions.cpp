// Conditions 1 and 29: does the object at a path have a member named key.
#include "document/Extension.h"
#include "document/OwnedText.h"

bool Extension::HasMember(const char* path, const char* key) {
  return HasKey(OwnedText(path), OwnedText(key));
}

bool Extension::HasMemberHere(const char* key) {
  const std::string path = CurrentPathString();
  return HasMember(path.c_str(), key);
}
