// Conditions that look at a member's value: empty (2, 30), boolean matches a
// number (3, 31), string equals a text (4, 32), true (5, 33), not true (6, 34).
// Each report is the last step before the answer, and the answer is then a
// constant, so a handler of condition 0 may change the document freely.
#include "document/Extension.h"
#include "document/OwnedText.h"

namespace quorvel {

namespace {

// The member the gates found, read through a fresh walk. After HasKey the
// walk and the member access cannot throw; should the library disagree, the
// failure is reported like HasKey's own and `fallback` is returned.
template <class Read>
bool ReadFoundMember(Extension& ext, const std::string& path, const std::string& key, Read read) {
  try {
    return read(ext.ResolvePath(path)[key]);
  } catch (const Extension::Json::exception& e) {
    return ext.SetError(std::string("Error: ") + e.what());
  }
}

}  // namespace

bool Extension::IsEmpty(const char* path, const char* key) {
  const std::string p = OwnedText(path), k = OwnedText(key);
  if (!HasKey(p, k)) return false;
  return ReadFoundMember(*this, p, k, [](const Json& member) { return member.empty(); });
}

bool Extension::BooleanMatches(const char* path, const char* key, int number) {
  const std::string p = OwnedText(path), k = OwnedText(key);
  if (!CheckMemberType(MemberTest::Boolean, p, k)) return false;
  // The number picks the expected value as an index: 0 for true, 1 for false.
  return ReadFoundMember(*this, p, k, [number](const Json& member) {
    const bool value = member.get<bool>();
    return (number == 0 && value) || (number == 1 && !value);
  });
}

bool Extension::StringEquals(const char* path, const char* key, const char* value) {
  const std::string p = OwnedText(path), k = OwnedText(key), v = OwnedText(value);
  if (!CheckMemberType(MemberTest::String, p, k)) return false;
  return ReadFoundMember(*this, p, k,
                         [&v](const Json& member) { return member.get_ref<const std::string&>() == v; });
}

bool Extension::IsTrue(const char* path, const char* key) {
  const std::string p = OwnedText(path), k = OwnedText(key);
  if (!HasKey(p, k)) return false;
  if (!CheckMemberType(MemberTest::Boolean, p, k)) return false;
  return ReadFoundMember(*this, p, k, [](const Json& member) { return member.get<bool>(); });
}

bool Extension::IsNotTrue(const char* path, const char* key) { return !IsTrue(path, key); }

bool Extension::IsEmptyHere(const char* key) {
  const std::string path = CurrentPathString();
  return IsEmpty(path.c_str(), key);
}

bool Extension::BooleanMatchesHere(const char* key, int number) {
  const std::string path = CurrentPathString();
  return BooleanMatches(path.c_str(), key, number);
}

bool Extension::StringEqualsHere(const char* key, const char* value) {
  const std::string path = CurrentPathString();
  return StringEquals(path.c_str(), key, value);
}

bool Extension::IsTrueHere(const char* key) {
  const std::string path = CurrentPathString();
  return IsTrue(path.c_str(), key);
}

bool Extension::IsNotTrueHere(const char* key) {
  const std::string path = CurrentPathString();
  return IsNotTrue(path.c_str(), key);
}

}  // namespace quorvel
