// HasKey and CheckMemberType, the gates that nearly every query and value
// edit stands on, and the conditions that are nothing but a gate: has a
// member (1, 29) and the type tests (13-28 at the current path, 41-56 with
// a path).
#include "document/Extension.h"
#include "document/OwnedText.h"

namespace quorvel {

namespace {

// Member lookups and type tests here all go through FindMember, which walks to the object at a
// path and looks the key up in it. HasKey only asks whether a member came back, while MemberOfKind
// and MemberPasses put the member through PassesTest. They differ in reporting: MemberPasses
// reports a missing member with this text, whereas HasKey and MemberOfKind add nothing to what
// FindMember reports. The conditions below only choose a test code and a path, given or current.
const char* const UnableToVerify =
    "Error: unable to verify if object exists. Please check if the given name and path are "
    "correct and try again.";

// Kinds overlap: a stored 5 passes Number and Integer but not Double or Float, while 5.0 passes
// Number, Double and Float but not Integer.
bool PassesTest(MemberTest test, const Extension::Json& value) {
  switch (test) {
    case MemberTest::ObjectOrArray: return value.is_object() || value.is_array();
    case MemberTest::Object: return value.is_object();
    case MemberTest::Array: return value.is_array();
    case MemberTest::Number: return value.is_number();
    case MemberTest::Integer: return value.is_number_integer();
    case MemberTest::Double:
    case MemberTest::Float: return value.is_number_float();
    case MemberTest::String: return value.is_string();
    case MemberTest::Boolean: return value.is_boolean();
    case MemberTest::Null: return value.is_null();
    case MemberTest::Binary: return value.is_binary();
    // MemberTest has a fixed unsigned underlying type, so a cast code such as 11 is a legal value
    // and ends here.
    default: return false;  // a code without a test
  }
}

bool TypeTest(Extension& ext, MemberTest test, const char* path, const char* key) {
  return ext.CheckMemberType(test, TextInPlace(path), TextInPlace(key));
}

// The path's text has to outlive the whole call, since CheckMemberType takes only a view of it.
bool TypeTestHere(Extension& ext, MemberTest test, const char* key) {
  return ext.CheckMemberType(test, ext.CurrentPathString(), TextInPlace(key));
}

}  // namespace

// The result points into the document itself, so it must not be used after an edit that removes or
// moves the member. Null stands for a missing member, a place that is not an object and a failed
// walk alike; only the last is reported here.
Extension::Json* Extension::FindMember(std::string_view path, std::string_view key) {
  try {
    // The walk may create a missing place, so even a lookup that finds nothing can leave a new
    // null in the document.
    Json& node = ResolvePath(path);
    // Byte-for-byte member lookup in stored order; the first equal name wins.
    if (!node.is_object()) return nullptr;
    auto& members = *node.get_ptr<Json::object_t*>();
    // Unlike operator[], find adds no member when the key is absent.
    const auto found = members.find(key);
    return found == members.end() ? nullptr : &found->second;
  } catch (const Json::exception& e) {
    SetError(std::string("Error: ") + e.what());
    return nullptr;
  }
}

// The pointer is tested, not the value, so a member holding null counts as present.
bool Extension::HasKey(std::string_view path, std::string_view key) { return FindMember(path, key) != nullptr; }

// A path whose walk finds a member created nothing (a walk that creates ends
// on a new null, which has no members) and raised nothing, so walking it
// again would land on the same member: the test reads the member found.
bool Extension::MemberPasses(MemberTest test, const Json* member) {
  // Only a missing member is reported; one of the wrong kind just fails the test.
  if (member == nullptr) return SetError(UnableToVerify);
  return PassesTest(test, *member);
}

// A missing member and one of another kind both give null, so callers cannot tell them apart.
const Extension::Json* Extension::MemberOfKind(MemberTest test, const char* path, const char* key) {
  const Json* member = FindMember(TextInPlace(path), TextInPlace(key));
  return member != nullptr && PassesTest(test, *member) ? member : nullptr;
}

// A path whose walk throws is reported twice: first by FindMember with the library's message, then
// by MemberPasses because it receives null.
bool Extension::CheckMemberType(MemberTest test, std::string_view path, std::string_view key) {
  return MemberPasses(test, FindMember(path, key));
}

bool Extension::HasMember(const char* path, const char* key) { return HasKey(TextInPlace(path), TextInPlace(key)); }

bool Extension::HasMemberHere(const char* key) {
  // The named local keeps the characters behind c_str() alive during the call.
  const JsonString path = CurrentPathString();
  return HasMember(path.c_str(), key);
}

bool Extension::IsObjectOrArray(const char* path, const char* key) {
  return TypeTest(*this, MemberTest::ObjectOrArray, path, key);
}
bool Extension::IsObject(const char* path, const char* key) { return TypeTest(*this, MemberTest::Object, path, key); }
bool Extension::IsArray(const char* path, const char* key) { return TypeTest(*this, MemberTest::Array, path, key); }
bool Extension::IsNumber(const char* path, const char* key) { return TypeTest(*this, MemberTest::Number, path, key); }
bool Extension::IsInteger(const char* path, const char* key) { return TypeTest(*this, MemberTest::Integer, path, key); }
bool Extension::IsFloat(const char* path, const char* key) { return TypeTest(*this, MemberTest::Float, path, key); }
bool Extension::IsDouble(const char* path, const char* key) { return TypeTest(*this, MemberTest::Double, path, key); }
bool Extension::IsString(const char* path, const char* key) { return TypeTest(*this, MemberTest::String, path, key); }
bool Extension::IsBoolean(const char* path, const char* key) { return TypeTest(*this, MemberTest::Boolean, path, key); }
// True only for a member that exists and holds null; an absent key is reported as an error
// instead.
bool Extension::IsNull(const char* path, const char* key) { return TypeTest(*this, MemberTest::Null, path, key); }
bool Extension::IsBinary(const char* path, const char* key) { return TypeTest(*this, MemberTest::Binary, path, key); }

bool Extension::IsObjectOrArrayHere(const char* key) { return TypeTestHere(*this, MemberTest::ObjectOrArray, key); }
bool Extension::IsObjectHere(const char* key) { return TypeTestHere(*this, MemberTest::Object, key); }
bool Extension::IsArrayHere(const char* key) { return TypeTestHere(*this, MemberTest::Array, key); }
bool Extension::IsNumberHere(const char* key) { return TypeTestHere(*this, MemberTest::Number, key); }
bool Extension::IsIntegerHere(const char* key) { return TypeTestHere(*this, MemberTest::Integer, key); }
bool Extension::IsFloatHere(const char* key) { return TypeTestHere(*this, MemberTest::Float, key); }
bool Extension::IsDoubleHere(const char* key) { return TypeTestHere(*this, MemberTest::Double, key); }
bool Extension::IsStringHere(const char* key) { return TypeTestHere(*this, MemberTest::String, key); }
bool Extension::IsBooleanHere(const char* key) { return TypeTestHere(*this, MemberTest::Boolean, key); }
bool Extension::IsNullHere(const char* key) { return TypeTestHere(*this, MemberTest::Null, key); }
bool Extension::IsBinaryHere(const char* key) { return TypeTestHere(*this, MemberTest::Binary, key); }

}  // namespace quorvel
