/*
 * Swaps a patched copy of the environment's JNI function table in for the original, so that global
 * references made and deleted through it are counted, then handled by the real functions.
 */
#include "tests/hardening/jvm/GlobalRefCounter.h"

#include <atomic>
#include <cstdlib>

namespace hardening {

namespace {

const JNINativeInterface_* passOn = nullptr;
std::atomic<long> made{0};
std::atomic<long> deleted{0};

jobject JNICALL CountingNewGlobalRef(JNIEnv* env, jobject ref) {
  jobject global = passOn->NewGlobalRef(env, ref);
  if (global != nullptr) ++made;
  return global;
}

void JNICALL CountingDeleteGlobalRef(JNIEnv* env, jobject ref) {
  // Deleting a null reference does nothing in JNI, so it is passed on uncounted.
  if (ref != nullptr) ++deleted;
  passOn->DeleteGlobalRef(env, ref);
}

}  // namespace

GlobalRefCounter::GlobalRefCounter(JNIEnv* e) : env(e), original(e->functions), patched(*e->functions) {
  if (passOn != nullptr) std::abort();  // one counter at a time
  passOn = original;
  made = 0;
  deleted = 0;
  patched.NewGlobalRef = CountingNewGlobalRef;
  patched.DeleteGlobalRef = CountingDeleteGlobalRef;
  // Goes last, as the hooks call through passOn.
  env->functions = &patched;
}

GlobalRefCounter::~GlobalRefCounter() {
  env->functions = original;
  passOn = nullptr;
}

long GlobalRefCounter::Made() const { return made; }
long GlobalRefCounter::Deleted() const { return deleted; }

}  // namespace hardening
