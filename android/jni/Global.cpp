// The functions behind every global<>.
#include "android/jni/Global.h"

#include <csignal>

#include "android/jni/JavaStrings.h"
#include "android/jni/JniEnv.h"
#include "platform/Diagnostics.h"

namespace quorvel {

namespace {

// The environment to delete a reference with. Static global<> objects die at
// process exit, possibly on a thread that never had Java access (exit called
// from elsewhere); there the VM is going away and the reference is left.
JNIEnv* DeletingEnv() {
  if (threadEnv != nullptr) return threadEnv;
  void* env = nullptr;
  if (javaVM != nullptr && javaVM->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
  return nullptr;
}

}  // namespace

jobject global_detail::MakeGlobal(jobject local, const char* name) {
  if (local == nullptr) {
    LogLine(LogError, "Couldn't make global ref from null (in \"%s\"). Check the calling function.\n", name);
    return nullptr;
  }
  jobject made = threadEnv->NewGlobalRef(local);
  if (made == nullptr) {
    LogLine(LogError, "Couldn't make global ref from %p [1], error: %s.\n", static_cast<void*>(local),
            GetJavaExceptionStr().c_str());
  }
  return made;
}

void global_detail::DeleteGlobal(jobject ref) {
  if (JNIEnv* env = DeletingEnv()) env->DeleteGlobalRef(ref);
}

void global_detail::ReportEmptyRead(const void* holder, const char* name) {
  LogLine(LogError, "null global ref at %p \"%s\" was copied!\n", holder, name);
  std::raise(SIGTRAP);
}

}  // namespace quorvel
