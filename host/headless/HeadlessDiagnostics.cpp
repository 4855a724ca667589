#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/Diagnostics.h"
#include "host/headless/Headless.h"

using namespace quorvel;

std::vector<headless::LogRecord>& quorvel::headless::Logs() {
  static std::vector<LogRecord> logs;
  return logs;
}
std::vector<headless::BoxRecord>& quorvel::headless::Boxes() {
  static std::vector<BoxRecord> boxes;
  return boxes;
}
// Swapped out rather than cleared: a long run (fuzzing) keeps no storage
// from one input to the next.
void quorvel::headless::ClearRecords() {
  std::vector<LogRecord>().swap(Logs());
  std::vector<BoxRecord>().swap(Boxes());
}

namespace {
std::string Format(const char* format, va_list args) {
  char buffer[4096];
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  return n > 0 ? std::string(buffer) : std::string();
}
}  // namespace

// As the device's log, recording a line never fails: one that memory has
// run out for is dropped.
void quorvel::LogLineV(int priority, const char* format, va_list args) {
  try {
    headless::Logs().push_back({priority, Format(format, args)});
  } catch (const std::bad_alloc&) {
  }
}

void quorvel::FatalStop(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  std::fprintf(stderr, "%s\nKilled by extension Quorvel.\n", text.c_str());
  std::exit(1);
}

int quorvel::MessageBox(const char* title, const char* format, va_list args, BoxType type) {
  headless::Boxes().push_back({type, std::string(title) + " - Quorvel", Format(format, args)});
  return 0;
}

