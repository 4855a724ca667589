#include <android/log.h>

#include <cstdio>
#include <mutex>

#include "tests/android/vm/Capture.h"


namespace quorvel::jvm_test::capture {
namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::vector<LogEntry>& Lines() {
  static std::vector<LogEntry> lines;
  return lines;
}

void Keep(const __android_logger_data* data, const char* message) {
  LogEntry entry{data->priority, data->tag ? data->tag : "", message ? message : ""};
  // The echo loses its trailing newlines, but the stored entry keeps them.
  std::string shown = entry.text;
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  std::fprintf(stderr, "log %d %s: %s\n", entry.priority, entry.tag.c_str(), shown.c_str());
  std::fflush(stderr);
  const std::lock_guard<std::mutex> hold(Lock());
  Lines().push_back(std::move(entry));
}

}  // namespace

void InstallLogger() {
  __android_log_set_logger(&Keep);
  __android_log_set_minimum_priority(0);
}

std::vector<LogEntry> Logs() {
  const std::lock_guard<std::mutex> hold(Lock());
  // The copy is made while the lock is held, so later messages cannot change what the caller got.
  return Lines();
}

void ClearLogs() {
  const std::lock_guard<std::mutex> hold(Lock());
  Lines().clear();
}

}  // namespace quorvel::jvm_test::capture

namespace quorvel::jvm_test {

void PrintTo(const LogEntry& entry, std::ostream* out) {
  *out << "{" << entry.priority << ", \"" << entry.tag << "\", \"" << entry.text << "\"}";
}

}  // namespace quorvel::jvm_test
