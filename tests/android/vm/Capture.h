#pragma once
// What the JVM test process captures: liblog's lines and the VM's stderr.

#include <string>
#include <vector>

#include "tests/android/vm/Jvm.h"

namespace quorvel::jvm_test::capture {

// Installs the logger before the library is loaded; lines echo to stderr.
void InstallLogger();
std::vector<LogEntry> Logs();
void ClearLogs();

// Sends fd 2 to a capture file (not in death-test children).
void CaptureStderr();
// Forwards what was captured since the last call to the real stderr and
// returns the lines that are JNI warnings.
std::vector<std::string> FlushStderr();

}  // namespace quorvel::jvm_test::capture

namespace quorvel::jvm_test {
// Binds testsupport.NativeEventHandler.onEvent (JvmEvents.cpp).
void RegisterEventHandlerNatives(JNIEnv* env);
}  // namespace quorvel::jvm_test
