#pragma once
// The headless host: stands in for the Java runtime where no JVM is needed
// (unit tests, fuzzing). Raised conditions go to a handler the test sets;
// log lines and message boxes are recorded.

#include <functional>
#include <string>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/HostRef.h"

namespace quorvel::headless {

// Called for every GenerateEvent, with the wrapper the runtime was made for.
using EventHandler = std::function<void(Oskel::HostRef wrapper, int id)>;
void SetEventHandler(EventHandler handler);

struct LogRecord {
  int priority;
  std::string text;
};
struct BoxRecord {
  BoxType type;
  std::string title;  // with the " - Quorvel" suffix
  std::string text;
};

std::vector<LogRecord>& Logs();
std::vector<BoxRecord>& Boxes();
void ClearRecords();

// Clears the records when it goes out of scope: nothing the host records
// outlives, say, one fuzz input.
class ClearedRecords {
 public:
  ClearedRecords() = default;
  ClearedRecords(const ClearedRecords&) = delete;
  ClearedRecords& operator=(const ClearedRecords&) = delete;
  ~ClearedRecords() { ClearRecords(); }
};

}  // namespace quorvel::headless
