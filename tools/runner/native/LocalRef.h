#pragma once
// Owner of one JNI local reference, deleted when the owner goes. The log tap
// runs inside the library's native frames, where local references would
// otherwise pile up until the outermost native call returns.
#include <jni.h>

template <class T>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
  }
  LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(other.ref_) { other.ref_ = nullptr; }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  LocalRef& operator=(LocalRef&&) = delete;

  T get() const { return ref_; }

 private:
  JNIEnv* env_;
  T ref_;
};
