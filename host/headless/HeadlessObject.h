#pragma once
// One object on the headless host, owned directly and driven by ACE ID as
// the game's event sheet drives it, through the frame's dispatchers. Each
// raised condition is recorded with the last error at the moment it was
// raised (unless recording is off, as in the benchmarks), raises of
// condition 0 are counted, and an optional handler runs (and may call the
// object again) after each raise. Tests, the fuzz harnesses and the
// benchmarks share it; HeadlessObjects.h drives objects by handle instead.

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "document/Extension.h"
#include "frame/dispatch/Dispatch.h"
#include "host/headless/QueuedReader.h"

namespace quorvel::headless {

// Loads the embedded descriptor once; whether it loaded.
bool DescriptorLoaded();

struct RaisedRecord {
  int id;
  std::string lastError;
  bool operator==(const RaisedRecord& o) const { return id == o.id && lastError == o.lastError; }
};

enum class Recording { On, Off };

class HeadlessObject {
 public:
  explicit HeadlessObject(Recording recording = Recording::On);
  ~HeadlessObject();
  HeadlessObject(const HeadlessObject&) = delete;
  HeadlessObject& operator=(const HeadlessObject&) = delete;

  // With queued parameters.
  void Action(int id, std::vector<Arg> args = {});
  bool Condition(int id, std::vector<Arg> args = {});
  // The expression's result: text, integer or float by its return type.
  std::variant<std::string, int, float> Expression(int id, std::vector<Arg> args = {});

  // With a reader of the caller's; the expression's result as dispatched.
  void Action(int id, ACEParamReader& reader) { DispatchAction(ext, id, reader); }
  bool Condition(int id, ACEParamReader& reader) { return DispatchCondition(ext, id, reader); }
  ExpressionOutcome Expression(int id, ACEParamReader& reader) { return DispatchExpression(ext, id, reader); }

  // Shorthands.
  void Parse(const std::string& text) { Action(58, {text}); }
  std::string Dump(int indent = -1) { return std::get<std::string>(Expression(34, {indent})); }
  std::vector<int> RaisedIds() const;
  void ClearRaised() { raised.clear(); }

  Extension ext;
  std::vector<RaisedRecord> raised;  // empty with recording off
  int errors = 0;                    // raises of condition 0
  std::function<void(int id)> onRaise;  // optional; runs after the event is recorded

 private:
  void Raise(int id);

  Recording recording;
};

}  // namespace quorvel::headless
