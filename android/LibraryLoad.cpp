// Loading the library into the VM: bind the natives, fill RuntimeFunctions,
// load the descriptor.
#include <exception>
#include <string>

#include "android/EntryPoints.h"
#include "android/jni/JavaStrings.h"
#include "android/jni/JniEnv.h"
#include "android/jni/LocalRef.h"
#include "android/hostcalls/RuntimeFunctions.h"
#include "frame/catalog/AceCatalog.h"
#include "platform/Diagnostics.h"

namespace quorvel {

namespace {

// Both requested from GetEnv and returned by JNI_OnLoad as the version the library needs.
constexpr jint JniVersion = 0x10006;

// Tried in this order, so the first name wins when both classes exist.
constexpr const char* WrapperClassNames[] = {"Extensions/CRunQuorvel", "Extensions/Quorvel"};

template <class F>
void* Native(F* function) {
  return reinterpret_cast<void*>(function);
}

// Each row ties a Java method name and signature to a function. The VM cannot check the function's
// C++ type, so a signature has to match it by hand: (JZ)V is a jlong and a jboolean returning
// void, as in destroyRunObject after its JNIEnv* and jobject.
const JNINativeMethod NativeMethods[] = {
    {const_cast<char*>("vantrel_getNumberOfConditions"), const_cast<char*>("(J)I"), Native(getNumberOfConditions)},
    {const_cast<char*>("vantrel_createRunObject"),
     const_cast<char*>("(Ljava/nio/ByteBuffer;LRunLoop/CCreateObjectInfo;I)J"), Native(createRunObject)},
    {const_cast<char*>("vantrel_destroyRunObject"), const_cast<char*>("(JZ)V"), Native(destroyRunObject)},
    {const_cast<char*>("vantrel_handleRunObject"), const_cast<char*>("(J)S"), Native(handleRunObject)},
    {const_cast<char*>("vantrel_displayRunObject"), const_cast<char*>("(J)S"), Native(displayRunObject)},
    {const_cast<char*>("vantrel_pauseRunObject"), const_cast<char*>("(J)S"), Native(pauseRunObject)},
    {const_cast<char*>("vantrel_continueRunObject"), const_cast<char*>("(J)S"), Native(continueRunObject)},
    {const_cast<char*>("vantrel_conditionJump"), const_cast<char*>("(JILConditions/CCndExtension;)J"),
     Native(conditionJump)},
    {const_cast<char*>("vantrel_actionJump"), const_cast<char*>("(JILActions/CActExtension;)V"), Native(actionJump)},
    {const_cast<char*>("vantrel_expressionJump"), const_cast<char*>("(JILExpressions/CNativeExpInstance;)V"),
     Native(expressionJump)},
};
constexpr jint NativeMethodCount = static_cast<jint>(sizeof NativeMethods / sizeof NativeMethods[0]);
// Adding or dropping a row stops the build until this count is changed too.
static_assert(NativeMethodCount == 10);

// The wrapper class: the first name that exists. Neither ends the load.
jclass FindWrapperClass(JNIEnv* env) {
  for (const char* name : WrapperClassNames) {
    if (jclass cls = env->FindClass(name)) return cls;
    // A failed FindClass leaves an exception pending, and the next name cannot be looked up until
    // it is cleared.
    if (env->ExceptionCheck()) env->ExceptionClear();
  }
  FatalStop("Couldn't find class %s. Aborting load of extension.\n", WrapperClassNames[1]);
}

void RegisterNativeMethods(JNIEnv* env, jclass cls) {
  if (env->RegisterNatives(cls, NativeMethods, NativeMethodCount) >= 0) return;
  // GetJavaExceptionStr takes no environment, and JNI_OnLoad sets threadEnv only after
  // registration, so this failure path sets it first.
  threadEnv = mainThreadEnv;
  const std::string error = GetJavaExceptionStr();
  FatalStop("Failed to register natives for ext %s; error %s.\n", ProductName, error.c_str());
}

}  // namespace

}  // namespace quorvel

using namespace quorvel;

extern "C" JNIEXPORT QUORVEL_VM_ENTRY jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  try {
    // GetEnv gives an error on a thread the VM does not know, so the loading thread has to be
    // attached already; the attach below then leaves it attached and yields its environment.
    if (const jint result = vm->GetEnv(reinterpret_cast<void**>(&mainThreadEnv), JniVersion); result != 0) {
      FatalStop("GetEnv failed with error %d.\n", result);
    }
    javaVM = vm;
    if (const jint result = AttachCurrent(vm, &mainThreadEnv, nullptr, false); result != 0) {
      FatalStop("AttachCurrentThread failed with error %d.\n", result);
    }
    const LocalRef<jclass> wrapperClass(mainThreadEnv, FindWrapperClass(mainThreadEnv));
    RegisterNativeMethods(mainThreadEnv, wrapperClass.get());
    FillRuntimeFunctions(TheRuntimeFunctions());
    threadEnv = mainThreadEnv;
    // Recorded before the descriptor is loaded; from here on OnLoadingThread can tell this thread
    // from others.
    RecordMainThread();
    LoadDescriptor();  // parses only the first time
    return JniVersion;
  } catch (const std::exception& e) {
    LogLine(LogError, "JNI_OnLoad stopped by an exception: %s.\n", e.what());
  } catch (...) {
    LogLine(LogError, "JNI_OnLoad stopped by an unknown exception.\n");
  }
  // Reached only after an exception; JNI_ERR makes the VM refuse the library, so the Java load
  // call fails instead of running half set up.
  return JNI_ERR;
}

// Releases nothing: the environments, thread record and descriptor set up by JNI_OnLoad stay as
// they are.
extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {}
