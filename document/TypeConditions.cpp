// The type-test conditions: each is CheckMemberType with its test code, in a
// path form (IDs 41-56) and a current-path form (IDs 13-28).
#include "document/Extension.h"
#include "document/OwnedText.h"

namespace {

// Both texts are copied into strings that live until CheckMemberType returns, and a null path or
// key goes in as the empty text. The answer is passed on unchanged.
bool TypeTest(Extension& ext, unsigned code, const char* path, const char* key) {
  return ext.CheckMemberType(code, OwnedText(path), OwnedText(key));
}

// The current path is read afresh on each call, so a move such as GoToKey changes what the next
// test looks at. Only the key comes from the host.
bool TypeTestHere(Extension& ext, unsigned code, const char* key) {
  return ext.CheckMemberType(code, ext.CurrentPathString(), OwnedText(key));
}

}  // namespace

// The test code is a bare number that the compiler can't check against the method's name, so a
// path form and its Here form must be kept on the same code by hand.
bool Extension::IsObjectOrArray(const char* path, const char* key) { return TypeTest(*this, 0, path, key); }
bool Extension::IsObject(const char* path, const char* key) { return TypeTest(*this, 1, path, key); }
bool Extension::IsArray(const char* path, const char* key) { return TypeTest(*this, 2, path, key); }
// Code 3 is also the test GetNumber makes in NumberRead.cpp before it reads a member.
bool Extension::IsNumber(const char* path, const char* key) { return TypeTest(*this, 3, path, key); }
bool Extension::IsInteger(const char* path, const char* key) { return TypeTest(*this, 4, path, key); }
// The codes don't run in step with the methods here: IsFloat passes 6 and IsDouble, just below,
// passes 5.
bool Extension::IsFloat(const char* path, const char* key) { return TypeTest(*this, 6, path, key); }
bool Extension::IsDouble(const char* path, const char* key) { return TypeTest(*this, 5, path, key); }
bool Extension::IsString(const char* path, const char* key) { return TypeTest(*this, 7, path, key); }
bool Extension::IsBoolean(const char* path, const char* key) { return TypeTest(*this, 8, path, key); }
bool Extension::IsNull(const char* path, const char* key) { return TypeTest(*this, 9, path, key); }
bool Extension::IsBinary(const char* path, const char* key) { return TypeTest(*this, 10, path, key); }

// With the current path at "/a", the key "b" gives the same test as IsObjectOrArray("/a", "b").
bool Extension::IsObjectOrArrayHere(const char* key) { return TypeTestHere(*this, 0, key); }
bool Extension::IsObjectHere(const char* key) { return TypeTestHere(*this, 1, key); }
bool Extension::IsArrayHere(const char* key) { return TypeTestHere(*this, 2, key); }
bool Extension::IsNumberHere(const char* key) { return TypeTestHere(*this, 3, key); }
bool Extension::IsIntegerHere(const char* key) { return TypeTestHere(*this, 4, key); }
// 6 before 5 again, matching the path forms.
bool Extension::IsFloatHere(const char* key) { return TypeTestHere(*this, 6, key); }
bool Extension::IsDoubleHere(const char* key) { return TypeTestHere(*this, 5, key); }
bool Extension::IsStringHere(const char* key) { return TypeTestHere(*this, 7, key); }
bool Extension::IsBooleanHere(const char* key) { return TypeTestHere(*this, 8, key); }
bool Extension::IsNullHere(const char* key) { return TypeTestHere(*this, 9, key); }
bool Extension::IsBinaryHere(const char* key) { return TypeTestHere(*this, 10, key); }
