// Value edits of strings and booleans: 12-16 at the current path, 36-40
// with a path.
#include "document/Extension.h"
#include "document/OwnedText.h"
#include "document/ValueEdit.h"

namespace quorvel {

namespace {
constexpr ValueRule SetStringRule{MemberTest::String, "Error Set string"};
constexpr ValueRule SetTrueRule{MemberTest::Boolean, "Error Set Boolean True"};
constexpr ValueRule SetFalseRule{MemberTest::Boolean, "Error Set Boolean False"};
constexpr ValueRule ToggleRule{MemberTest::Boolean, "Error Toggle Boolean"};
constexpr ValueRule SetBooleanRule{MemberTest::Boolean, "Error SetBoolean"};
}  // namespace

void Extension::SetString(const char* path, const char* key, const char* text) {
  EditMember(*this, path, key, SetStringRule, [text](const Json&) { return Json(TextInPlace(text)); });
}

void Extension::SetTrue(const char* path, const char* key) {
  EditMember(*this, path, key, SetTrueRule, [](const Json&) { return Json(true); });
}

void Extension::SetFalse(const char* path, const char* key) {
  EditMember(*this, path, key, SetFalseRule, [](const Json&) { return Json(false); });
}

// A null member passes the gate but cannot be read as a boolean: the
// library's type error is reported and the member stays null.
void Extension::ToggleBoolean(const char* path, const char* key) {
  EditMember(*this, path, key, ToggleRule,
             [](const Json& member) { return Json(!member.get<bool>()); });
}

void Extension::SetBoolean(const char* path, const char* key, int flag) {
  EditMember(*this, path, key, SetBooleanRule, [flag](const Json&) { return Json(flag != 0); });
}

void Extension::SetStringHere(const char* key, const char* text) {
  SetString(CurrentPathString().c_str(), key, text);
}
void Extension::SetTrueHere(const char* key) { SetTrue(CurrentPathString().c_str(), key); }
void Extension::SetFalseHere(const char* key) { SetFalse(CurrentPathString().c_str(), key); }
void Extension::ToggleBooleanHere(const char* key) { ToggleBoolean(CurrentPathString().c_str(), key); }
void Extension::SetBooleanHere(const char* key, int flag) { SetBoolean(CurrentPathString().c_str(), key, flag); }

}  // namespace quorvel
