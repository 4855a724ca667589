#pragma once
// What runs for an ID that has no member: a report, and the neutral result.

namespace Oskel {
class Runtime;
}

namespace quorvel {

void UnlinkedAction(int id);
bool UnlinkedCondition(int id);  // false
// The empty text through the object's CopyString for a text expression
// (`returnType` ReturnText), else null.
const char* UnlinkedExpression(Oskel::Runtime& runtime, int id, int returnType);

}  // namespace quorvel
