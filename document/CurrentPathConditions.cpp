// Condition 58: is the current path exactly the path followed by the key.
#include "document/Extension.h"
#include "document/OwnedText.h"
#include "document/json/WalkGuard.h"

bool Extension::IsCurrentPath(const char* path, const char* key) {
  const std::string p = OwnedText(path), k = OwnedText(key);
  if (!HasKey(p, k)) return false;
  try {
    Pointer expected = GuardedPointer(p);
    expected.push_back(k);  // the key is one more token, taken as it is
    return expected == currentPath;
  } catch (const Json::exception& e) {
    // HasKey has parsed the same text already; reported as it would.
    return SetError(std::string("Error: ") + e.what());
  }
}
