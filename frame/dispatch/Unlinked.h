#pragma once
// What runs for an ID that has no member: a report, and the neutral result.

#include "frame/catalog/ParamCodes.h"

namespace Oskel {
class Runtime;
}

namespace quorvel {

void UnlinkedAction(int id);
bool UnlinkedCondition(int id);  // false
// The empty text through the object's CopyString for a text expression
// (`returnType` ReturnType::Text), else null.
const char* UnlinkedExpression(Oskel::Runtime& runtime, int id, ReturnType returnType);

}  // namespace quorvel
