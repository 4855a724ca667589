#pragma once
// The dispatchers: read each parameter in the kind the ID's record gives,
// call the linked member, and return its result. The Android entry points
// (actionJump, conditionJump, expressionJump) wrap these with their
// readers, hand results to the host and release the texts read.

#include <cstdint>

#include "frame/Links.h"
#include "frame/ParamReader.h"

class Extension;

// Runs action `id` (steps of actionJump between making the reader and
// releasing its texts). Unlinked IDs take the fallback.
void DispatchAction(Extension& ext, int id, ACEParamReader& reader);

// Evaluates condition `id`; false for every error.
bool DispatchCondition(Extension& ext, int id, ACEParamReader& reader);

// The ExpReturnType codes an expression's result is handed back with.
enum ReturnType : int { ReturnInteger = 0, ReturnText = 1, ReturnFloat = 2 };

// Evaluates expression `id`. `returnType` is the ExpReturnType code the
// result must be handed back with.
struct ExpressionOutcome {
  int returnType = 0;
  AceResult value{};
};
ExpressionOutcome DispatchExpression(Extension& ext, int id, ACEParamReader& reader);

// The result of an expression that gives nothing of its own (not run, no
// live object, a failure): the empty text, 0.0 or 0 by `returnType`; any
// other code keeps its code and gives integer 0.
ExpressionOutcome NeutralOutcome(int returnType);

// The element count of the descriptor's "Conditions" (0 without a catalogue).
int NumberOfConditions();

// The ExpReturnType code of expression `id`'s record, or -1 without one.
int ExpressionReturnType(int id);

// The same against a given catalogue (null: no catalogue). The functions
// above use the process-wide one; tests hand in catalogues of their own.
struct AceCatalog;
void DispatchAction(const AceCatalog* catalog, Extension& ext, int id, ACEParamReader& reader);
bool DispatchCondition(const AceCatalog* catalog, Extension& ext, int id, ACEParamReader& reader);
ExpressionOutcome DispatchExpression(const AceCatalog* catalog, Extension& ext, int id, ACEParamReader& reader);
int NumberOfConditions(const AceCatalog* catalog);
int ExpressionReturnType(const AceCatalog* catalog, int id);
