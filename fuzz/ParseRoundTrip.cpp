// Two checks of the document parser on every input:
// - against the JSON library's own parse of the same bytes: the same
//   accept or reject, the same document (members in the same order, the
//   kind of every number), the same exception text; except that a text
//   which opens more than 512 levels before the library would stop is
//   refused by ParseDocument with its own nesting error
//   (tests/support/ReferenceParse.h);
// - parse, dump, parse again: the dumped text of any accepted document must
//   give the same document back.

#include <string>

#include "document/json/read/DocumentParser.h"
#include "document/json/Limits.h"
#include "tests/support/ReferenceParse.h"
#include "tests/support/TypedDump.h"
#include "fuzz/Harnesses.h"
#include "host/headless/Headless.h"
#include "host/headless/HeadlessObject.h"

using namespace quorvel;

namespace quorvel::fuzzing {

namespace {

using Json = Extension::Json;

void CompareWithLibrary(const std::string& bytes) {
  const std::string ours = typed_dump::TypedOutcome([&] { return ParseDocument(bytes); });
  const std::string expected = typed_dump::TypedOutcome([&] { return reference::ReferenceParse(bytes); });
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
