// Test handlers run inside a "ho" object's generateEvent: each is a
// testsupport.NativeEventHandler whose slot picks the C++ function.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/android/vm/Capture.h"
#include "tests/android/vm/Jvm.h"


namespace quorvel::jvm_test {
namespace {

// A handler's index here is the slot its Java object carries. Handlers are only appended, so a
// slot given out earlier keeps naming the same function.
std::vector<std::function<void(int, int)>>& Handlers() {
  static std::vector<std::function<void(int, int)>> handlers;
  return handlers;
}

void JNICALL OnEvent(JNIEnv* env, jobject self, jint id, jint value) {
  jclass type = env->GetObjectClass(self);
  const jint slot = env->GetIntField(self, env->GetFieldID(type, "slot", "I"));
  env->DeleteLocalRef(type);
  // A C++ exception must not unwind into the VM's frames that called this native. The block also
  // covers at(), which throws for a slot outside the vector, so a bad slot becomes a test failure
  // too.
  try {
    auto& handler = Handlers().at(static_cast<std::size_t>(slot));
    if (handler) handler(id, value);
  } catch (...) {
    ADD_FAILURE() << "an event handler threw";
  }
}

}  // namespace

void RegisterEventHandlerNatives(JNIEnv* env) {
  jclass type = env->FindClass("testsupport/NativeEventHandler");
  if (type == nullptr) {
    std::fprintf(stderr, "testsupport.NativeEventHandler is not on the class path.\n");
    std::abort();
  }
  static const JNINativeMethod methods[] = {
      {const_cast<char*>("onEvent"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(&OnEvent)},
  };
  if (env->RegisterNatives(type, methods, 1) != JNI_OK) std::abort();
  env->DeleteLocalRef(type);
}

void Jvm::OnEvent(jobject ho, std::function<void(int id, int value)> handler) {
  Handlers().push_back(std::move(handler));
  jclass type = FindClass("testsupport/NativeEventHandler");
  // The slot is the index of the handler just appended: the first registration leaves a size of 1
  // and passes slot 0, the second passes slot 1.
  jobject made = env->NewObject(type, env->GetMethodID(type, "<init>", "(I)V"),
                                static_cast<jint>(Handlers().size() - 1));
  jmethodID set = Method(ho, "setHandler", "(LObjects/EventHandler;)V");
  if (set != nullptr) env->CallVoidMethod(ho, set, made);
  CheckJava("setHandler");
  env->DeleteLocalRef(made);
  env->DeleteLocalRef(type);
}

}  // namespace quorvel::jvm_test
