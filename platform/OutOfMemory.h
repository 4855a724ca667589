#pragma once
// Memory that ran out while doing something that can be named: thrown in
// place of the std::bad_alloc caught (once whatever was half changed is put
// back), so that the dispatcher reports it in those words ("parsing a text
// of 10485760 bytes"). An allocation that fails anywhere else reaches the
// dispatcher as a plain bad_alloc and is reported by the call's kind and
// ID. Making and copying one allocates nothing.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <new>

namespace quorvel {

class OutOfMemoryWhile : public std::bad_alloc {
 public:
  // The room for any activity a report names, its terminating NUL included
  // (a longer one is cut to it). The longest written here, "handing a text
  // of 18446744073709551615 bytes to the game", takes 57.
  static constexpr std::size_t ActivityRoom = 96;

  explicit OutOfMemoryWhile(const char* format, ...) noexcept __attribute__((format(printf, 2, 3))) {
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(activity, sizeof activity, format, args);
    va_end(args);
  }

  const char* what() const noexcept override { return "out of memory"; }
  // What the member was doing, as the report words it after "while ".
  const char* Activity() const noexcept { return activity; }

 private:
  char activity[ActivityRoom];
};

}  // namespace quorvel
