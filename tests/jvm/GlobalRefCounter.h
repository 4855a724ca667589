#pragma once
// Counts the JNI global references made and deleted on one thread's
// environment while it lives, by putting a forwarding copy of the
// environment's function table in place (and the original back after).
#include <jni.h>

class GlobalRefCounter {
 public:
  explicit GlobalRefCounter(JNIEnv* env) : env(env), original(env->functions), table(*env->functions) {
    current = this;
    table.NewGlobalRef = &CountedNew;
    table.DeleteGlobalRef = &CountedDelete;
    env->functions = &table;
  }
  ~GlobalRefCounter() {
    env->functions = original;
    current = nullptr;
  }
  GlobalRefCounter(const GlobalRefCounter&) = delete;
  GlobalRefCounter& operator=(const GlobalRefCounter&) = delete;

  long Made() const { return made; }
  long Live() const { return made - deleted; }

 private:
  static jobject JNICALL CountedNew(JNIEnv* e, jobject local) {
    jobject made = current->original->NewGlobalRef(e, local);
    if (made != nullptr) ++current->made;
    return made;
  }
  static void JNICALL CountedDelete(JNIEnv* e, jobject ref) {
    if (ref != nullptr) ++current->deleted;
    current->original->DeleteGlobalRef(e, ref);
  }

  static inline GlobalRefCounter* current = nullptr;
  JNIEnv* env;
  const JNINativeInterface_* original;
  JNINativeInterface_ table;
  long made = 0;
  long deleted = 0;
};
