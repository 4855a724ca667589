// The ten native methods: object lifecycle and the three dispatch entries.
// Each goes through GuardedEntry (android/EntryGuards.h).
#include "android/EntryPoints.h"

#include <cstdint>
#include <memory>

#include "android/EntryGuards.h"
#include "android/ExpressionHandBack.h"
#include "android/jni/JniEnv.h"
#include "android/hostcalls/ParamReaders.h"
#include "android/hostcalls/RuntimeFunctions.h"
#include "android/runtime/RuntimeHostRefs.h"
#include "document/Extension.h"
#include "platform/Diagnostics.h"
#include "frame/dispatch/Dispatch.h"
#include "frame/dispatch/LiveObjects.h"

namespace quorvel {

namespace {

// The lifecycle answers need no object: they are given for any handle (on
// any thread), but a handle that names no live object (other than 0) is
// logged.
jshort LifecycleAnswer(const char* entry, jlong handle, std::int16_t answer) {
  return GuardedEntry(entry, EntryThreads::LoadingOnly, jshort{answer}, [&] {
    if (handle != 0 && !IsLiveObject(HandleFromHost(handle))) LogNotLive(entry, handle);
    return jshort{answer};
  });
}

}  // namespace

}  // namespace quorvel

using namespace quorvel;

extern "C" {

// The count is fixed at load: given on any thread.
JNIEXPORT jint JNICALL getNumberOfConditions(JNIEnv*, jobject, jlong) {
  return GuardedEntry("getNumberOfConditions", EntryThreads::Any, jint{0},
                      [] { return static_cast<jint>(NumberOfConditions()); });
}

// The one place an Extension is allocated. Slot 0 of the host-call record
// names the newest object's wrapper; it is null after a failed creation.
JNIEXPORT jlong JNICALL createRunObject(JNIEnv*, jobject wrapper, jobject editBuffer, jobject, jint) {
  RuntimeFunctions& funcs = TheRuntimeFunctions();
  return GuardedEntry("createRunObject", EntryThreads::LoadingOnly, jlong{0}, [&] {
    funcs.javaExtRef = nullptr;
    void* editData = editBuffer != nullptr ? mainThreadEnv->GetDirectBufferAddress(editBuffer) : nullptr;
    auto ext = std::make_unique<Extension>(editData, wrapper);
    const jobject made = ext->Runtime.Refs().Wrapper();
    const jlong handle = HostHandle(AdoptObject(std::move(ext)));
    funcs.javaExtRef = made;
    return handle;
  });
}

// Frees the object now, or, when the host destroys it inside one of its own
// calls (an event handler), when that call ends; it raises nothing more.
JNIEXPORT void JNICALL destroyRunObject(JNIEnv*, jobject, jlong handle, jboolean) {
  GuardedEntry("destroyRunObject", EntryThreads::LoadingOnly, 0, [&] {
    if (handle != 0 && DestroyObject(HandleFromHost(handle)) == DestroyOutcome::NotLive) {
      LogNotLive("destroyRunObject", handle);
    }
    return 0;
  });
}

JNIEXPORT jshort JNICALL handleRunObject(JNIEnv*, jobject, jlong handle) {
  return LifecycleAnswer("handleRunObject", handle, Extension::Handle);
}
JNIEXPORT jshort JNICALL displayRunObject(JNIEnv*, jobject, jlong handle) {
  return LifecycleAnswer("displayRunObject", handle, Extension::Display);
}
JNIEXPORT jshort JNICALL pauseRunObject(JNIEnv*, jobject, jlong handle) {
  return LifecycleAnswer("pauseRunObject", handle, Extension::Pause);
}
JNIEXPORT jshort JNICALL continueRunObject(JNIEnv*, jobject, jlong handle) {
  return LifecycleAnswer("continueRunObject", handle, Extension::Continue);
}

JNIEXPORT jlong JNICALL conditionJump(JNIEnv*, jobject, jlong handle, jint id, jobject condition) {
  const auto body = [&](Extension& ext, const ObjectCall&) {
    HostParamReader reader(ext.Runtime.Refs().Wrapper(), condition, ConditionGetters);
    const bool result = DispatchCondition(ext, id, reader);
    reader.ReleaseTexts();
    return jlong{result ? 1 : 0};
  };
  return GuardedEntry("conditionJump", EntryThreads::LoadingOnly, jlong{0},
                      OnObject("conditionJump", handle, jlong{0}, body));
}

JNIEXPORT void JNICALL actionJump(JNIEnv*, jobject, jlong handle, jint id, jobject action) {
  const auto body = [&](Extension& ext, const ObjectCall&) {
    HostParamReader reader(ext.Runtime.Refs().Wrapper(), action, ActionGetters);
    DispatchAction(ext, id, reader);
    reader.ReleaseTexts();
    return 0;
  };
  GuardedEntry("actionJump", EntryThreads::LoadingOnly, 0, OnObject("actionJump", handle, 0, body));
}

// The texts read are released only after the result has been handed back.
// Whenever no result is handed back (another thread, no live object, a
// failed evaluation, the object destroyed meanwhile), the host gets the
// neutral value of the expression's type, never a stale result: on another
// thread through the environment the VM passed, the one JNI use allowed there.
JNIEXPORT void JNICALL expressionJump(JNIEnv* env, jobject, jlong handle, jint id, jobject expression) {
  const auto body = [&](Extension& ext, const ObjectCall& call) {
    HostParamReader reader(ext.Runtime.Refs().Wrapper(), expression, ExpressionGetters);
    const ExpressionOutcome outcome = DispatchExpression(ext, id, reader);
    if (!call.Destroyed()) HandBackOrReport(ext, id, expression, outcome);
    reader.ReleaseTexts();
    return true;
  };
  bool refused = false;
  const bool handedBack =
      GuardedEntry("expressionJump", EntryThreads::LoadingOnly, false, OnObject("expressionJump", handle, false, body),
                   [&] {
                     refused = true;
                     HandBackNeutralThrough(env, expression, ExpressionReturnType(id));
                   });
  if (handedBack || refused) return;
  GuardedEntry("expressionJump", EntryThreads::LoadingOnly, 0, [&] {
    HandBack(expression, NeutralOutcome(ExpressionReturnType(id)));
    return 0;
  });
}

}  // extern "C"
