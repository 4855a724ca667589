// The ten native methods: object lifecycle and the three dispatch entries.
#include "android/EntryPoints.h"

#include <cstdint>
#include <exception>
#include <memory>

#include "android/Global.h"
#include "android/JniEnv.h"
#include "android/ParamReaders.h"
#include "android/RuntimeFunctions.h"
#include "document/Extension.h"
#include "frame/Diagnostics.h"
#include "frame/Dispatch.h"

namespace {

// The handle is the object's address, zero-extended to 64 bits.
jlong ToHandle(Extension* ext) { return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(ext)); }
Extension* FromHandle(jlong handle) {
  return reinterpret_cast<Extension*>(static_cast<std::uintptr_t>(handle));
}

void LogEscaped(const char* entry) {
  try {
    throw;
  } catch (const std::exception& e) {
    LogLine(LogError, "%s stopped by an exception: %s.\n", entry, e.what());
  } catch (...) {
    LogLine(LogError, "%s stopped by an unknown exception.\n", entry);
  }
}

// Runs `body` for the object behind `handle`; a zero handle or an escaping
// exception gives `neutral`.
template <class R, class Body>
R WithObject(const char* entry, jlong handle, R neutral, Body&& body) noexcept {
  Extension* ext = FromHandle(handle);
  if (ext == nullptr) return neutral;
  try {
    return body(*ext);
  } catch (...) {
    LogEscaped(entry);
  }
  return neutral;
}

jobject WrapperOf(const Extension& ext) {
  return ext.javaExtPtr.empty() ? nullptr : static_cast<jobject>(ext.javaExtPtr.get());
}

// Hands an expression's result back by its return type (0 integer, 1 text,
// 2 float); any other type, or none, gives integer 0.
using HandBack = void (*)(Extension&, jobject expression, const AceResult&);
constexpr HandBack HandBacks[] = {
    [](Extension& ext, jobject exp, const AceResult& r) { ext.runFuncs.exp_setReturnInt(WrapperOf(ext), exp, r.integer); },
    [](Extension& ext, jobject exp, const AceResult& r) {
      ext.runFuncs.exp_setReturnString(WrapperOf(ext), exp, r.text != nullptr ? r.text : "");
    },
    [](Extension& ext, jobject exp, const AceResult& r) { ext.runFuncs.exp_setReturnFloat(WrapperOf(ext), exp, r.number); },
};

void HandBackResult(Extension& ext, jobject expression, int returnType, const AceResult& result) {
  if (returnType >= 0 && returnType < static_cast<int>(std::size(HandBacks))) {
    HandBacks[returnType](ext, expression, result);
  } else {
    ext.runFuncs.exp_setReturnInt(WrapperOf(ext), expression, 0);
  }
}

// The neutral result of an expression of `returnType`: the empty text, 0.0 or 0.
AceResult NeutralResult(int returnType) {
  AceResult result{};
  if (returnType == 1) {
    result.text = "";
  } else if (returnType == 2) {
    result.number = 0.0f;
  } else {
    result.integer = 0;
  }
  return result;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL getNumberOfConditions(JNIEnv*, jobject, jlong) {
  try {
    return NumberOfConditions();
  } catch (...) {
    LogEscaped("getNumberOfConditions");
  }
  return 0;
}

// The one place an Extension is allocated.
JNIEXPORT jlong JNICALL createRunObject(JNIEnv*, jobject wrapper, jobject editBuffer, jobject, jint) {
  RuntimeFunctions& funcs = TheRuntimeFunctions();
  try {
    void* editData = editBuffer != nullptr ? mainThreadEnv->GetDirectBufferAddress(editBuffer) : nullptr;
    global<jobject> temporary(wrapper, "createRunObject javaExtPtr");
    funcs.javaExtRef = temporary.empty() ? nullptr : temporary.get();
    auto ext = std::make_unique<Extension>(funcs, editData, wrapper);
    funcs.javaExtRef = WrapperOf(*ext);
    return ToHandle(ext.release());
  } catch (...) {
    funcs.javaExtRef = nullptr;
    LogEscaped("createRunObject");
  }
  return 0;
}

// The one place an Extension is freed.
JNIEXPORT void JNICALL destroyRunObject(JNIEnv*, jobject, jlong handle, jboolean) {
  std::unique_ptr<Extension> ext(FromHandle(handle));
}

JNIEXPORT jshort JNICALL handleRunObject(JNIEnv*, jobject, jlong handle) {
  return handle != 0 ? Extension::Handle : 0;
}
JNIEXPORT jshort JNICALL displayRunObject(JNIEnv*, jobject, jlong handle) {
  return handle != 0 ? Extension::Display : 0;
}
JNIEXPORT jshort JNICALL pauseRunObject(JNIEnv*, jobject, jlong handle) {
  return handle != 0 ? Extension::Pause : 0;
}
JNIEXPORT jshort JNICALL continueRunObject(JNIEnv*, jobject, jlong handle) {
  return handle != 0 ? Extension::Continue : 0;
}

JNIEXPORT jlong JNICALL conditionJump(JNIEnv*, jobject, jlong handle, jint id, jobject condition) {
  return WithObject("conditionJump", handle, jlong{0}, [&](Extension& ext) {
    ConditionOrActionManager_Android reader(ext, condition, true);
    const bool result = DispatchCondition(ext, id, reader);
    reader.ReleaseTexts();
    return jlong{result ? 1 : 0};
  });
}

JNIEXPORT void JNICALL actionJump(JNIEnv*, jobject, jlong handle, jint id, jobject action) {
  WithObject("actionJump", handle, 0, [&](Extension& ext) {
    ConditionOrActionManager_Android reader(ext, action, false);
    DispatchAction(ext, id, reader);
    reader.ReleaseTexts();
    return 0;
  });
}

// The texts read are released only after the result has been handed back.
// When the evaluation fails, the host gets the neutral value of the
// expression's type.
JNIEXPORT void JNICALL expressionJump(JNIEnv*, jobject, jlong handle, jint id, jobject expression) {
  const bool handedBack = WithObject("expressionJump", handle, false, [&](Extension& ext) {
    ExpressionManager_Android reader(expression, ext);
    const ExpressionOutcome outcome = DispatchExpression(ext, id, reader);
    HandBackResult(ext, expression, outcome.returnType, outcome.value);
    reader.ReleaseTexts();
    return true;
  });
  if (handedBack || handle == 0) return;
  WithObject("expressionJump", handle, 0, [&](Extension& ext) {
    const int returnType = ExpressionReturnType(id);
    HandBackResult(ext, expression, returnType, NeutralResult(returnType));
    return 0;
  });
}

}  // extern "C"
