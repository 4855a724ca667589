// Binds every condition ID to the member that implements it.
#include "document/Extension.h"
#include "frame/Links.h"

// IDs 0 to 66 are each bound exactly once, either by a line of their own or by one of the loops at
// the end. A member that takes a path has the ID of its current-path form plus 28: IsEmptyHere is
// 2 and IsEmpty is 30, IsBinaryHere is 28 and IsBinary is 56.
void Extension::LinkConditions() {
  LinkCondition(0, Link<&Extension::OnError>());
  LinkCondition(1, Link<&Extension::HasMemberHere>());
  LinkCondition(2, Link<&Extension::IsEmptyHere>());
  LinkCondition(3, Link<&Extension::BooleanMatchesHere>());
  LinkCondition(4, Link<&Extension::StringEqualsHere>());
  LinkCondition(5, Link<&Extension::IsTrueHere>());
  LinkCondition(6, Link<&Extension::IsNotTrueHere>());
  LinkCondition(13, Link<&Extension::IsObjectOrArrayHere>());
  LinkCondition(14, Link<&Extension::IsObjectHere>());
  LinkCondition(15, Link<&Extension::IsArrayHere>());
  LinkCondition(21, Link<&Extension::IsNumberHere>());
  LinkCondition(22, Link<&Extension::IsIntegerHere>());
  // 23 and 24 keep separate members, but both end in the same is_number_float test and so agree
  // for a given key.
  LinkCondition(23, Link<&Extension::IsFloatHere>());
  LinkCondition(24, Link<&Extension::IsDoubleHere>());
  LinkCondition(25, Link<&Extension::IsStringHere>());
  LinkCondition(26, Link<&Extension::IsBooleanHere>());
  LinkCondition(27, Link<&Extension::IsNullHere>());
  LinkCondition(28, Link<&Extension::IsBinaryHere>());
  LinkCondition(29, Link<&Extension::HasMember>());
  LinkCondition(30, Link<&Extension::IsEmpty>());
  LinkCondition(31, Link<&Extension::BooleanMatches>());
  LinkCondition(32, Link<&Extension::StringEquals>());
  LinkCondition(33, Link<&Extension::IsTrue>());
  LinkCondition(34, Link<&Extension::IsNotTrue>());
  LinkCondition(41, Link<&Extension::IsObjectOrArray>());
  LinkCondition(42, Link<&Extension::IsObject>());
  LinkCondition(43, Link<&Extension::IsArray>());
  LinkCondition(49, Link<&Extension::IsNumber>());
  LinkCondition(50, Link<&Extension::IsInteger>());
  LinkCondition(51, Link<&Extension::IsFloat>());
  LinkCondition(52, Link<&Extension::IsDouble>());
  LinkCondition(53, Link<&Extension::IsString>());
  LinkCondition(54, Link<&Extension::IsBoolean>());
  LinkCondition(55, Link<&Extension::IsNull>());
  LinkCondition(56, Link<&Extension::IsBinary>());
  // 57, 59, 60 and 63 bind members that just return true. 58 lies among them without being one of
  // those fixed answers.
  LinkCondition(57, Link<&Extension::OnPathEntered>());
  LinkCondition(58, Link<&Extension::IsCurrentPath>());
  LinkCondition(59, Link<&Extension::OnPathLeft>());
  LinkCondition(60, Link<&Extension::OnPathJumped>());
  LinkCondition(63, Link<&Extension::OnDocumentParsed>());

  // IDs without a test, by parameter list.
  for (int id : {7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20}) LinkCondition(id, Link<&Extension::AlwaysTrueT>());
  // The step of 28 holds here too: 7 to 12 become 35 to 40 and 16 to 20 become 44 to 48, with one
  // more text parameter.
  for (int id : {35, 36, 37, 38, 39, 40, 44, 45, 46, 47, 48}) LinkCondition(id, Link<&Extension::AlwaysTrueTT>());
  for (int id : {61, 62, 64, 65, 66}) LinkCondition(id, Link<&Extension::AlwaysTrue>());
}
