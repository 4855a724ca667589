// The twelve insert actions (2-7 at the current path, 26-31 with a path).
// Each builds its value and hands it to InsertValue, which never overwrites.
#include "document/Extension.h"
#include "document/OwnedText.h"

namespace quorvel {

void Extension::InsertObject(const char* path, const char* key) {
  InsertValue(TextInPlace(path), TextInPlace(key), Json::object());
  Raise(Raised::HasMember);
}

void Extension::InsertArray(const char* path, const char* key) {
  InsertValue(TextInPlace(path), TextInPlace(key), Json::array());
}

void Extension::InsertNumber(const char* path, const char* key, float number) {
  InsertValue(TextInPlace(path), TextInPlace(key), NumberFromFloat(number));
}

void Extension::InsertString(const char* path, const char* key, const char* text) {
  InsertValue(TextInPlace(path), TextInPlace(key), Json(TextInPlace(text)));
}

void Extension::InsertBoolean(const char* path, const char* key, int flag) {
  InsertValue(TextInPlace(path), TextInPlace(key), Json(flag != 0));
}

void Extension::InsertNull(const char* path, const char* key) {
  InsertValue(TextInPlace(path), TextInPlace(key), Json(nullptr));
}

// The current-path forms run the path forms with the current path's text.
void Extension::InsertObjectHere(const char* key) { InsertObject(CurrentPathString().c_str(), key); }
void Extension::InsertArrayHere(const char* key) { InsertArray(CurrentPathString().c_str(), key); }
void Extension::InsertNumberHere(const char* key, float number) {
  InsertNumber(CurrentPathString().c_str(), key, number);
}
void Extension::InsertStringHere(const char* key, const char* text) {
  InsertString(CurrentPathString().c_str(), key, text);
}
void Extension::InsertBooleanHere(const char* key, int flag) {
  InsertBoolean(CurrentPathString().c_str(), key, flag);
}
void Extension::InsertNullHere(const char* key) { InsertNull(CurrentPathString().c_str(), key); }

}  // namespace quorvel
