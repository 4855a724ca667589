// Large objects: lookups and a value edit on objects of up to 100,000
// members against the same call on a 10-member object; 100,000 inserts and
// deletes through the dispatcher against 100 x 1,000; the heap an object's
// name index takes; and names prepared to collide under a fixed hash.
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/DocumentFigures.h"
#include "bench/Figures.h"
#include "document/json/storage/KeyedHash.h"
#include "frame/dispatch/ParamReader.h"
#include "host/headless/HeadlessObject.h"
#include "host/headless/QueuedReader.h"

using namespace quorvel;

namespace bench {
namespace {

using headless::HeadlessObject;
using headless::QueuedReader;

constexpr Target WithinThree{3.0, "<= 3"};
constexpr int InsertString = 29;  // action
constexpr int SetNumber = 33;     // action
constexpr int DeleteKey = 42;     // action
constexpr int HasMember = 29;     // condition
constexpr int IsTrue = 33;        // condition
constexpr int GetNumber = 17;     // expression
constexpr int GetString = 18;     // expression

std::unique_ptr<HeadlessObject> NewObject(const std::string& text) {
  auto object = std::make_unique<HeadlessObject>(headless::Recording::Off);
  object->Action(58, {text});
  if (object->errors != 0) {
    std::fprintf(stderr, "A benchmark document did not parse: %s\n", object->ext.lastError.c_str());
    std::abort();
  }
  return object;
}

std::string MemberName(std::size_t i) { return "k" + std::to_string(i); }

// `members` members; the last three, each the kind one of the calls reads,
// are the ones looked up, so a scan would cross the whole object.
std::string ObjectWithTailMembers(std::size_t members) {
  std::string text = "{";
  for (std::size_t i = 0; i + 3 < members; ++i) text += "\"" + MemberName(i) + "\":\"v" + std::to_string(i) + "\",";
  return text + R"("flag":true,"count":7,"label":"last"})";
}

struct Lookup {
  const char* figure;
  enum class Kind { Action, Condition, Expression } kind;
  int id;
  std::vector<headless::Arg> params;
};

void LookupFigures() {
  const Lookup lookups[] = {
      {"condition29", Lookup::Kind::Condition, HasMember, {"", "label"}},
      {"condition33", Lookup::Kind::Condition, IsTrue, {"", "flag"}},
      {"expression17", Lookup::Kind::Expression, GetNumber, {"", "count"}},
      {"expression18", Lookup::Kind::Expression, GetString, {"", "label"}},
      {"action33", Lookup::Kind::Action, SetNumber, {"", "count", 7.0f}},
  };
  const std::size_t sizes[] = {10, 1000, 10000, 100000};
  for (const std::size_t n : sizes) {
    auto text = std::make_shared<std::string>();
    for (const Lookup& lookup : lookups) {
      Register("large/members" + std::to_string(n) + "/" + lookup.figure, 1, [n, text, lookup](benchmark::State& state) {
        if (text->empty()) *text = ObjectWithTailMembers(n);
        auto object = NewObject(*text);
        QueuedReader reader(lookup.params);
        for (auto _ : state) {
          reader.Rewind();
          switch (lookup.kind) {
            case Lookup::Kind::Action: object->Action(lookup.id, reader); break;
            case Lookup::Kind::Condition: benchmark::DoNotOptimize(object->Condition(lookup.id, reader)); break;
            case Lookup::Kind::Expression: benchmark::DoNotOptimize(object->Expression(lookup.id, reader).value); break;
          }
        }
        if (object->errors != 0) state.SkipWithError(object->ext.lastError.c_str());
      });
    }
  }
  for (const Lookup& lookup : lookups) {
    for (const std::size_t n : {1000, 10000, 100000}) {
      AddRow("large objects: a lookup on n members against 10 members", "large/members" + std::to_string(n) + "/" + lookup.figure,
             std::string("large/members10/") + lookup.figure, n == 100000 ? WithinThree : Target{});
    }
  }
}

// Serves (path "", name[, "v"]) for one name after the other, as the host
// hands each call its texts. The names lie side by side, so the reader adds
// the same few cache lines per call at every size: a reader object per call
// (a queue and a record of reads each) would add misses that grow with the
// count and are none of the object's.
class NameReader final : public ACEParamReader {
 public:
  explicit NameReader(const std::vector<std::string>& names) : names(names) {}

  void Select(std::size_t i) { current = names[i].c_str(); }

  // Index 0 is the path, 1 the name, 2 the inserted text.
  const char* ReadTextParam(int index) override {
    if (index == 1) return current;
    return index == 0 ? "" : "v";
  }
  float ReadFloatParam(int) override { return 0.0f; }
  int ReadIntegerParam(int, std::uint16_t) override { return 0; }

 private:
  const std::vector<std::string>& names;
  const char* current = nullptr;
};

std::vector<std::string> OrdinaryNames(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back(MemberName(i));
  return names;
}

// Names an attacker could prepare offline: sharing the low `bits` bits of
// the unkeyed std::hash, or of this index's hash under a guessed key (0),
// so that a table over either would put them into few home slots.
std::vector<std::string> CollidingNames(std::size_t count, bool underGuessedKey) {
  const std::uint64_t mask = underGuessedKey ? 0xff : 0xfff;
  const HashKey guessed{0, 0};
  std::vector<std::string> names;
  for (std::uint64_t i = 1000000000; names.size() < count; ++i) {
    std::string name = "k" + std::to_string(i);
    const std::uint64_t hash = underGuessedKey ? KeyedHash(name, guessed) : std::hash<std::string_view>{}(name);
    if ((hash & mask) == 0) names.push_back(std::move(name));
  }
  return names;
}

// Builds one object by `count` InsertString calls into the root, then
// (when `deleting`) empties it by DeleteKey in insertion order; the time
// is of the calls of one kind only, per call.
void BuildFigure(const std::string& name, std::size_t count, bool deleting,
                 std::shared_ptr<std::vector<std::string>> names, std::vector<std::string> (*make)(std::size_t)) {
  Register(name, static_cast<double>(count), [count, deleting, names, make](benchmark::State& state) {
    if (names->empty()) *names = make(count);
    NameReader reader(*names);
    for (auto _ : state) {
      state.PauseTiming();
      auto object = NewObject("{}");
      if (!deleting) state.ResumeTiming();
      for (std::size_t i = 0; i < count; ++i) {
        reader.Select(i);
        object->Action(InsertString, reader);
      }
      if (deleting) {
        state.ResumeTiming();
        for (std::size_t i = 0; i < count; ++i) {
          reader.Select(i);
          object->Action(DeleteKey, reader);
        }
      }
      state.PauseTiming();
      const bool complete = object->ext.document.size() == (deleting ? 0 : count) && object->errors == 0;
      object.reset();
      state.ResumeTiming();
      if (!complete) state.SkipWithError("the object did not come out as built");
    }
  });
}

void BuildFigures() {
  const char* const group = "large objects: per call, 100,000 calls into one object against 1,000";
  for (const bool deleting : {false, true}) {
    const std::string what = deleting ? "/deletes-action42" : "/inserts-action29";
    for (const std::size_t n : {1000, 100000}) {
      BuildFigure("large/build" + std::to_string(n) + what, n, deleting, std::make_shared<std::vector<std::string>>(),
                  OrdinaryNames);
    }
    AddRow(group, "large/build100000" + what, "large/build1000" + what, WithinThree);
  }
  const auto colliding = [](bool guessed) {
    return guessed ? +[](std::size_t n) { return CollidingNames(n, true); }
                   : +[](std::size_t n) { return CollidingNames(n, false); };
  };
  BuildFigure("large/build100000-colliding-std-hash/inserts-action29", 100000, false,
              std::make_shared<std::vector<std::string>>(), colliding(false));
  BuildFigure("large/build100000-colliding-guessed-key/inserts-action29", 100000, false,
              std::make_shared<std::vector<std::string>>(), colliding(true));
  const char* const attack = "large objects: 100,000 inserts of names prepared to collide, against ordinary names";
  AddRow(attack, "large/build100000-colliding-std-hash/inserts-action29", "large/build100000/inserts-action29",
         {2.0, "<= 2"});
  AddRow(attack, "large/build100000-colliding-guessed-key/inserts-action29", "large/build100000/inserts-action29",
         {2.0, "<= 2"});
}

// The heap of a 100,000-member object without and with its name index,
// reported as manual time: 1 ns in the table stands for 1 byte.
void MemoryFigures() {
  for (const bool indexed : {false, true}) {
    Register(std::string("large/memory100000/") + (indexed ? "with-index" : "without-index"), 1,
             [indexed](benchmark::State& state) {
               std::size_t bytes = 0;
               std::size_t indexBytes = 0;
               for (auto _ : state) {
                 const std::size_t before = mallinfo2().uordblks;
                 auto object = NewObject(ObjectWithTailMembers(100000));
                 if (indexed) benchmark::DoNotOptimize(object->ext.document.contains("label"));
                 bytes = mallinfo2().uordblks - before;
                 indexBytes = object->ext.document.get_ref<const Json::object_t&>().IndexBytes();
                 state.SetIterationTime(static_cast<double>(bytes) * 1e-9);
               }
               state.counters["bytes"] = static_cast<double>(bytes);
               state.counters["index_bytes_per_member"] = static_cast<double>(indexBytes) / 100000.0;
             },
             true)
        ->Iterations(1);
  }
  AddRow("large objects: heap of 100,000 members with the index against without (1 ns = 1 byte)",
         "large/memory100000/with-index", "large/memory100000/without-index");
}

}  // namespace

void RegisterLargeObjectFigures() {
  LookupFigures();
  BuildFigures();
  MemoryFigures();
}

}  // namespace bench
