#pragma once
// Counts the JNI global references made and deleted through one thread's
// environment while it lives: its NewGlobalRef and DeleteGlobalRef count and
// pass on (a JniTablePatch). The library keeps the loading thread's
// environment, so on that thread this sees all its global references. One
// counter at a time.
#include <jni.h>

#include <cstdlib>

#include "tests/android/vm/JniTablePatch.h"

namespace quorvel::jvm_test {

class GlobalRefCounter {
 public:
  explicit GlobalRefCounter(JNIEnv* env)
      : patch(env, [this](JNINativeInterface_& table) {
          if (current != nullptr) std::abort();  // one counter at a time
          current = this;
          table.NewGlobalRef = &CountedNew;
          table.DeleteGlobalRef = &CountedDelete;
        }) {}
  ~GlobalRefCounter() { current = nullptr; }
  GlobalRefCounter(const GlobalRefCounter&) = delete;
  GlobalRefCounter& operator=(const GlobalRefCounter&) = delete;

  long Made() const { return made; }
  long Deleted() const { return deleted; }
  long Live() const { return made - deleted; }

 private:
  static jobject JNICALL CountedNew(JNIEnv* e, jobject local) {
    jobject global = current->patch.Next().NewGlobalRef(e, local);
    if (global != nullptr) ++current->made;
    return global;
  }
  static void JNICALL CountedDelete(JNIEnv* e, jobject ref) {
    if (ref != nullptr) ++current->deleted;
    current->patch.Next().DeleteGlobalRef(e, ref);
  }

  static inline GlobalRefCounter* current = nullptr;
  long made = 0;
  long deleted = 0;
  JniTablePatch patch;  // last: installed once the counts are in place
};

}  // namespace quorvel::jvm_test
