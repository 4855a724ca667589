#pragma once
// LocalRef<T>: the owner of one JNI local reference made in a native call;
// deletes it when the owner goes, so loops driven from native code do not
// fill the local reference table before the outermost native call returns.
// Movable (the source is left empty), not copyable.
#include <jni.h>

#include <utility>

namespace quorvel {

template <class T>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, T ref) : env(env), ref(ref) {}
  ~LocalRef() {
    if (ref != nullptr) env->DeleteLocalRef(ref);
  }
  LocalRef(LocalRef&& other) noexcept : env(other.env), ref(std::exchange(other.ref, nullptr)) {}
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  LocalRef& operator=(LocalRef&&) = delete;

  T get() const { return ref; }
  explicit operator bool() const { return ref != nullptr; }
  // Gives the reference up to a caller that deletes it itself.
  T release() { return std::exchange(ref, nullptr); }

 private:
  JNIEnv* env;
  T ref;
};

}  // namespace quorvel
