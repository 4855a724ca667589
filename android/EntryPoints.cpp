// The ten native methods: object lifecycle and the three dispatch entries.
#include "android/EntryPoints.h"

#include <cstdint>
#include <memory>

#include "android/EntryGuards.h"
#include "android/jni/Global.h"
#include "android/jni/JniEnv.h"
#include "android/hostcalls/ParamReaders.h"
#include "android/hostcalls/RuntimeFunctions.h"
#include "document/Extension.h"
#include "platform/Diagnostics.h"
#include "frame/dispatch/Dispatch.h"
#include "frame/dispatch/LiveObjects.h"

namespace {

jobject WrapperOf(const Extension& ext) {
  return ext.javaExtPtr.empty() ? nullptr : static_cast<jobject>(ext.javaExtPtr.get());
}

// Runs `body` for the object behind `handle` while holding a call on it.
// Another thread, a handle that names no live object, an escaping exception,
// or the object's destruction during the call give `neutral`.
template <class R, class Body>
R WithObject(const char* entry, jlong handle, R neutral, Body&& body) noexcept {
  if (!OnLoadingThread(entry)) return neutral;
  try {
    const ObjectCall call(HandleFromHost(handle));
    if (call.Object() == nullptr) {
      LogNotLive(entry, handle);
      return neutral;
    }
    const R result = body(*call.Object(), call);
    return call.Destroyed() ? neutral : result;
  } catch (...) {
    LogEscaped(entry);
  }
  return neutral;
}

// The lifecycle answers need no object: they are given for any handle, but
// a handle that names no live object (other than 0) is logged.
jshort LifecycleAnswer(const char* entry, jlong handle, std::int16_t answer) {
  if (OnLoadingThread(entry) && handle != 0 && !IsLiveObject(HandleFromHost(handle))) LogNotLive(entry, handle);
  return answer;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL getNumberOfConditions(JNIEnv*, jobject, jlong) {
  try {
    OnLoadingThread("getNumberOfConditions");  // the count is fixed at load: given on any thread
    return NumberOfConditions();
  } catch (...) {
    LogEscaped("getNumberOfConditions");
  }
  return 0;
}

// The one place an Extension is allocated.
JNIEXPORT jlong JNICALL createRunObject(JNIEnv*, jobject wrapper, jobject editBuffer, jobject, jint) {
  if (!OnLoadingThread("createRunObject")) return 0;
  RuntimeFunctions& funcs = TheRuntimeFunctions();
  try {
    void* editData = editBuffer != nullptr ? mainThreadEnv->GetDirectBufferAddress(editBuffer) : nullptr;
    global<jobject> temporary(wrapper, "createRunObject javaExtPtr");
    funcs.javaExtRef = temporary.empty() ? nullptr : temporary.get();
    auto ext = std::make_unique<Extension>(funcs, editData, wrapper);
    funcs.javaExtRef = WrapperOf(*ext);
    return HostHandle(AdoptObject(std::move(ext)));
  } catch (...) {
    funcs.javaExtRef = nullptr;
    LogEscaped("createRunObject");
  }
  return 0;
}

// Frees the object now, or, when the host destroys it inside one of its own
// calls (an event handler), when that call ends; it raises nothing more.
JNIEXPORT void JNICALL destroyRunObject(JNIEnv*, jobject, jlong handle, jboolean) {
  if (!OnLoadingThread("destroyRunObject") || handle == 0) return;
  try {
    if (DestroyObject(HandleFromHost(handle)) == DestroyOutcome::NotLive) LogNotLive("destroyRunObject", handle);
  } catch (...) {
    LogEscaped("destroyRunObject");
  }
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
  return WithObject("conditionJump", handle, jlong{0}, [&](Extension& ext, const ObjectCall&) {
    ConditionOrActionManager_Android reader(ext, condition, true);
    const bool result = DispatchCondition(ext, id, reader);
    reader.ReleaseTexts();
    return jlong{result ? 1 : 0};
  });
}

JNIEXPORT void JNICALL actionJump(JNIEnv*, jobject, jlong handle, jint id, jobject action) {
  WithObject("actionJump", handle, 0, [&](Extension& ext, const ObjectCall&) {
    ConditionOrActionManager_Android reader(ext, action, false);
    DispatchAction(ext, id, reader);
    reader.ReleaseTexts();
    return 0;
  });
}

// The texts read are released only after the result has been handed back.
// Whenever no result is handed back (another thread, no live object, a
// failed evaluation, the object destroyed meanwhile), the host gets the
// neutral value of the expression's type, never a stale result.
JNIEXPORT void JNICALL expressionJump(JNIEnv* env, jobject, jlong handle, jint id, jobject expression) {
  if (!OnLoadingThread("expressionJump")) {
    HandBackNeutralThrough(env, expression, ExpressionReturnType(id));
    return;
  }
  const bool handedBack = WithObject("expressionJump", handle, false, [&](Extension& ext, const ObjectCall& call) {
    ExpressionManager_Android reader(expression, ext);
    const ExpressionOutcome outcome = DispatchExpression(ext, id, reader);
    if (!call.Destroyed()) HandBack(expression, outcome);
    reader.ReleaseTexts();
    return true;
  });
  if (handedBack) return;
  try {
    HandBack(expression, NeutralOutcome(ExpressionReturnType(id)));
  } catch (...) {
    LogEscaped("expressionJump");
  }
}

}  // extern "C"
