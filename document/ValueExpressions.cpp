// Expressions that hand a member's value back: number as a single-precision
// float (6, 17), string (7, 18), boolean as 1 or 0 (8, 19), object (4, 15)
// and array (5, 16) as compact JSON text. The value-editing arithmetic reads
// numbers through GetNumber too.
#include "document/Extension.h"
#include "document/JsonTextForHost.h"

namespace quorvel {

namespace {

// A sub-tree as the compact text the whole-document expression writes with a
// negative indent, so it can be parsed again or stored; refused, like that
// text, when too long or not valid UTF-8.
const char* StructuredMember(Extension& ext, MemberTest test, const char* path, const char* key) {
  const Extension::Json* member = ext.MemberOfKind(test, path, key);
  if (member == nullptr) return ext.Runtime.CopyString("");
  return JsonTextForHost(ext, *member, -1);
}

}  // namespace

// Each query finds the member once: a member found was found without a
// report, and the type test raises nothing for a member it is given, so the
// member stays what a further walk would find until the result is read.
float Extension::GetNumber(const char* path, const char* key) {
  const Json* member = MemberOfKind(MemberTest::Number, path, key);
  if (member == nullptr) return 0.0f;
  try {
    return member->get<float>();
  } catch (const Json::exception& e) {
    SetError(std::string("Error: ") + e.what());
    return 0.0f;
  }
}

const char* Extension::GetString(const char* path, const char* key) {
  const Json* member = MemberOfKind(MemberTest::String, path, key);
  if (member == nullptr) return Runtime.CopyString("");
  // The host takes NUL-terminated texts: a U+0000 inside ends the result
  // there. The stored text is copied straight into the return buffer;
  // nothing runs between finding it and copying it.
  return Runtime.CopyString(member->get_ptr<const Json::string_t*>()->c_str());
}

int Extension::GetBoolean(const char* path, const char* key) {
  const Json* member = MemberOfKind(MemberTest::Boolean, path, key);
  if (member == nullptr) return 0;
  return *member->get_ptr<const Json::boolean_t*>() ? 1 : 0;
}

const char* Extension::GetObject(const char* path, const char* key) {
  return StructuredMember(*this, MemberTest::Object, path, key);
}

const char* Extension::GetArray(const char* path, const char* key) {
  return StructuredMember(*this, MemberTest::Array, path, key);
}

float Extension::GetNumberHere(const char* key) {
  const JsonString path = CurrentPathString();
  return GetNumber(path.c_str(), key);
}

const char* Extension::GetStringHere(const char* key) {
  const JsonString path = CurrentPathString();
  return GetString(path.c_str(), key);
}

int Extension::GetBooleanHere(const char* key) {
  const JsonString path = CurrentPathString();
  return GetBoolean(path.c_str(), key);
}

const char* Extension::GetObjectHere(const char* key) {
  const JsonString path = CurrentPathString();
  return GetObject(path.c_str(), key);
}

const char* Extension::GetArrayHere(const char* key) {
  const JsonString path = CurrentPathString();
  return GetArray(path.c_str(), key);
}

}  // namespace quorvel
