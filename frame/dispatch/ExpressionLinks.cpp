// The member of Extension behind every expression ID.
#include <iterator>

#include "document/Extension.h"
#include "frame/dispatch/Links.h"

namespace quorvel {

namespace {

// The result kind expected here varies by ID: DispatchExpression derives it from the record's
// return type, so a member's C++ return type has to agree with the descriptor or the caller gets
// the neutral result. IDs 4 to 13 and 15 to 24 run in parallel, 11 apart: GetNumberHere is 6 and
// GetNumber is 17.
constexpr LinkRow rows[] = {
    QUORVEL_LINK(0, GetLastError),
    QUORVEL_LINK(1, EmptyText),
    QUORVEL_LINK(2, ZeroInteger),
    QUORVEL_LINK(3, EmptyText),
    QUORVEL_LINK(4, GetObjectHere),
    QUORVEL_LINK(5, GetArrayHere),
    QUORVEL_LINK(6, GetNumberHere),
    QUORVEL_LINK(7, GetStringHere),
    QUORVEL_LINK(8, GetBooleanHere),
    QUORVEL_LINK(9, EmptyTextT),
    QUORVEL_LINK(10, EmptyTextI),
    QUORVEL_LINK(11, GetIndexHere),
    QUORVEL_LINK(12, GetTypeHere),
    QUORVEL_LINK(13, GetCountHere),
    QUORVEL_LINK(14, GetCurrentPath),
    QUORVEL_LINK(15, GetObject),
    QUORVEL_LINK(16, GetArray),
    QUORVEL_LINK(17, GetNumber),
    QUORVEL_LINK(18, GetString),
    QUORVEL_LINK(19, GetBoolean),
    QUORVEL_LINK(20, EmptyTextTT),
    QUORVEL_LINK(21, EmptyTextTI),
    QUORVEL_LINK(22, GetIndex),
    QUORVEL_LINK(23, GetType),
    QUORVEL_LINK(24, GetCount),
    QUORVEL_LINK(25, EmptyText),
    QUORVEL_LINK(26, ZeroInteger),
    QUORVEL_LINK(27, ZeroIntegerI),
    QUORVEL_LINK(28, ZeroIntegerI),
    QUORVEL_LINK(29, EmptyTextI),
    QUORVEL_LINK(30, EmptyTextI),
    QUORVEL_LINK(31, EmptyTextI),
    QUORVEL_LINK(32, EmptyTextI),
    QUORVEL_LINK(33, EmptyTextI),
    QUORVEL_LINK(34, GetDocument),
};
// ID 35 is the first without a row and goes to UnlinkedExpression.
static_assert(std::size(rows) == 35, "every expression ID has a member");
// Checked while compiling, which is possible because the rows are constexpr.
static_assert(RowsInIdOrder(rows), "row i holds expression ID i");

}  // namespace

// ExtensionLinks keeps the returned table in a static, pointing at these same rows.
LinkTable ExpressionLinks() { return {rows, std::size(rows)}; }

}  // namespace quorvel
