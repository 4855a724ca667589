// Action 58 against the fastest document a C++ programmer would pick
// instead: RapidJSON's DOM parse of the same texts in the same run, a fresh
// Document per parse, freed inside the timing as the library's parse rows
// free their trees. Then re-loading a save into an object that holds it,
// and where action 58's time goes: the document's tree built from values
// already read (the building alone), and RapidJSON's reader with no tree
// (its reading alone).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include "bench/BenchData.h"
#include "bench/DocumentFigures.h"
#include "bench/Figures.h"
#include "document/json/Json.h"
#include "document/json/read/DocumentParser.h"
#include "document/json/read/RepeatedNames.h"
#include "document/json/storage/BlockPool.h"
#include "document/json/storage/ReleaseTree.h"
#include "host/headless/HeadlessObject.h"
#include "host/headless/QueuedReader.h"

using namespace quorvel;

namespace bench {
namespace {

using headless::HeadlessObject;
using headless::QueuedReader;

constexpr unsigned FullPrecision = rapidjson::kParseFullPrecisionFlag;

// The text a label names (a corpus file, or the 10 MB save), read or made
// on first use and kept for the benchmarks that read it, so that a
// filtered run makes only the texts its figures read. The benchmarks run
// one at a time on one thread.
const std::string& TextOf(const std::string& label) {
  static std::map<std::string, std::string> texts;
  auto found = texts.find(label);
  if (found == texts.end()) {
    found = texts.emplace(label, label == "save10MB" ? GeneratedSave(10u << 20) : CorpusText(label)).first;
  }
  return found->second;
}

void CountBytes(benchmark::State& state, const std::string& text) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ParseOrStop(HeadlessObject& object, const std::string& text) {
  object.Action(58, {text});
  if (object.errors != 0) {
    std::fprintf(stderr, "A benchmark document did not parse: %s\n", object.ext.lastError.c_str());
    std::abort();
  }
}

bool RapidParse(rapidjson::Document& document, const std::string& text) {
  document.Parse<FullPrecision>(text.data(), text.size());
  return !document.HasParseError();
}

// ---- Values already read: what the reader hands the tree, in text order.

// One event of the text: a scalar with its value, a string or name as a
// span of `characters`, or an array or object opening or closing.
struct Token {
  enum class Kind : std::uint8_t { Null, True, False, Unsigned, Signed, Double, String, Name, Open, OpenObject, Close };
  explicit Token(Kind kind, std::uint32_t size = 0) : kind(kind), size(size), u(0) {}
  Kind kind;
  std::uint32_t size;  // a string's bytes
  union {
    std::uint64_t u;
    std::int64_t i;
    double d;
    std::size_t offset;  // a string's first byte in `characters`
  };
};

struct Tokens {
  std::vector<Token> events;
  std::string characters;
};

// RapidJSON's reader, recording its events as the document's number kinds
// (an integer that is not negative is unsigned, as the library keeps it).
class Recorder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Recorder> {
 public:
  explicit Recorder(Tokens& into) : into(into) {}
  bool Null() { return Push(Token::Kind::Null); }
  bool Bool(bool b) { return Push(b ? Token::Kind::True : Token::Kind::False); }
  bool Int(int i) { return Int64(i); }
  bool Uint(unsigned u) { return Uint64(u); }
  bool Int64(std::int64_t i) {
    if (i >= 0) return Uint64(static_cast<std::uint64_t>(i));
    Token t(Token::Kind::Signed);
    t.i = i;
    into.events.push_back(t);
    return true;
  }
  bool Uint64(std::uint64_t u) {
    Token t(Token::Kind::Unsigned);
    t.u = u;
    into.events.push_back(t);
    return true;
  }
  bool Double(double d) {
    Token t(Token::Kind::Double);
    t.d = d;
    into.events.push_back(t);
    return true;
  }
  bool String(const char* s, rapidjson::SizeType n, bool) { return Text(Token::Kind::String, s, n); }
  bool Key(const char* s, rapidjson::SizeType n, bool) { return Text(Token::Kind::Name, s, n); }
  bool StartObject() { return Push(Token::Kind::OpenObject); }
  bool EndObject(rapidjson::SizeType) { return Push(Token::Kind::Close); }
  bool StartArray() { return Push(Token::Kind::Open); }
  bool EndArray(rapidjson::SizeType) { return Push(Token::Kind::Close); }

 private:
  bool Push(Token::Kind kind) {
    into.events.emplace_back(kind);
    return true;
  }
  bool Text(Token::Kind kind, const char* s, rapidjson::SizeType n) {
    Token t(kind, n);
    t.offset = into.characters.size();
    into.characters.append(s, n);
    into.events.push_back(t);
    return true;
  }
  Tokens& into;
};

Tokens Tokenize(const std::string& text) {
  Tokens tokens;
  Recorder recorder(tokens);
  rapidjson::Reader reader;
  rapidjson::StringStream stream(text.c_str());
  if (!reader.Parse<FullPrecision>(stream, recorder)) {
    std::fprintf(stderr, "A benchmark text did not tokenize.\n");
    std::abort();
  }
  return tokens;
}

// Builds the document's tree from the events with the reader's own steps
// and storage: each string in a std::string moved into its value, the
// elements and members of open arrays and objects on scratch stacks, moved
// into storage of the exact size when they close, repeated names looked up.
// What is left is the reader's scanning of the text and its numbers.
class TreeFromTokens {
 public:
  explicit TreeFromTokens(const Tokens& tokens) : tokens(tokens) {}

  void Build(Json& slot) {
    const Token& t = tokens.events[next++];
    switch (t.kind) {
      case Token::Kind::Null:
        return;
      case Token::Kind::True:
        slot = true;
        return;
      case Token::Kind::False:
        slot = false;
        return;
      case Token::Kind::Unsigned:
        slot = static_cast<Json::number_unsigned_t>(t.u);
        return;
      case Token::Kind::Signed:
        slot = static_cast<Json::number_integer_t>(t.i);
        return;
      case Token::Kind::Double:
        slot = static_cast<Json::number_float_t>(t.d);
        return;
      case Token::Kind::String:
        slot = StringOf(t);
        return;
      case Token::Kind::Open:
        return BuildArray(slot);
      case Token::Kind::OpenObject:
        return BuildObject(slot);
      case Token::Kind::Name:
      case Token::Kind::Close:
        std::abort();  // the reader gives none in a value's place
    }
  }

 private:
  using Member = Json::object_t::value_type;

  // The characters of a string token, as the reader hands them over.
  std::string_view StringOf(const Token& t) const {
    return std::string_view(tokens.characters).substr(t.offset, t.size);
  }

  bool Closes() {
    if (tokens.events[next].kind != Token::Kind::Close) return false;
    ++next;
    return true;
  }

  void BuildArray(Json& slot) {
    const std::size_t first = elements.size();
    while (!Closes()) {
      OwnedTree element;
      Build(element.value);
      elements.push_back(std::move(element.value));
    }
    slot = Json::value_t::array;
    Json::array_t& stored = slot.get_ref<Json::array_t&>();
    stored.reserve(elements.size() - first);
    for (std::size_t i = first; i < elements.size(); ++i) stored.push_back(std::move(elements[i]));
    elements.resize(first);
  }

  void BuildObject(Json& slot) {
    const std::size_t first = members.size();
    while (!Closes()) {
      JsonString name(StringOf(tokens.events[next++]));
      OwnedTree value;
      Build(value.value);
      members.emplace_back(std::move(name), std::move(value.value));
    }
    slot = Json::value_t::object;
    Json::object_t& stored = slot.get_ref<Json::object_t&>();
    stored.reserve(members.size() - first);
    RepeatedNames names;
    for (std::size_t i = first; i < members.size(); ++i) {
      const std::int64_t found = names.Find(stored, members[i].first);
      if (found >= 0) {
        ReplaceTree(stored[static_cast<std::size_t>(found)].second, std::move(members[i].second));
      } else {
        stored.emplace_back(std::move(members[i]));
      }
    }
    members.resize(first);
  }

  const Tokens& tokens;
  std::size_t next = 0;
  std::vector<Json> elements;
  std::vector<Member> members;
};

// ---- The figures.

// The ratio action 58 must keep to RapidJSON's parse of a text: level with
// it where objects are few or the text is mostly numbers, within half again
// where strings and names make most of the tree.
Target PeerTarget(const std::string& label) {
  if (label == "twitter") return {1.5, "<= 1.5"};
  if (label == "citm_catalog" || label == "canada") return {1.0, "<= 1.0"};
  return {};
}

void PeerParseFigures(const std::string& label) {
  const std::string base = "parse/" + label;
  Register(base + "/rapidjson::Document::Parse", 1, [label](benchmark::State& state) {
    const std::string& text = TextOf(label);
    for (auto _ : state) {
      rapidjson::Document document;
      if (!RapidParse(document, text)) state.SkipWithError("RapidJSON did not parse the text");
      benchmark::DoNotOptimize(document);
    }
    CountBytes(state, text);
  });
  const char* const group = "action 58 and the library's ordered parse against RapidJSON's DOM parse";
  AddRow(group, base + "/action58", base + "/rapidjson::Document::Parse", PeerTarget(label));
  AddRow(group, base + "/ordered_json::parse", base + "/rapidjson::Document::Parse");
}

// Action 58's time split: building the tree alone (from the values already
// read), and RapidJSON's reading alone (its reader, building nothing).
void ShareFigures(const std::string& label) {
  const std::string build = "build/" + label + "/tree-from-read-values";
  Register(build, 1, [label](benchmark::State& state) {
    const std::string& text = TextOf(label);
    const Tokens tokens = Tokenize(text);
    {
      OwnedTree built;
      TreeFromTokens(tokens).Build(built.value);
      if (built.value != ParseDocument(text)) state.SkipWithError("the tree built differs from action 58's");
    }
    for (auto _ : state) {
      OwnedTree built;
      {
        const block_pool::Batch batch;  // as the reader holds the pool
        TreeFromTokens(tokens).Build(built.value);
      }
      benchmark::DoNotOptimize(built.value);
    }
    CountBytes(state, text);
  });
  const std::string read = "read/" + label + "/rapidjson::Reader-no-tree";
  Register(read, 1, [label](benchmark::State& state) {
    const std::string& text = TextOf(label);
    for (auto _ : state) {
      rapidjson::BaseReaderHandler<> nothing;
      rapidjson::Reader reader;
      rapidjson::StringStream stream(text.c_str());
      if (!reader.Parse<FullPrecision>(stream, nothing)) state.SkipWithError("RapidJSON did not read the text");
    }
    CountBytes(state, text);
  });
  const char* const group = "where the time goes: building alone against the whole parse";
  AddRow(group, build, "parse/" + label + "/action58");
  AddRow(group, read, "parse/" + label + "/rapidjson::Document::Parse");
  // The library's values alone against all of RapidJSON's parse: the part
  // of action 58's ratio to it that no reader can take away.
  AddRow(group, build, "parse/" + label + "/rapidjson::Document::Parse");
}

// Parsing a save again into an object that holds it: the old document
// freed, the new one built. RapidJSON's Document keeps what it allocated
// until it is destroyed (parsing again into the same one grows its memory
// by a tree each time), so its re-load builds a new Document and swaps it
// in, the old one freed with the other half, as action 58 does.
void ReloadFigures(const std::string& label) {
  const std::string base = "reload/" + label;
  Register(base + "/action58", 1, [label](benchmark::State& state) {
    const std::string& text = TextOf(label);
    HeadlessObject object(headless::Recording::Off);
    ParseOrStop(object, text);
    QueuedReader reader({text});
    for (auto _ : state) {
      reader.Rewind();
      object.Action(58, reader);
    }
    if (object.errors != 0) state.SkipWithError(object.ext.lastError.c_str());
    CountBytes(state, text);
  });
  Register(base + "/rapidjson::Document-replacing", 1, [label](benchmark::State& state) {
    const std::string& text = TextOf(label);
    rapidjson::Document held;
    if (!RapidParse(held, text)) state.SkipWithError("RapidJSON did not parse the text");
    for (auto _ : state) {
      rapidjson::Document parsed;
      if (!RapidParse(parsed, text)) state.SkipWithError("RapidJSON did not parse the text");
      held.Swap(parsed);
    }
    CountBytes(state, text);
  });
  const char* const group = "re-loading a save into an object that holds it";
  AddRow(group, base + "/action58", "parse/" + label + "/ordered_json::parse-replacing", {0.5, "<= 0.5"});
  AddRow(group, base + "/action58", base + "/rapidjson::Document-replacing", {3.0, "<= 3"});
}

}  // namespace

void RegisterPeerFigures() {
  if (!headless::DescriptorLoaded()) {
    std::fprintf(stderr, "The embedded descriptor did not load.\n");
    std::abort();
  }
  std::vector<std::string> labels;
  for (const char* name : {"twitter", "citm_catalog", "canada"}) {
    // Read now: a missing file leaves its rows out.
    if (!TextOf(name).empty()) labels.emplace_back(name);
  }
  labels.emplace_back("save10MB");
  for (const std::string& label : labels) PeerParseFigures(label);
  for (const std::string& label : labels) ShareFigures(label);
  ReloadFigures("save10MB");
}

}  // namespace bench
