// Conditions that look at a member's value: empty (2, 30), boolean matches a
// number (3, 31), string equals a text (4, 32), true (5, 33), not true (6, 34).
// Each report is the last step before the answer, and the answer is then a
// constant, so a handler of condition 0 may change the document freely.
#include "document/Extension.h"
#include "document/OwnedText.h"

namespace quorvel {

// Each finds the member once: a member found was found without a report,
// and the type test raises nothing for a member it is given, so the member
// read is the one a further walk would find.

bool Extension::IsEmpty(const char* path, const char* key) {
  const Json* member = FindMember(TextInPlace(path), TextInPlace(key));
  return member != nullptr && member->empty();
}

bool Extension::BooleanMatches(const char* path, const char* key, int number) {
  const Json* member = FindMember(TextInPlace(path), TextInPlace(key));
  if (!MemberPasses(MemberTest::Boolean, member)) return false;
  // The number picks the expected value as an index: 0 for true, 1 for false.
  const bool value = *member->get_ptr<const Json::boolean_t*>();
  return (number == 0 && value) || (number == 1 && !value);
}

bool Extension::StringEquals(const char* path, const char* key, const char* value) {
  const std::string p = OwnedText(path), k = OwnedText(key), v = OwnedText(value);
  const Json* member = FindMember(p, k);
  if (!MemberPasses(MemberTest::String, member)) return false;
  return std::string_view(*member->get_ptr<const Json::string_t*>()) == v;
}

bool Extension::IsTrue(const char* path, const char* key) {
  const Json* member = MemberOfKind(MemberTest::Boolean, path, key);
  return member != nullptr && *member->get_ptr<const Json::boolean_t*>();
}

bool Extension::IsNotTrue(const char* path, const char* key) { return !IsTrue(path, key); }

bool Extension::IsEmptyHere(const char* key) {
  const JsonString path = CurrentPathString();
  return IsEmpty(path.c_str(), key);
}

bool Extension::BooleanMatchesHere(const char* key, int number) {
  const JsonString path = CurrentPathString();
  return BooleanMatches(path.c_str(), key, number);
}

bool Extension::StringEqualsHere(const char* key, const char* value) {
  const JsonString path = CurrentPathString();
  return StringEquals(path.c_str(), key, value);
}

bool Extension::IsTrueHere(const char* key) {
  const JsonString path = CurrentPathString();
  return IsTrue(path.c_str(), key);
}

bool Extension::IsNotTrueHere(const char* key) {
  const JsonString path = CurrentPathString();
  return IsNotTrue(path.c_str(), key);
}

}  // namespace quorvel
