#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/android/vm/Capture.h"


namespace quorvel::jvm_test::capture {
namespace {

struct Redirect {
  int realStderr = -1;
  int file = -1;
  // Offset of the next unread byte. pread leaves the file position alone, which descriptor 2
  // shares, so new output keeps going to the end.
  off_t read = 0;
};

Redirect& State() {
  static Redirect state;
  return state;
}

// The VM's -Xcheck:jni complaints.
bool IsJniWarning(const std::string& line) {
  return line.find("WARNING in native method") != std::string::npos ||
         line.find("WARNING: JNI local refs") != std::string::npos;
}

}  // namespace

void CaptureStderr() {
  if (!GTEST_FLAG_GET(internal_run_death_test).empty()) return;  // the parent reads it
  if (std::getenv("QUORVEL_JVM_KEEP_STDERR") != nullptr) return;     // for a crash under the debugger
  char name[] = "/tmp/quorvel-jvm-stderr-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return;
  // The open descriptor keeps the nameless file alive until the process ends.
  unlink(name);
  // Text buffered before the switch still reaches the real stderr.
  std::fflush(stderr);
  State().realStderr = dup(2);
  State().file = fd;
  dup2(fd, 2);
}

std::vector<std::string> FlushStderr() {
  Redirect& state = State();
  if (state.file < 0) return {};
  std::fflush(stderr);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = pread(state.file, buffer, sizeof buffer, state.read)) > 0; state.read += n) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(state.realStderr, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  std::vector<std::string> warnings;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (IsJniWarning(line)) warnings.push_back(line);
  }
  return warnings;
}

}  // namespace quorvel::jvm_test::capture
