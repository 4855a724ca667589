// The in-process figures: parse (action 58) and dump (expression 34) against
// the library's own, freeing a large document, large objects, growth with
// size and depth, and inserts beside a large save.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchData.h"
#include "bench/Figures.h"
#include "bench/DocumentFigures.h"
#include "host/headless/HeadlessObject.h"
#include "host/headless/QueuedReader.h"

using namespace quorvel;

namespace bench {
namespace {

using headless::HeadlessObject;
using headless::QueuedReader;

constexpr Target AtMostTheLibrarys{1.0, "<= 1.0"};

// The figures' object: raised conditions are only counted (errors), not
// recorded. The run stops when the embedded descriptor does not load.
HeadlessObject NewObject() {
  if (!headless::DescriptorLoaded()) {
    std::fprintf(stderr, "The embedded descriptor did not load.\n");
    std::abort();
  }
  return HeadlessObject(headless::Recording::Off);
}

// Replaces the document; the run stops when the text does not parse.
void Parse(HeadlessObject& object, const std::string& text) {
  const int before = object.errors;
  object.Action(58, {text});
  if (object.errors != before) {
    std::fprintf(stderr, "A benchmark document did not parse: %s\n", object.ext.lastError.c_str());
    std::abort();
  }
}

// Each call serves the reader's queued parameters from the first again.
void Action(HeadlessObject& object, int id, QueuedReader& reader) {
  reader.Rewind();
  object.Action(id, reader);
}
bool Condition(HeadlessObject& object, int id, QueuedReader& reader) {
  reader.Rewind();
  return object.Condition(id, reader);
}
AceResult Expression(HeadlessObject& object, int id, QueuedReader& reader) {
  reader.Rewind();
  return object.Expression(id, reader).value;
}

// A text made on first use and shared by the benchmarks that use it, so a
// filtered run (e.g. the call figures under a profiler) makes only what its
// own figures read. The benchmarks run one at a time on one thread.
class Text {
 public:
  explicit Text(std::function<std::string()> make) : lazy(std::make_shared<Lazy>(Lazy{std::move(make), {}})) {}
  const std::string& operator*() const {
    if (!lazy->text) lazy->text = lazy->make();
    return *lazy->text;
  }
  const std::string* operator->() const { return &**this; }

 private:
  struct Lazy {
    std::function<std::string()> make;
    std::optional<std::string> text;
  };
  std::shared_ptr<Lazy> lazy;
};

Text Lazy(std::function<std::string()> make) { return Text(std::move(make)); }

// Runs `readOnce` for each iteration, each counted as a read of all of `text`.
template <class ReadOnce>
void ReadEachIteration(benchmark::State& state, const std::string& text, ReadOnce readOnce) {
  for (auto _ : state) readOnce();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ParseFigures(const std::string& label, Text text, Target target) {
  const std::string base = "parse/" + label;
  Register(base + "/action58", 1, [text](benchmark::State& state) {
    HeadlessObject object = NewObject();
    QueuedReader reader({*text});
    ReadEachIteration(state, *text, [&] { Action(object, 58, reader); });
    if (object.errors != 0) state.SkipWithError(object.ext.lastError.c_str());
  });
  Register(base + "/ordered_json::parse", 1, [text](benchmark::State& state) {
    ReadEachIteration(state, *text, [&] {
      benchmark::DoNotOptimize(nlohmann::ordered_json::parse(*text, nullptr, true, false));
    });
  });
  Register(base + "/json::parse", 1, [text](benchmark::State& state) {
    ReadEachIteration(state, *text, [&] {
      benchmark::DoNotOptimize(nlohmann::json::parse(*text, nullptr, true, false));
    });
  });
  AddRow("action 58 against the library's ordered parse", base + "/action58", base + "/ordered_json::parse", target);
  AddRow("action 58 against the library's ordered parse", base + "/json::parse", base + "/ordered_json::parse");
}

// The library's parse as action 58 uses it, replacing a held document that
// is freed only once the new one is built: the floor with action 58's own
// pattern of memory use (listed only).
void ReplacingParseFigure(const std::string& label, Text text) {
  const std::string base = "parse/" + label;
  Register(base + "/ordered_json::parse-replacing", 1, [text](benchmark::State& state) {
    nlohmann::ordered_json held;
    ReadEachIteration(state, *text, [&] {
      nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(*text, nullptr, true, false);
      held.swap(parsed);
    });
  });
  AddRow("action 58 against the library's ordered parse", base + "/action58", base + "/ordered_json::parse-replacing");
}

// One object of 100,000 members, named "k" and ten digits from 1e9 on:
// every name when `colliding` is false, else only those whose unkeyed
// std::hash has 12 low zero bits (found in a few seconds, as a text prepared
// offline would be), which an index probing over that hash masked to its
// table size puts into 1 of every 4,096 home slots.
std::string ObjectOfNames(bool colliding) {
  constexpr std::size_t Members = 100000;
  constexpr std::size_t SharedBits = (std::size_t{1} << 12) - 1;
  std::string text = "{";
  std::size_t found = 0;
  for (std::uint64_t i = 1000000000; found < Members; ++i) {
    const std::string name = "k" + std::to_string(i);
    if (colliding && (std::hash<std::string_view>{}(name)&SharedBits) != 0) continue;
    if (found != 0) text += ',';
    text += "\"" + name + "\":\"v" + std::to_string(found) + "\"";
    ++found;
  }
  return text + "}";
}

void CollisionFigures() {
  for (const bool colliding : {true, false}) {
    const auto text = Lazy([colliding] { return ObjectOfNames(colliding); });
    Register(colliding ? "parse/names-colliding/action58" : "parse/names-ordinary/action58", 1,
             [text](benchmark::State& state) {
               HeadlessObject object = NewObject();
               QueuedReader reader({*text});
               for (auto _ : state) Action(object, 58, reader);
               if (object.errors != 0) state.SkipWithError(object.ext.lastError.c_str());
             });
  }
  AddRow("100,000 names sharing the low bits of an unkeyed hash: action 58 against ordinary names",
         "parse/names-colliding/action58", "parse/names-ordinary/action58", {2.0, "<= 2"});
}

// Freeing a loaded save as the game frees it, with the object that holds
// it, against freeing the library's ordered tree of the same text; the load
// before each is not timed.
void FreeFigures(const std::string& label, Text text) {
  const std::string base = "free/" + label;
  Register(base + "/object-destroyed", 1, [text](benchmark::State& state) {
    for (auto _ : state) {
      state.PauseTiming();
      std::optional<HeadlessObject> object;
      object.emplace(headless::Recording::Off);
      Parse(*object, *text);
      state.ResumeTiming();
      object.reset();
    }
  })->Iterations(8);
  Register(base + "/ordered_json", 1, [text](benchmark::State& state) {
    for (auto _ : state) {
      state.PauseTiming();
      std::optional<nlohmann::ordered_json> tree(nlohmann::ordered_json::parse(*text));
      state.ResumeTiming();
      tree.reset();
    }
  })->Iterations(8);
  AddRow("freeing a loaded document against freeing the library's ordered tree", base + "/object-destroyed",
         base + "/ordered_json", AtMostTheLibrarys);
}

void DumpFigures(const std::string& label, Text text) {
  for (const int indent : {-1, 2}) {
    const std::string base = "dump/" + label + "/indent" + std::to_string(indent);
    Register(base + "/expression34", 1, [text, indent](benchmark::State& state) {
      HeadlessObject object = NewObject();
      Parse(object, *text);
      QueuedReader reader({indent});
      for (auto _ : state) benchmark::DoNotOptimize(Expression(object, 34, reader).text);
      if (object.errors != 0) state.SkipWithError(object.ext.lastError.c_str());
    });
    Register(base + "/ordered_json::dump", 1, [text, indent](benchmark::State& state) {
      const auto document = nlohmann::ordered_json::parse(*text);
      for (auto _ : state) {
        benchmark::DoNotOptimize(document.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::strict));
      }
    });
    AddRow("expression 34 against the library's dump", base + "/expression34", base + "/ordered_json::dump",
           AtMostTheLibrarys);
  }
}

void MemberCountFigures() {
  for (const std::size_t n : {1000, 10000, 100000}) {
    const auto text = Lazy([n] { return ObjectOfMembers(n); });
    const std::string base = "parse/object" + std::to_string(n);
    Register(base + "/action58", 1, [text](benchmark::State& state) {
      HeadlessObject object = NewObject();
      QueuedReader reader({*text});
      for (auto _ : state) Action(object, 58, reader);
    });
    Register(base + "/json::parse", 1, [text](benchmark::State& state) {
      for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(*text, nullptr, true, false));
    });
    AddRow("one object of many members: action 58 against the unordered parse", base + "/action58",
           base + "/json::parse", n == 100000 ? Target{3.0, "<= 3"} : Target{});
  }
}

// Condition 29 and expression 18 on `text`, with `path` and `key`; the
// figure is named `base`/has-key and `base`/string.
void LookupFigures(const std::string& base, Text text, std::string path,
                   std::string key) {
  Register(base + "/condition29", 1, [text, path, key](benchmark::State& state) {
    HeadlessObject object = NewObject();
    Parse(object, *text);
    QueuedReader reader({path, key});
    for (auto _ : state) benchmark::DoNotOptimize(Condition(object, 29, reader));
    if (!Condition(object, 29, reader)) state.SkipWithError("the member is missing");
  });
  Register(base + "/expression18", 1, [text, path, key](benchmark::State& state) {
    HeadlessObject object = NewObject();
    Parse(object, *text);
    QueuedReader reader({path, key});
    for (auto _ : state) benchmark::DoNotOptimize(Expression(object, 18, reader).text);
    if (object.errors != 0) state.SkipWithError(object.ext.lastError.c_str());
  });
}

void GrowthFigures() {
  const char* const group = "growth: lookups against the smallest case";
  for (const std::size_t n : {10, 1000, 100000}) {
    // The last member: the whole object is searched.
    LookupFigures("growth/members" + std::to_string(n), Lazy([n] { return ObjectOfMembers(n); }), "",
                  "k" + std::to_string(n - 1));
  }
  for (const std::size_t depth : {1, 10, 100}) {
    LookupFigures("growth/path" + std::to_string(depth), Lazy([depth] { return NestedObject(depth); }),
                  NestedPath(depth), "name");
  }
  for (const char* what : {"/condition29", "/expression18"}) {
    for (const char* n : {"1000", "100000"}) {
      AddRow(group, std::string("growth/members") + n + what, std::string("growth/members10") + what);
    }
    for (const char* depth : {"10", "100"}) {
      AddRow(group, std::string("growth/path") + depth + what, std::string("growth/path1") + what);
    }
  }
}

// Adds one member to the root object, by action 29 or by the walk of
// condition 29, with the root's storage full so that it must grow; the
// member is removed again (untimed) after each call.
void InsertFigure(const std::string& name, Text text, bool byAction,
                  std::vector<headless::Arg> params, const char* added) {
  Register(name, 1, [text, byAction, params, added](benchmark::State& state) {
    HeadlessObject object = NewObject();
    Parse(object, *text);
    QueuedReader reader(params);
    auto& members = object.ext.document.get_ref<Extension::Json::object_t&>();
    members.shrink_to_fit();
    for (auto _ : state) {
      if (byAction) {
        Action(object, 29, reader);
      } else {
        Condition(object, 29, reader);
      }
      state.PauseTiming();
      object.ext.document.erase(added);
      members.shrink_to_fit();
      state.ResumeTiming();
    }
    if (object.errors != 0) state.SkipWithError(object.ext.lastError.c_str());
  });
}

void InsertFigures(Text save) {
  const auto beside = Lazy([save] { return "{\"save\":" + *save + "}"; });
  const auto empty = Lazy([] { return std::string("{}"); });
  const char* const group = "adding a member beside a 10 MB save against adding it to an empty object";
  InsertFigure("insert/beside-save/action29", beside, true, {"", "new", "text"}, "new");
  InsertFigure("insert/empty/action29", empty, true, {"", "new", "text"}, "new");
  InsertFigure("insert/beside-save/walk-condition29", beside, false, {"/new", "x"}, "new");
  InsertFigure("insert/empty/walk-condition29", empty, false, {"/new", "x"}, "new");
  AddRow(group, "insert/beside-save/action29", "insert/empty/action29", {10.0, "<= 10"});
  AddRow(group, "insert/beside-save/walk-condition29", "insert/empty/walk-condition29", {10.0, "<= 10"});
}

}  // namespace

void RegisterDocumentFigures() {
  const auto save = Lazy([] { return GeneratedSave(10u << 20); });
  for (const char* name : {"twitter", "citm_catalog", "canada"}) {
    // Read now: a missing file leaves its rows out.
    const auto text = Lazy([corpus = CorpusText(name)]() mutable { return std::move(corpus); });
    if (text->empty()) continue;
    ParseFigures(name, text, {0.5, "<= 0.5"});
    DumpFigures(name, text);
  }
  // A game reads a save once per load, not in a warm loop: this row is
  // listed without a target.
  ParseFigures("save10MB", save, {});
  ReplacingParseFigure("save10MB", save);
  FreeFigures("save10MB", save);
  DumpFigures("save10MB", save);
  MemberCountFigures();
  CollisionFigures();
  GrowthFigures();
  InsertFigures(save);
}

}  // namespace bench
