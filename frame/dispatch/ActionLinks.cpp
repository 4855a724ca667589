// The member of Extension behind every action ID.
#include <iterator>

#include "document/Extension.h"
#include "frame/dispatch/Links.h"

namespace quorvel {

namespace {

// The place in the array is the key: LinkTable::Find indexes by ID and never reads the row's own
// id field, so ID 58 gets ParseText because that row is the 59th. The links carry kinds taken from
// each member's signature, and DispatchAction expects no result, so a member named here has to
// return void or its call is refused with a report. IDs 2 to 21 and 26 to 45 run in parallel, 24
// apart: SetNumberHere is 9 and SetNumber is 33.
constexpr LinkRow rows[] = {
    QUORVEL_LINK(0, NoEffectTTF),
    QUORVEL_LINK(1, GoToPath),
    QUORVEL_LINK(2, InsertObjectHere),
    QUORVEL_LINK(3, InsertArrayHere),
    QUORVEL_LINK(4, InsertNumberHere),
    QUORVEL_LINK(5, InsertStringHere),
    QUORVEL_LINK(6, InsertBooleanHere),
    QUORVEL_LINK(7, InsertNullHere),
    QUORVEL_LINK(8, NoEffectTT),
    QUORVEL_LINK(9, SetNumberHere),
    QUORVEL_LINK(10, AddToNumberHere),
    QUORVEL_LINK(11, SubtractFromNumberHere),
    QUORVEL_LINK(12, SetStringHere),
    QUORVEL_LINK(13, SetTrueHere),
    QUORVEL_LINK(14, SetFalseHere),
    QUORVEL_LINK(15, ToggleBooleanHere),
    QUORVEL_LINK(16, SetBooleanHere),
    QUORVEL_LINK(17, NoEffectTT),
    QUORVEL_LINK(18, DeleteKeyHere),
    QUORVEL_LINK(19, CopyMemberHere),
    QUORVEL_LINK(20, NoEffectTT),
    QUORVEL_LINK(21, NoEffectTT),
    QUORVEL_LINK(22, GoToRoot),
    QUORVEL_LINK(23, GoToKey),
    QUORVEL_LINK(24, GoToParent),
    QUORVEL_LINK(25, JumpToPath),
    QUORVEL_LINK(26, InsertObject),
    QUORVEL_LINK(27, InsertArray),
    QUORVEL_LINK(28, InsertNumber),
    QUORVEL_LINK(29, InsertString),
    QUORVEL_LINK(30, InsertBoolean),
    QUORVEL_LINK(31, InsertNull),
    QUORVEL_LINK(32, NoEffectTTT),
    QUORVEL_LINK(33, SetNumber),
    QUORVEL_LINK(34, AddToNumber),
    QUORVEL_LINK(35, SubtractFromNumber),
    QUORVEL_LINK(36, SetString),
    QUORVEL_LINK(37, SetTrue),
    QUORVEL_LINK(38, SetFalse),
    QUORVEL_LINK(39, ToggleBoolean),
    QUORVEL_LINK(40, SetBoolean),
    QUORVEL_LINK(41, NoEffectTTT),
    QUORVEL_LINK(42, DeleteKey),
    QUORVEL_LINK(43, CopyMember),
    QUORVEL_LINK(44, NoEffectTTT),
    QUORVEL_LINK(45, NoEffectTTT),
    QUORVEL_LINK(46, NoEffect),
    QUORVEL_LINK(47, NoEffect),
    QUORVEL_LINK(48, NoEffect),
    QUORVEL_LINK(49, NoEffect),
    QUORVEL_LINK(50, NoEffect),
    QUORVEL_LINK(51, NoEffect),
    QUORVEL_LINK(52, NoEffectT),
    QUORVEL_LINK(53, NoEffectT),
    QUORVEL_LINK(54, NoEffectTT),
    QUORVEL_LINK(55, NoEffectTT),
    QUORVEL_LINK(56, NoEffect),
    QUORVEL_LINK(57, NoEffectTTTT),
    QUORVEL_LINK(58, ParseText),
    QUORVEL_LINK(59, NoEffectT),
    QUORVEL_LINK(60, NoEffectT),
    QUORVEL_LINK(61, NoEffectT),
};
// Adding or dropping a row stops the build until this count changes too. ID 62 is the first that
// Find answers with null, which sends DispatchAction to UnlinkedAction.
static_assert(std::size(rows) == 62, "every action ID has a member");
// Catches what the count can't, such as two rows swapped or one ID written twice.
static_assert(RowsInIdOrder(rows), "row i holds action ID i");

}  // namespace

// The table only points at the rows, which stay valid because they have static storage.
LinkTable ActionLinks() { return {rows, std::size(rows)}; }

}  // namespace quorvel
