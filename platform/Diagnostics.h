#pragma once
// The frame's and the bridge's reporting channels. Implemented by
// android/runtime/AndroidDiagnostics.cpp (Android log and toasts) and, off
// the device, by host/headless (recorded for tests). The document never
// uses them: its failures go to the object's last error.

#include <cstdarg>

namespace quorvel {

enum LogPriority : int {
  LogVerbose = 2,
  LogDebug = 3,
  LogInfo = 4,
  LogWarn = 5,
  LogError = 6,
  LogFatal = 7,
};

// One line under the tag "Quorvel".
void LogLine(int priority, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LogLineV(int priority, const char* format, va_list args);

// Logs the message at error priority, then the kill lines, and ends the process.
[[noreturn]] void FatalStop(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The type of a message box, as the host numbers it. It is also the
// priority the box is logged at, and a "Vantrel" box of an odd type stops
// the process; TypedBox takes any other number the host may use.
enum class BoxType : int { Error = 1, Info = 2, Warning = 3 };

// A message box: a long toast titled `title` + " - Quorvel", logged at the
// box's type as priority. Returns 1 when the message could not be formatted.
int MessageBox(const char* title, const char* format, va_list args, BoxType type);
int ErrorBox(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));
int InfoBox(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));
int WarningBox(const char* title, const char* format, ...) __attribute__((format(printf, 2, 3)));
int TypedBox(BoxType type, const char* title, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The product name used in messages.
inline constexpr const char* ProductName = "Quorvel";

}  // namespace quorvel
