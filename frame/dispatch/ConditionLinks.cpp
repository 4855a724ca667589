// The member of Extension behind every condition ID.
#include <iterator>

#include "document/Extension.h"
#include "frame/dispatch/Links.h"

namespace quorvel {

namespace {

// A condition's member has to return bool, since DispatchCondition asks for ResultKind::Bool and
// refuses the call with a false result otherwise. IDs 1 to 28 and 29 to 56 run in parallel, 28
// apart: HasMemberHere is 1 and HasMember is 29, so a change to one usually has a counterpart in
// the other. The AlwaysTrue rows keep their IDs linked; without a member, DispatchCondition would
// report the ID as missing and take the fallback.
constexpr LinkRow rows[] = {
    QUORVEL_LINK(0, OnError),
    QUORVEL_LINK(1, HasMemberHere),
    QUORVEL_LINK(2, IsEmptyHere),
    QUORVEL_LINK(3, BooleanMatchesHere),
    QUORVEL_LINK(4, StringEqualsHere),
    QUORVEL_LINK(5, IsTrueHere),
    QUORVEL_LINK(6, IsNotTrueHere),
    QUORVEL_LINK(7, AlwaysTrueT),
    QUORVEL_LINK(8, AlwaysTrueT),
    QUORVEL_LINK(9, AlwaysTrueT),
    QUORVEL_LINK(10, AlwaysTrueT),
    QUORVEL_LINK(11, AlwaysTrueT),
    QUORVEL_LINK(12, AlwaysTrueT),
    QUORVEL_LINK(13, IsObjectOrArrayHere),
    QUORVEL_LINK(14, IsObjectHere),
    QUORVEL_LINK(15, IsArrayHere),
    QUORVEL_LINK(16, AlwaysTrueT),
    QUORVEL_LINK(17, AlwaysTrueT),
    QUORVEL_LINK(18, AlwaysTrueT),
    QUORVEL_LINK(19, AlwaysTrueT),
    QUORVEL_LINK(20, AlwaysTrueT),
    QUORVEL_LINK(21, IsNumberHere),
    QUORVEL_LINK(22, IsIntegerHere),
    QUORVEL_LINK(23, IsFloatHere),
    QUORVEL_LINK(24, IsDoubleHere),
    QUORVEL_LINK(25, IsStringHere),
    QUORVEL_LINK(26, IsBooleanHere),
    QUORVEL_LINK(27, IsNullHere),
    QUORVEL_LINK(28, IsBinaryHere),
    QUORVEL_LINK(29, HasMember),
    QUORVEL_LINK(30, IsEmpty),
    QUORVEL_LINK(31, BooleanMatches),
    QUORVEL_LINK(32, StringEquals),
    QUORVEL_LINK(33, IsTrue),
    QUORVEL_LINK(34, IsNotTrue),
    QUORVEL_LINK(35, AlwaysTrueTT),
    QUORVEL_LINK(36, AlwaysTrueTT),
    QUORVEL_LINK(37, AlwaysTrueTT),
    QUORVEL_LINK(38, AlwaysTrueTT),
    QUORVEL_LINK(39, AlwaysTrueTT),
    QUORVEL_LINK(40, AlwaysTrueTT),
    QUORVEL_LINK(41, IsObjectOrArray),
    QUORVEL_LINK(42, IsObject),
    QUORVEL_LINK(43, IsArray),
    QUORVEL_LINK(44, AlwaysTrueTT),
    QUORVEL_LINK(45, AlwaysTrueTT),
    QUORVEL_LINK(46, AlwaysTrueTT),
    QUORVEL_LINK(47, AlwaysTrueTT),
    QUORVEL_LINK(48, AlwaysTrueTT),
    QUORVEL_LINK(49, IsNumber),
    QUORVEL_LINK(50, IsInteger),
    QUORVEL_LINK(51, IsFloat),
    QUORVEL_LINK(52, IsDouble),
    QUORVEL_LINK(53, IsString),
    QUORVEL_LINK(54, IsBoolean),
    QUORVEL_LINK(55, IsNull),
    QUORVEL_LINK(56, IsBinary),
    QUORVEL_LINK(57, OnPathEntered),
    QUORVEL_LINK(58, IsCurrentPath),
    QUORVEL_LINK(59, OnPathLeft),
    QUORVEL_LINK(60, OnPathJumped),
    QUORVEL_LINK(61, AlwaysTrue),
    QUORVEL_LINK(62, AlwaysTrue),
    QUORVEL_LINK(63, OnDocumentParsed),
    QUORVEL_LINK(64, AlwaysTrue),
    QUORVEL_LINK(65, AlwaysTrue),
    QUORVEL_LINK(66, AlwaysTrue),
};
// DispatchCondition compares the ID, cast to unsigned, with this size: 66 is the last one
// accepted, while 67 and -1 both get the report for an ID that was not linked.
static_assert(std::size(rows) == 67, "every condition ID has a member");
// Find trusts position alone, so a misplaced row would run another condition's member without any
// report if the two signatures agreed.
static_assert(RowsInIdOrder(rows), "row i holds condition ID i");

}  // namespace

// The size has to travel with the pointer, because the array's length is known only in this file.
LinkTable ConditionLinks() { return {rows, std::size(rows)}; }

}  // namespace quorvel
