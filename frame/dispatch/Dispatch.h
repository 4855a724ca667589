#pragma once
// The dispatcher: reads each parameter in the kind the ID's record gives,
// checks what it read against the linked member's own signature, calls the
// member and gives back its result. The Android entry points (actionJump,
// conditionJump, expressionJump) wrap it with their readers, hand results
// to the host and release the texts read.

#include "frame/catalog/ParamCodes.h"
#include "frame/dispatch/Links.h"
#include "frame/dispatch/ParamReader.h"

namespace quorvel {

class Extension;
struct AceCatalog;
enum class AceKind;

// An expression's result and the ExpReturnType code it must be handed back
// with.
struct ExpressionOutcome {
  ReturnType returnType = ReturnType::Integer;
  AceResult value{};
};

// The result of an expression that gives nothing of its own (not run, no
// live object, a failure): the empty text, 0.0 or 0 by `returnType`; any
// other code keeps its code and gives integer 0.
ExpressionOutcome NeutralOutcome(ReturnType returnType);

// What the dispatcher works from: the descriptor's records and the member
// links. The functions without them use ProcessTables(): the process-wide
// catalogue (null before LoadDescriptor) and Extension's links. Tests hand
// in their own.
struct DispatchTables {
  const AceCatalog* catalog = nullptr;
  const MemberLinks* links = nullptr;
};
DispatchTables ProcessTables();

// Runs action `id`. Unlinked IDs take the fallback.
void DispatchAction(const DispatchTables& tables, Extension& ext, int id, ACEParamReader& reader);
// Evaluates condition `id`; false for every error.
bool DispatchCondition(const DispatchTables& tables, Extension& ext, int id, ACEParamReader& reader);
// Evaluates expression `id`.
ExpressionOutcome DispatchExpression(const DispatchTables& tables, Extension& ext, int id, ACEParamReader& reader);
// Logs and reports memory that ran out during call `id` of `kind`, while
// doing what `activity` says (null: the call as a whole, "running action
// 58"), as every call reports it: the log line names the call, the object's
// last error says so (Extension::ReportOutOfMemory) and condition 0 is
// raised. An activity has at most OutOfMemoryWhile::ActivityRoom bytes, its
// NUL included. Allocates nothing; false, for the neutral result.
bool ReportCallOutOfMemory(Extension& ext, AceKind kind, int id, const char* activity);

// The element count of the descriptor's "Conditions" (0 without a catalogue).
int NumberOfConditions(const AceCatalog* catalog);
// The ExpReturnType code of expression `id`'s record, or None without one.
ReturnType ExpressionReturnType(const AceCatalog* catalog, int id);

// The same over ProcessTables().
void DispatchAction(Extension& ext, int id, ACEParamReader& reader);
bool DispatchCondition(Extension& ext, int id, ACEParamReader& reader);
ExpressionOutcome DispatchExpression(Extension& ext, int id, ACEParamReader& reader);
int NumberOfConditions();
ReturnType ExpressionReturnType(int id);

}  // namespace quorvel
