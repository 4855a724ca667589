#pragma once
// Counts the JNI global references made and deleted through one thread's
// environment by swapping in a copy of its function table whose
// NewGlobalRef and DeleteGlobalRef count and pass on. The library keeps the
// loading thread's environment, so on that thread this sees all its global
// references. One counter at a time; the table is restored on destruction.

#include <jni.h>

namespace hardening {

class GlobalRefCounter {
 public:
  explicit GlobalRefCounter(JNIEnv* env);
  ~GlobalRefCounter();
  GlobalRefCounter(const GlobalRefCounter&) = delete;
  GlobalRefCounter& operator=(const GlobalRefCounter&) = delete;

  long Made() const;
  long Deleted() const;
  long Live() const { return Made() - Deleted(); }

 private:
  JNIEnv* env;
  const JNINativeInterface_* original;
  JNINativeInterface_ patched;
};

}  // namespace hardening
