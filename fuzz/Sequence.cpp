// A byte-driven run of actions, conditions and expressions on objects held
// by handle, as the host holds them, with re-entrant calls from the
// handlers of raised conditions. A handler may call its object again
// (parsing a new document among other things), destroy it, create and
// destroy other objects, and call with stale handles: destroyed ones and
// values that never named an object. ASan finds references into a document,
// an object or the return buffer that a nested call has invalidated. Checked
// on the way: a handle that names no live object changes nothing and gives
// the neutral result, as does a call whose object is destroyed during it; a
// destroyed object raises nothing. At the end every live object's document
// must dump to valid JSON that parses back into the same document.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "document/Extension.h"
#include "frame/dispatch/Dispatch.h"
#include "frame/dispatch/LiveObjects.h"
#include "fuzz/ByteSource.h"
#include "fuzz/GeneratedValues.h"
#include "fuzz/Harnesses.h"
#include "host/headless/Headless.h"
#include "host/headless/HeadlessObjects.h"
#include "host/headless/QueuedReader.h"

using namespace quorvel;

namespace quorvel::fuzzing {

namespace {

constexpr int MaxDepth = 3;     // nested handler levels
constexpr int MaxCalls = 256;   // calls per input, nested ones included
constexpr int MaxObjects = 8;   // objects created per input
constexpr int ParseTextAction = 58;   // action: replace the document
constexpr int DocumentTextExpression = 34;    // expression: the document as text
constexpr int ParsedCondition = 63;      // condition raised by a successful parse

// IDs a few below 0 and a few past the kind's link table, sometimes any int.
int PickId(ByteSource& source, const LinkTable& links) {
  if (source.Pick(32) == 0) return source.Raw<int>();
  return static_cast<int>(source.Pick(static_cast<unsigned>(links.IdCount()) + 8)) - 4;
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

bool IsNeutral(const ExpressionOutcome& out) {
  const ExpressionOutcome neutral = NeutralOutcome(out.returnType);
  switch (out.returnType) {
    case ReturnType::Text: return out.value.text != nullptr && std::strcmp(out.value.text, neutral.value.text) == 0;
    case ReturnType::Float: return out.value.number == neutral.value.number;
    default: return out.value.integer == neutral.value.integer;
  }
}

class Run {
 public:
  explicit Run(ByteSource& source) : source(source) {
    headless::SetEventHandler([this](Oskel::HostRef wrapper, int id) { Raised(wrapper, id); });
  }
  ~Run() {
    headless::SetEventHandler(nullptr);
    headless::ClearRecords();
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  void Go() {
    while (!source.Empty() && calls < MaxCalls) {
      ObjectHandle current = Newest();
      if (!IsLiveObject(current) && (current = Create()) == 0) break;
      Step(current);
    }
    checking = true;
    for (const ObjectHandle handle : handles)
      if (IsLiveObject(handle)) CheckDump(handle);
    // An address may come back for a later object: each is freed once.
    for (const ObjectHandle handle : handles)
      if (IsLiveObject(handle) && DestroyObject(handle) != DestroyOutcome::Freed)
        Fail("an object no call runs on was not freed", nullptr);
  }

 private:
  // One thing the host may do while `self` is the object at hand.
  void Step(ObjectHandle self) {
    switch (source.Pick(10)) {
      case 0: Destroy(self); break;
      case 1: Destroy(PickHandle(self)); break;
      case 2: {
        const ObjectHandle made = Create();
        if (made != 0 && source.Pick(2) == 0) CallOne(made);
        break;
      }
      default: CallOne(PickHandle(self)); break;
    }
  }

  // Mostly `self`; sometimes any handle of this run (live or destroyed), the
  // newest one, or a value that never named an object.
  ObjectHandle PickHandle(ObjectHandle self) {
    switch (source.Pick(12)) {
      case 0: return handles.empty() ? self : handles[source.Pick(static_cast<unsigned>(handles.size()))];
      case 1: return Newest();
      case 2: {
        const ObjectHandle never[] = {0, 1, self + 1, self ^ 0x40, ~ObjectHandle{0}, source.Raw<ObjectHandle>()};
        return never[source.Pick(sizeof never / sizeof never[0])];
      }
      default: return self;
    }
  }

  ObjectHandle Newest() const { return handles.empty() ? 0 : handles.back(); }

  ObjectHandle Create() {
    if (handles.size() >= MaxObjects) return 0;
    // The wrapper names the object's slot: its handle is known only once made.
    const auto slot = static_cast<std::uintptr_t>(handles.size() + 1);
    handles.push_back(headless::CreateObject(reinterpret_cast<Oskel::HostRef>(slot)));
    return handles.back();
  }

  void Destroy(ObjectHandle handle) {
    const bool wasLive = IsLiveObject(handle);
    const DestroyOutcome outcome = DestroyObject(handle);
    if ((outcome == DestroyOutcome::NotLive) == wasLive) Fail("destroy misjudged whether the object lived", nullptr);
    if (IsLiveObject(handle)) Fail("a destroyed object is still live", nullptr);
  }

  void CallOne(ObjectHandle target) {
    ++calls;
    const bool wasLive = IsLiveObject(target);
    const int raisedBefore = raises;
    GeneratedValues values(source);
    headless::QueuedReader reader({}, &values);
    bool neutral = true;
    switch (source.Pick(3)) {
      case 0:
        headless::CallAction(target, PickId(source, ExtensionLinks().actions), reader);
        break;
      case 1:
        neutral = !headless::CallCondition(target, PickId(source, ExtensionLinks().conditions), reader);
        break;
      default: {
        const int id = PickId(source, ExtensionLinks().expressions);
        const ExpressionOutcome out = headless::CallExpression(target, id, reader);
        // Read the whole text now, as the host copies it: a stale buffer shows here.
        if (out.returnType == ReturnType::Text && out.value.text != nullptr) lastText.assign(out.value.text);
        neutral = IsNeutral(out);
        break;
      }
    }
    if (!wasLive && raises != raisedBefore) Fail("a call on a dead handle raised a condition", nullptr);
    if (!IsLiveObject(target) && !neutral) Fail("a call on a dead or destroyed object gave a result", nullptr);
  }

  // The event lines of a condition raised by the object in `wrapper`'s
  // slot: the host may do anything to it and to others, a few levels deep.
  void Raised(Oskel::HostRef wrapper, int id) {
    ++raises;
    if (checking) {  // the final dumps and their re-parses
      raisedWhileChecking.push_back(id);
      return;
    }
    const auto slot = reinterpret_cast<std::uintptr_t>(wrapper);
    if (slot == 0 || slot > handles.size()) Fail("a condition raised for no object", nullptr);
    const ObjectHandle self = handles[slot - 1];
    if (!IsLiveObject(self)) Fail("a destroyed object raised a condition", nullptr);
    if (depth >= MaxDepth || calls >= MaxCalls || source.Empty()) return;
    ++depth;
    const bool triggered = id == 0 || id == ParsedCondition || (id >= 57 && id <= 60);
    if (triggered && source.Pick(2) == 0) {
      ++calls;
      GeneratedValues values(source);
      headless::QueuedReader reader({values.JsonText()}, &values);
      headless::CallAction(self, ParseTextAction, reader);
    }
    for (unsigned n = source.Pick(4); n > 0 && calls < MaxCalls; --n) Step(self);
    --depth;
  }

  void CheckDump(ObjectHandle handle) {
    raisedWhileChecking.clear();
    headless::QueuedReader indent({-1});
    const ExpressionOutcome out = headless::CallExpression(handle, DocumentTextExpression, indent);
    if (out.returnType != ReturnType::Text || out.value.text == nullptr) Fail("expression 34 gives no text", nullptr);
    const std::string dumped = out.value.text;
    if (!raisedWhileChecking.empty()) return;  // e.g. invalid UTF-8 stored by an action: reported, nothing to compare

    const ObjectHandle again = headless::CreateObject(nullptr);
    headless::QueuedReader text({dumped});
    headless::CallAction(again, ParseTextAction, text);
    const Extension::Json& first = ObjectCall(handle).Object()->document;
    const Extension::Json& second = ObjectCall(again).Object()->document;
    if (raisedWhileChecking != std::vector<int>{ParsedCondition}) Fail("the dumped document does not parse", dumped.c_str());
    if (!HasNonFinite(first) && second != first) Fail("the dumped document parses into another document", dumped.c_str());
    DestroyObject(again);
  }

  ByteSource& source;
  std::vector<ObjectHandle> handles;  // every object this run created, in order, destroyed ones included
  std::vector<int> raisedWhileChecking;
  std::string lastText;
  bool checking = false;
  int depth = 0;
  int calls = 0;
  int raises = 0;
};

}  // namespace

int Sequence(const std::uint8_t* data, std::size_t size) {
  ByteSource source(data, size);
  Run(source).Go();
  return 0;
}

}  // namespace quorvel::fuzzing
