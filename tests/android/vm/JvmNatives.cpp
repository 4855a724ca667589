// The library's natives, called through their Java declarations on the
// wrapper, as the game runtime calls them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "tests/android/vm/Jvm.h"


namespace quorvel::jvm_test {
namespace {

// The edittime block every object is created with (zeroed, process-wide).
std::array<std::uint8_t, 256>& EdittimeBlock() {
  // Static storage is needed because NewDirectByteBuffer wraps this memory without copying it, and
  // Java may hold the buffer after the call that made it has returned.
  static std::array<std::uint8_t, 256> block{};
  return block;
}

}  // namespace

// Forms the whole body of a member function that has a `wrapper` parameter. Kind is pasted into
// the JNI call's name, so Int becomes CallIntMethod, and it must agree with the return letter that
// ends the signature. A missing method has already failed the test in Method, and `{}` then
// returns zero. The last return has no semicolon because the place of use supplies it.
#define QUORVEL_CALL_NATIVE(Kind, name, signature, ...)                  \
  jmethodID method = Method(wrapper, name, signature);                   \
  if (method == nullptr) return {};                                      \
  auto result = env->Call##Kind##Method(wrapper, method, __VA_ARGS__);   \
  CheckJava(name);                                                       \
  return result

jint Jvm::GetNumberOfConditions(jobject wrapper, jlong handle) {
  QUORVEL_CALL_NATIVE(Int, "vantrel_getNumberOfConditions", "(J)I", handle);
}

jlong Jvm::CreateRunObject(jobject wrapper, jint version) {
  jobject edittime = env->NewDirectByteBuffer(EdittimeBlock().data(), EdittimeBlock().size());
  jclass infoType = FindClass("RunLoop/CCreateObjectInfo");
  jobject info = env->NewObject(infoType, env->GetMethodID(infoType, "<init>", "()V"));
  jmethodID method =
      Method(wrapper, "vantrel_createRunObject", "(Ljava/nio/ByteBuffer;LRunLoop/CCreateObjectInfo;I)J");
  // Stays 0 when the method is not found, and control still reaches the deletions below, so the
  // three local references are released on both paths.
  jlong handle = 0;
  if (method != nullptr) {
    handle = env->CallLongMethod(wrapper, method, edittime, info, version);
    CheckJava("vantrel_createRunObject");
  }
  env->DeleteLocalRef(info);
  env->DeleteLocalRef(infoType);
  env->DeleteLocalRef(edittime);
  return handle;
}

void Jvm::DestroyRunObject(jobject wrapper, jlong handle) {
  jmethodID method = Method(wrapper, "vantrel_destroyRunObject", "(JZ)V");
  if (method == nullptr) return;
  env->CallVoidMethod(wrapper, method, handle, JNI_FALSE);
  CheckJava("vantrel_destroyRunObject");
}

jshort Jvm::HandleRunObject(jobject wrapper, jlong handle) {
  QUORVEL_CALL_NATIVE(Short, "vantrel_handleRunObject", "(J)S", handle);
}
jshort Jvm::DisplayRunObject(jobject wrapper, jlong handle) {
  QUORVEL_CALL_NATIVE(Short, "vantrel_displayRunObject", "(J)S", handle);
}
jshort Jvm::PauseRunObject(jobject wrapper, jlong handle) {
  QUORVEL_CALL_NATIVE(Short, "vantrel_pauseRunObject", "(J)S", handle);
}
jshort Jvm::ContinueRunObject(jobject wrapper, jlong handle) {
  QUORVEL_CALL_NATIVE(Short, "vantrel_continueRunObject", "(J)S", handle);
}
jlong Jvm::ConditionJump(jobject wrapper, jlong handle, jint id, jobject condition) {
  QUORVEL_CALL_NATIVE(Long, "vantrel_conditionJump", "(JILConditions/CCndExtension;)J", handle, id, condition);
}
#undef QUORVEL_CALL_NATIVE

// Written out because the macro stores the call's result in a variable, which a void call does not
// have.
void Jvm::ActionJump(jobject wrapper, jlong handle, jint id, jobject action) {
  jmethodID method = Method(wrapper, "vantrel_actionJump", "(JILActions/CActExtension;)V");
  if (method == nullptr) return;
  env->CallVoidMethod(wrapper, method, handle, id, action);
  CheckJava("vantrel_actionJump");
}

void Jvm::ExpressionJump(jobject wrapper, jlong handle, jint id, jobject expression) {
  jmethodID method = Method(wrapper, "vantrel_expressionJump", "(JILExpressions/CNativeExpInstance;)V");
  if (method == nullptr) return;
  env->CallVoidMethod(wrapper, method, handle, id, expression);
  CheckJava("vantrel_expressionJump");
}

}  // namespace quorvel::jvm_test
