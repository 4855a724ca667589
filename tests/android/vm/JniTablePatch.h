#pragma once
// A forwarding copy of one thread's JNI function table: the test host puts
// its own functions in some slots of the copy (counting, checking, speaking
// another VM's dialect) and each of them passes on through Next(), the table
// that was in place before. Installed while the patch lives; patches stack,
// and must be undone in the reverse order (scopes do that).
//
// The library keeps the loading thread's environment, so on that thread a
// patch sees every call it makes.
#include <jni.h>

namespace quorvel::jvm_test {

class JniTablePatch {
 public:
  // `fill` puts the patch's functions into the copy before it is installed.
  template <class Fill>
  JniTablePatch(JNIEnv* env, Fill fill) : env(env), next(env->functions), table(*env->functions) {
    fill(table);
    env->functions = &table;
  }
  ~JniTablePatch() { env->functions = next; }
  JniTablePatch(const JniTablePatch&) = delete;
  JniTablePatch& operator=(const JniTablePatch&) = delete;

  const JNINativeInterface_& Next() const { return *next; }

 private:
  JNIEnv* env;
  const JNINativeInterface_* next;
  JNINativeInterface_ table;
};

}  // namespace quorvel::jvm_test
