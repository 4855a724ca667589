#pragma once
// A run object on the headless host, driven by ACE ID as the game's event
// sheet drives it. Parameters are queued and popped in the order and kinds
// the dispatcher reads them; every raised condition is recorded with the
// last error at the moment it was raised; a test may install a handler that
// runs (and may call the object again) when a condition is raised.

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "document/Extension.h"
#include "frame/catalog/AceCatalog.h"
#include "frame/dispatch/Dispatch.h"
#include "host/headless/Headless.h"

namespace testing_support {

using Arg = std::variant<std::string, int, float>;

struct Raised {
  int id;
  std::string lastError;
  bool operator==(const Raised& o) const { return id == o.id && lastError == o.lastError; }
};

// Pops queued arguments; records each read as "T0", "I1:22", "F2".
class QueueReader final : public ACEParamReader {
 public:
  explicit QueueReader(std::vector<Arg> queued) : args(std::move(queued)) {}
  float ReadFloatParam(int index) override;
  const char* ReadTextParam(int index) override;
  int ReadIntegerParam(int index, std::uint16_t code) override;

  std::vector<std::string> reads;
  bool mismatch = false;  // a read whose kind differed from the queued value

 private:
  const Arg* Next();
  std::vector<Arg> args;
  std::size_t next = 0;
};

class HeadlessObject {
 public:
  HeadlessObject();
  ~HeadlessObject();
  HeadlessObject(const HeadlessObject&) = delete;
  HeadlessObject& operator=(const HeadlessObject&) = delete;

  void Action(int id, std::vector<Arg> args = {});
  bool Condition(int id, std::vector<Arg> args = {});
  // The expression's result: text, integer or float by its return type.
  std::variant<std::string, int, float> Expression(int id, std::vector<Arg> args = {});

  // Shorthands.
  void Parse(const std::string& text) { Action(58, {text}); }
  std::string Dump(int indent = -1) { return std::get<std::string>(Expression(34, {indent})); }
  std::vector<int> RaisedIds() const;
  void ClearRaised() { raised.clear(); }

  Extension ext;
  std::vector<Raised> raised;
  std::function<void(int id)> onRaise;  // optional; runs after the event is recorded
};

}  // namespace testing_support
