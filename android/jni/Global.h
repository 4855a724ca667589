#pragma once
// global<T>: the one owner of a JNI global reference. Move-only; the source
// of a move is left empty; the destructor deletes only a non-null reference
// and never throws. Reading an empty one logs where it was made and raises
// SIGTRAP (the guarded read).
#include <jni.h>

#include <type_traits>
#include <utility>

namespace quorvel {

namespace global_detail {
// Shared by every global<>.
jobject MakeGlobal(jobject local, const char* name);
void DeleteGlobal(jobject ref);
void ReportEmptyRead(const void* holder, const char* name);
}  // namespace global_detail

template <class T>
class global {
  static_assert(std::is_convertible_v<T, jobject>, "global<> holds JNI references");

 public:
  global() = default;
  global(T local, const char* label)
      : ref(static_cast<T>(global_detail::MakeGlobal(local, label))), name(label) {}
  ~global() { reset(); }

  global(const global&) = delete;
  global& operator=(const global&) = delete;
  global(global&& other) noexcept : ref(std::exchange(other.ref, nullptr)), name(other.name) {}
  global& operator=(global&& other) noexcept {
    if (this != &other) {
      reset();
      ref = std::exchange(other.ref, nullptr);
      name = other.name;
    }
    return *this;
  }

  // The guarded read.
  operator T() const {
    if (ref == nullptr) global_detail::ReportEmptyRead(this, name);
    return ref;
  }
  T get() const { return static_cast<T>(*this); }
  bool empty() const { return ref == nullptr; }
  const char* label() const { return name; }

  void reset() noexcept {
    if (ref != nullptr) global_detail::DeleteGlobal(ref);
    ref = nullptr;
  }

 private:
  T ref = nullptr;
  const char* name = "unset";
};

static_assert(!std::is_copy_constructible_v<global<jobject>>);
static_assert(!std::is_copy_assignable_v<global<jobject>>);
static_assert(std::is_nothrow_move_constructible_v<global<jobject>>);
static_assert(std::is_nothrow_move_assignable_v<global<jobject>>);

}  // namespace quorvel
