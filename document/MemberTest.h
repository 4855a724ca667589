#pragma once
// The member-type tests of CheckMemberType, by the code each test has.
// Float and Double are one test under two codes: the document stores every
// floating-point number as a double.

namespace quorvel {
enum class MemberTest : unsigned {
  ObjectOrArray = 0,
  Object = 1,
  Array = 2,
  Number = 3,
  Integer = 4,
  Double = 5,
  Float = 6,
  String = 7,
  Boolean = 8,
  Null = 9,
  Binary = 10,
};

}  // namespace quorvel
