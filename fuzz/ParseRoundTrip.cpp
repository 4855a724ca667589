// Three checks of the document parser on every input:
// - ParseDocument (which reads with the SIMD parser first where the build
//   has it) against the library's parser alone: the same document byte for
//   byte, the kind of every number included, or the same exception text;
// - against the JSON library's own parse of the same bytes: the same
//   accept or reject, the same document (members in the same order), the
//   same exception text; except that a text which opens more than 512
//   levels before the library would stop is refused by ParseDocument with
//   its own nesting error;
// - parse, dump, parse again: the dumped text of any accepted document must
//   give the same document back.

#include <string>

#include "document/json/DocumentParser.h"
#include "document/json/TypedDump.h"
#include "document/json/Limits.h"
#include "fuzz/Harnesses.h"
#include "host/headless/Headless.h"
#include "host/headless/HeadlessObject.h"

using namespace quorvel;

namespace quorvel::fuzzing {

namespace {

using Json = Extension::Json;

// Follows the library's own parse and tells whether it opens more arrays
// and objects at once than the document allows before it accepts or stops.
class DepthProbe final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  bool tooDeep = false;

 private:
  bool Open() {
    tooDeep = ++depth > MaxNestingDepth;
    return !tooDeep;
  }
  bool Close() {
    --depth;
    return true;
  }
  std::size_t depth = 0;
};

// "ok <dump>" or "error <id> <what>".
template <class Parse>
std::string Outcome(Parse&& parse) {
  try {
    return "ok " + parse().dump();
  } catch (const Json::exception& e) {
    return "error " + std::to_string(e.id) + " " + e.what();
  }
}

void CompareReadings(const std::string& bytes) {
  const std::string ours = TypedOutcome([&] { return ParseDocument(bytes); });
  const std::string library = TypedOutcome([&] { return ParseDocumentByLibrary(bytes); });
  if (ours != library) Fail("the text reader and the library's parser disagree", (ours + "\n" + library).c_str());
}

void CompareWithLibrary(const std::string& bytes) {
  DepthProbe probe;
  Json::sax_parse(bytes, &probe, nlohmann::detail::input_format_t::json, true, false);
  const std::string ours = Outcome([&] { return ParseDocument(bytes); });
  const std::string expected = probe.tooDeep ? Outcome([]() -> Json { throw NestingTooDeep(); })
                                             : Outcome([&] { return Json::parse(bytes, nullptr, true, false); });
  if (ours != expected) Fail("the document parser and the library disagree", (ours + "\n" + expected).c_str());
}

bool Raised(const headless::HeadlessObject& obj, int id) {
  for (const auto& r : obj.raised)
    if (r.id == id) return true;
  return false;
}

std::string Dump(headless::HeadlessObject& obj) {
  const auto result = obj.Expression(34, {-1});
  if (!std::holds_alternative<std::string>(result)) Fail("expression 34 gives no text", nullptr);
  return std::get<std::string>(result);
}

}  // namespace

int ParseRoundTrip(const std::uint8_t* data, std::size_t size) {
  const headless::ClearedRecords cleared;  // nothing the host records outlives the input
  CompareWithLibrary(std::string(reinterpret_cast<const char*>(data), size));
  CompareReadings(std::string(reinterpret_cast<const char*>(data), size));

  // The host hands texts over NUL-terminated: the text ends at the first 0.
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));

  headless::HeadlessObject first;
  first.Parse(text);
  if (!Raised(first, 63)) {
    if (!Raised(first, 0) || first.ext.lastError.empty()) Fail("a rejected text raised no error", text.c_str());
    if (first.ext.document != Extension::Json::object()) Fail("a rejected text changed the document", text.c_str());
    return 0;
  }
  if (Raised(first, 0)) Fail("an accepted text raised an error", first.ext.lastError.c_str());

  first.ClearRaised();
  const std::string dumped = Dump(first);
  if (!first.raised.empty()) return 0;  // not dumpable (a reported error): nothing to compare

  headless::HeadlessObject second;
  second.Parse(dumped);
  if (!Raised(second, 63)) Fail("the dumped text does not parse", (dumped + "\n" + second.ext.lastError).c_str());
  if (second.ext.document != first.ext.document) Fail("the dumped text parses into another document", dumped.c_str());
  if (Dump(second) != dumped) Fail("the second dump differs from the first", dumped.c_str());
  return 0;
}

}  // namespace quorvel::fuzzing
