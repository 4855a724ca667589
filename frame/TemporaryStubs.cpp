// Placeholder until the catalogue and dispatchers land.
#include "frame/AceCatalog.h"
#include "frame/Dispatch.h"
// The link stubs drop their arguments, so nothing is recorded for an ID.
void LinkAction(int, AceLink) {}
void LinkCondition(int, AceLink) {}
void LinkExpression(int, AceLink) {}
void DispatchAction(Extension&, int, ACEParamReader&) {}
bool DispatchCondition(Extension&, int, ACEParamReader&) { return false; }
// The empty braces give return type 0, which is ReturnInteger, and a zeroed value.
ExpressionOutcome DispatchExpression(Extension&, int, ACEParamReader&) { return {}; }
int NumberOfConditions() { return 0; }
int ExpressionReturnType(int) { return -1; }
int LoadDescriptor() { return 0; }
