/*
 * Holds the process's single table of host calls, created on first use with null slots and usable
 * once FillRuntimeFunctions has replaced it whole.
 */
#include "android/hostcalls/RuntimeFunctions.h"

namespace quorvel {

RuntimeFunctions& TheRuntimeFunctions() {
  static RuntimeFunctions funcs;
  return funcs;
}

void FillRuntimeFunctions(RuntimeFunctions& funcs) {
  // Values are matched by position, so they must follow the member order; swapped action and
  // condition getters would still compile.
  funcs = RuntimeFunctions{
      nullptr,
      generateEvent,
      act_getParamExpression,
      act_getParamExpString,
      act_getParamExpFloat,
      cnd_getParamExpression,
      cnd_getParamExpString,
      cnd_getParamExpFloat,
      exp_getParamExpression,
      exp_getParamExpString,
      exp_getParamExpFloat,
      exp_setReturnInt,
      exp_setReturnString,
      exp_setReturnFloat,
      freeString,
  };
}

}  // namespace quorvel
