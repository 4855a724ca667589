// Oskel::Runtime on Android: its Java references and GenerateEvent.
#include <memory>
#include <string>

#include "android/jni/JavaCalls.h"
#include "android/jni/JavaStrings.h"
#include "android/jni/JniEnv.h"
#include "android/runtime/RuntimeHostRefs.h"
#include "platform/Diagnostics.h"

using namespace quorvel;

namespace {

// The format must hold exactly one %s, which takes the text of the Java exception behind the
// failed lookup.
void LogLookupFailure(const char* format) {
  const std::string text = GetJavaExceptionStr();
  LogLine(LogError, format, text.c_str());
}

}  // namespace

// Each lookup goes on with what the one before it gave; a lookup that
// cannot start (an earlier one failed) is logged like a failed one.
Oskel::Runtime::Runtime(HostRef wrapper)
    : refs(std::make_unique<HostRefs>()) {
  // A JNIEnv is valid only on its own thread, so this constructor has to run on the main thread;
  // GenerateEvent uses the calling thread's env instead.
  JNIEnv* env = mainThreadEnv;
  refs->javaExtPtr = global<jobject>(static_cast<jobject>(wrapper), "Oskel::Runtime::javaExtPtr from Oskel::Runtime ctor");

  // GetObjectClass must not be given null. With no wrapper the class reference stays empty, and
  // the next check logs that and returns.
  if (refs->Wrapper() != nullptr) {
    const LocalRef<jclass> cls(env, env->GetObjectClass(refs->Wrapper()));
    refs->javaExtPtrClass = global<jclass>(cls.get(), "Extension::javaExtPtrClass from Extension ctor");
  }
  if (refs->WrapperClass() == nullptr) {
    LogLookupFailure("Could not get javaExtPtrClass, got exception %s.\n");
    return;
  }

  // JNI matches the field's declared type as well as its name, so a change of either on the Java
  // side makes this lookup fail.
  const jfieldID hoField = env->GetFieldID(refs->WrapperClass(), "ho", "LObjects/CExtension;");
  if (hoField == nullptr) {
    LogLookupFailure("Could not get javaHoField, got exception %s.\n");
    return;
  }

  // A field that holds null stores nothing, so Ho() gives null below and construction ends with
  // javaHoClass empty too.
  const LocalRef<jobject> ho(env, env->GetObjectField(refs->Wrapper(), hoField));
  if (ho) refs->javaHoObject = global<jobject>(ho.get(), "Extension::javaHoObject from Extension ctor");
  if (refs->Ho() == nullptr) {
    LogLookupFailure("Could not get javaHoObject, got exception %s.\n");
    return;
  }

  const LocalRef<jclass> hoClass(env, env->GetObjectClass(refs->Ho()));
  refs->javaHoClass = global<jclass>(hoClass.get(), "Extension::javaHoClass from Extension ctor");
  if (refs->HoClass() == nullptr) LogLookupFailure("Could not find javaHoClass method, got exception %s.\n");
}

// The HostRefs destructor deletes the four references in the order above.
Oskel::Runtime::~Runtime() = default;

void Oskel::Runtime::GenerateEvent(int id) {
  if (silenced) return;
  JNIEnv* env = threadEnv;
  if (refs->Ho() == nullptr || refs->HoClass() == nullptr) {
    LogLine(LogError, "GenerateEvent ID %i skipped: the object has no host object to raise it on.\n", id);
    return;
  }
  // The static keeps the first lookup's result for the process, and later calls on other objects
  // reuse it. The reference check above has to come first, so that this single lookup is made with
  // a real class.
  static const jmethodID method = FindMethod(env, refs->HoClass(), "generateEvent", "(II)V");
  if (MissingMethod(method, "GenerateEvent")) return;
  env->CallVoidMethod(refs->Ho(), method, id, 0);
  JavaCallFailed(env, "GenerateEvent");
}
