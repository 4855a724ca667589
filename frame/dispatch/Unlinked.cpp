/*
 * Reports an ID that has no member in an error box and then returns a neutral result, so the call
 * still ends normally. The three functions share no state.
 */
#include "frame/dispatch/Unlinked.h"

#include "frame/dispatch/Dispatch.h"
#include "platform/Diagnostics.h"
#include "platform/Runtime.h"

namespace quorvel {

// The titles name the member the host's own headers give this fallback.
void UnlinkedAction(int id) {
  ErrorBox("Extension::UnlinkedAction() called",
           "Running a fallback for action ID %d. Make sure you ran LinkAction().", id);
}

bool UnlinkedCondition(int id) {
  ErrorBox("Extension::UnlinkedCondition() called",
           "Running a fallback for condition ID %d. Make sure you ran LinkCondition().", id);
  return false;
}

const char* UnlinkedExpression(Oskel::Runtime& runtime, int id, ReturnType returnType) {
  ErrorBox("Extension::UnlinkedExpression() called",
           "Running a fallback for expression ID %d. Make sure you ran LinkExpression().", id);
  // The empty text comes from the calling object's own runtime, which is why only the expression
  // fallback takes one.
  return returnType == ReturnType::Text ? runtime.CopyString("") : nullptr;
}

}  // namespace quorvel
