// The runtime's further host services: the event number, unembedding a
// path, the "ho" object's lifecycle calls, pushed events and the position.
#include <pthread.h>

#include <string>

#include "android/jni/JavaCalls.h"
#include "android/jni/JavaStrings.h"
#include "android/jni/JniEnv.h"
#include "android/runtime/RuntimeHostRefs.h"
#include "platform/TextCodec.h"
#include "platform/Diagnostics.h"

using namespace quorvel;

namespace {

// False until RecordMainThread has set the flag, so an unset thread id is never compared.
bool OnMainThread() { return mainThreadIdSet && pthread_equal(mainThreadId, pthread_self()) != 0; }

// A wrapper method looked up until found; a failed lookup stops the process.
jmethodID WrapperMethod(jmethodID& cache, jclass cls, const char* name, const char* signature) {
  // A null class skips the lookup and ends in the same fatal stop as a method that is not found.
  if (cache == nullptr && cls != nullptr) cache = threadEnv->GetMethodID(cls, name, signature);
  if (cache == nullptr) {
    // FatalStop goes on to call FatalError through JNI, so the pending exception is cleared first.
    if (threadEnv->ExceptionCheck()) threadEnv->ExceptionClear();
    FatalStop("Failed to find CRunQuorvel's %s method in Java wrapper file.\n", name);
  }
  return cache;
}

// The "ho" object's argument-less calls, each looked up once per process.
enum HoCall { HoPause, HoResume, HoRedisplay, HoRedraw, HoDestroy, HoRehandle, HoCallCount };

// The flag tells "not tried yet" from "tried and not found", since id is null in both cases.
struct HoMethod {
  const char* name;
  bool lookedUp = false;
  jmethodID id = nullptr;
};

// CallHo indexes this table by HoCall, so the entries must stay in the enum's order: HoRehandle is
// 5 and picks "reHandle". The slots are shared by all Runtime objects.
HoMethod hoMethods[HoCallCount] = {{"pause"}, {"resume"}, {"redisplay"}, {"redraw"}, {"destroy"}, {"reHandle"}};

void CallHo(const Oskel::Runtime::HostRefs& refs, HoCall which) {
  JNIEnv* env = threadEnv;
  HoMethod& method = hoMethods[which];
  // The flag is set before the lookup, so a method that was not found is not looked up again. An
  // object without a host class leaves the flag unset, and a later object that has one can still
  // do the lookup.
  if (!method.lookedUp && refs.HoClass() != nullptr) {
    method.lookedUp = true;
    method.id = env->GetMethodID(refs.HoClass(), method.name, "()V");
  }
  if (method.id == nullptr || refs.Ho() == nullptr) {
    const std::string text = GetJavaExceptionStr();
    LogLine(LogError, "Could not find %s method, got exception %s.\n", method.name, text.c_str());
    return;
  }
  env->CallVoidMethod(refs.Ho(), method.id);
  // An exception thrown by the Java method is logged under the method's name; the caller gets no
  // sign of it.
  JavaCallFailed(env, method.name);
}

}  // namespace

int Oskel::Runtime::GetCurrentFusionEventNum() {
  // The thread is checked before any JNI call. A caller cannot tell this -1 from the one returned
  // when the Java call throws.
  if (!OnMainThread()) {
    LogLine(LogError, "Read GetCurrentFusionEventNum from non-main thread. Returning -1.\n");
    return -1;
  }
  static jmethodID cache = nullptr;
  JNIEnv* env = threadEnv;
  const jmethodID method = WrapperMethod(cache, refs->WrapperClass(), "vantrel_jni_getCurrentFusionEventNum", "()I");
  const int number = env->CallIntMethod(refs->Wrapper(), method);
  // The value of a JNI call that threw is meaningless, so -1 replaces it.
  return JavaCallFailed(env, "vantrel_jni_getCurrentFusionEventNum") ? -1 : number;
}

std::string Oskel::Runtime::MakePathUnembeddedIfNeeded(const char* path) {
  // A null or empty path gives this fixed text without a call into Java, while a failed call gives
  // an empty string.
  if (path == nullptr || *path == '\0') return ">File path was blank";
  static jmethodID cache = nullptr;
  JNIEnv* env = threadEnv;
  const jmethodID method = WrapperMethod(cache, refs->WrapperClass(), "vantrel_jni_makePathUnembeddedIfNeeded",
                                         "(Ljava/lang/String;)Ljava/lang/String;");
  const LocalRef<jstring> given(env, ToJavaString(path));
  const LocalRef<jstring> result(env, static_cast<jstring>(env->CallObjectMethod(refs->Wrapper(), method, given.get())));
  // The exception check stands first so that it also runs when the result is null; otherwise an
  // exception could stay pending into the next JNI call.
  if (JavaCallFailed(env, "vantrel_jni_makePathUnembeddedIfNeeded") || !result) return std::string();
  const JavaStringChars chars(env, result.get());
  // Getting the characters can itself fail and leave an exception, which is taken here before the
  // empty string is returned.
  if (chars.get() == nullptr) {
    JavaCallFailed(env, "vantrel_jni_makePathUnembeddedIfNeeded");
    return std::string();
  }
  // Modified UTF-8 writes a character beyond U+FFFF as two surrogates of three bytes each, where
  // standard UTF-8 uses four bytes, so the text is converted before it leaves.
  return FromModifiedUtf8(chars.get());
}

void Oskel::Runtime::Pause() { CallHo(*refs, HoPause); }
void Oskel::Runtime::Resume() { CallHo(*refs, HoResume); }
void Oskel::Runtime::Redisplay() { CallHo(*refs, HoRedisplay); }
void Oskel::Runtime::Redraw() { CallHo(*refs, HoRedraw); }
void Oskel::Runtime::Destroy() { CallHo(*refs, HoDestroy); }
void Oskel::Runtime::Rehandle() { CallHo(*refs, HoRehandle); }

// Unlike GenerateEvent, this looks the method up on each call and does not consult silenced.
void Oskel::Runtime::PushEvent(int id) {
  JNIEnv* env = threadEnv;
  const jmethodID method = FindMethod(env, refs->HoClass(), "pushEvent", "(II)V");
  if (MissingMethod(method, "PushEvent") || refs->Ho() == nullptr) return;
  env->CallVoidMethod(refs->Ho(), method, id, 0);
  JavaCallFailed(env, "pushEvent");
}

// The position goes to the wrapper object, not to the "ho" object the lifecycle and event calls
// use.
void Oskel::Runtime::SetPosition(int x, int y) {
  JNIEnv* env = threadEnv;
  const jmethodID method = FindMethod(env, refs->WrapperClass(), "setPosition", "(II)V");
  if (MissingMethod(method, "SetPosition") || refs->Wrapper() == nullptr) return;
  env->CallVoidMethod(refs->Wrapper(), method, x, y);
  JavaCallFailed(env, "setPosition");
}
