#pragma once
// The hand-back of an expression's result to the VM: the host's expression
// object is given the value by the setter of its return type.
#include <jni.h>

#include "frame/dispatch/Dispatch.h"

namespace quorvel {

// Hands an expression's result to the host's expression object, on the
// loading thread, by its return type (an unknown type gives integer 0).
void HandBack(jobject expression, const ExpressionOutcome& outcome);
// The same for expression `id` of `ext`. A text may need a converted copy
// on its way to the VM: when memory runs out for it, the host gets the
// neutral value and the object reports it as it reports a call's failure.
void HandBackOrReport(Extension& ext, int id, jobject expression, const ExpressionOutcome& outcome);
// Hands the neutral value of `returnType` back through `env`, the environment the
// VM passed to a call made on another thread: the one JNI use allowed
// there, so the host does not read a stale result.
void HandBackNeutralThrough(JNIEnv* env, jobject expression, ReturnType returnType);

}  // namespace quorvel
