// The variadic front doors of the reporting channels, over whichever
// LogLineV and MessageBox the build links (the Android log and toasts, or
// the headless recorder).
#include <cstdarg>

#include "platform/Diagnostics.h"

namespace quorvel {

void LogLine(int priority, const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogLineV(priority, format, args);
  va_end(args);
}

#define QUORVEL_BOX(type)                                     \
  va_list args;                                               \
  va_start(args, format);                                     \
  const int result = MessageBox(title, format, args, type);   \
  va_end(args);                                               \
  return result

int ErrorBox(const char* title, const char* format, ...) { QUORVEL_BOX(BoxType::Error); }
int InfoBox(const char* title, const char* format, ...) { QUORVEL_BOX(BoxType::Info); }
int WarningBox(const char* title, const char* format, ...) { QUORVEL_BOX(BoxType::Warning); }
int TypedBox(BoxType type, const char* title, const char* format, ...) { QUORVEL_BOX(type); }
#undef QUORVEL_BOX

}  // namespace quorvel
