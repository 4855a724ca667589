// Expression 17 (and its current-path form 6): a number member as a
// single-precision float. The value-editing arithmetic reads through it too.
#include "document/Extension.h"

float Extension::GetNumber(const char* path, const char* key) {
  const std::string p = path ? path : "";
  const std::string k = key ? key : "";
  if (!HasKey(p, k)) return 0.0f;
  if (!CheckMemberType(3, p, k)) return 0.0f;
  try {
    return ResolvePath(p).at(k).get<float>();
  } catch (const Json::exception& e) {
    SetError(std::string("Error: ") + e.what());
    return 0.0f;
  }
}

float Extension::GetNumberHere(const char* key) {
  const std::string path = CurrentPathString();
  return GetNumber(path.c_str(), key);
}
