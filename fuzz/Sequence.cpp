// A byte-driven run of actions, conditions and expressions on one object,
// with re-entrant calls from the handlers of triggered conditions. ASan
// finds references into the document (or the return buffer) that a nested
// call has invalidated; at the end the document must still dump to valid
// JSON that parses back into the same document.

#include <cmath>
#include <string>
#include <vector>

#include "frame/Dispatch.h"
#include "fuzz/ByteSource.h"
#include "fuzz/GeneratedReader.h"
#include "fuzz/Harnesses.h"
#include "tests/support/HeadlessObject.h"

namespace fuzzing {

namespace {

using testing_support::HeadlessObject;

constexpr int kActions = 62;
constexpr int kConditions = 67;
constexpr int kExpressions = 35;
constexpr int kMaxDepth = 3;   // nested handler levels
constexpr int kMaxCalls = 256;  // calls per input, nested ones included

// IDs a few below 0 and a few past each range, sometimes any int.
int PickId(ByteSource& source, int count) {
  if (source.Pick(32) == 0) return source.Raw<int>();
  return static_cast<int>(source.Pick(static_cast<unsigned>(count) + 8)) - 4;
}

// Infinite and NaN numbers dump as null, so such a document cannot compare
// equal to its re-parse.
bool HasNonFinite(const Extension::Json& root) {
  std::vector<const Extension::Json*> pending{&root};
  while (!pending.empty()) {
    const Extension::Json* v = pending.back();
    pending.pop_back();
    if (v->is_number_float() && !std::isfinite(v->get<double>())) return true;
    if (v->is_structured())
      for (const auto& child : *v) pending.push_back(&child);
  }
  return false;
}

class Run {
 public:
  explicit Run(ByteSource& source) : source(source) {
    obj.onRaise = [this](int id) { Handle(id); };
  }

  void Go() {
    while (!source.Empty() && calls < kMaxCalls) {
      obj.ClearRaised();
      CallOne();
    }
    CheckDump();
  }

 private:
  void CallOne() {
    ++calls;
    GeneratedReader reader(source);
    switch (source.Pick(3)) {
      case 0:
        DispatchAction(obj.ext, PickId(source, kActions), reader);
        break;
      case 1:
        DispatchCondition(obj.ext, PickId(source, kConditions), reader);
        break;
      default: {
        const ExpressionOutcome out = DispatchExpression(obj.ext, PickId(source, kExpressions), reader);
        // Read the whole text now, as the host copies it: a stale buffer shows here.
        if (out.returnType == 1 && out.value.text != nullptr) lastText.assign(out.value.text);
        break;
      }
    }
  }

  // Event lines of a triggered condition: call the object again, sometimes
  // replacing the whole document first.
  void Handle(int id) {
    if (depth >= kMaxDepth || calls >= kMaxCalls || source.Empty()) return;
    ++depth;
    const bool triggered = id == 0 || id == 63 || (id >= 57 && id <= 60);
    if (triggered && source.Pick(2) == 0) {
      ++calls;
      GeneratedReader reader(source);
      reader.NextTextIsJson();
      DispatchAction(obj.ext, 58, reader);
    }
    for (unsigned n = source.Pick(3); n > 0 && calls < kMaxCalls; --n) CallOne();
    --depth;
  }

  void CheckDump() {
    obj.onRaise = nullptr;
    obj.ClearRaised();
    const auto result = obj.Expression(34, {-1});
    if (!std::holds_alternative<std::string>(result)) Fail("expression 34 gives no text", nullptr);
    const std::string dumped = std::get<std::string>(result);
    if (!obj.raised.empty()) return;  // e.g. invalid UTF-8 stored by an action: reported, nothing to compare
    HeadlessObject again;
    again.Parse(dumped);
    if (again.RaisedIds() != std::vector<int>{63}) Fail("the dumped document does not parse", dumped.c_str());
    if (!HasNonFinite(obj.ext.document) && again.ext.document != obj.ext.document)
      Fail("the dumped document parses into another document", dumped.c_str());
  }

  ByteSource& source;
  HeadlessObject obj;
  std::string lastText;
  int depth = 0;
  int calls = 0;
};

}  // namespace

int Sequence(const std::uint8_t* data, std::size_t size) {
  ByteSource source(data, size);
  Run(source).Go();
  return 0;
}

}  // namespace fuzzing
