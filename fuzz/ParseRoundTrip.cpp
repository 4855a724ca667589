// Parse, dump, parse again: the dumped text of any accepted document must
// give the same document back.

#include <string>

#include "fuzz/Harnesses.h"
#include "tests/support/HeadlessObject.h"

namespace fuzzing {

namespace {

bool Raised(const testing_support::HeadlessObject& obj, int id) {
  for (const auto& r : obj.raised)
    if (r.id == id) return true;
  return false;
}

std::string Dump(testing_support::HeadlessObject& obj) {
  const auto result = obj.Expression(34, {-1});
  if (!std::holds_alternative<std::string>(result)) Fail("expression 34 gives no text", nullptr);
  return std::get<std::string>(result);
}

}  // namespace

int ParseRoundTrip(const std::uint8_t* data, std::size_t size) {
  // The host hands texts over NUL-terminated: the text ends at the first 0.
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));

  testing_support::HeadlessObject first;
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

  testing_support::HeadlessObject second;
  second.Parse(dumped);
  if (!Raised(second, 63)) Fail("the dumped text does not parse", (dumped + "\n" + second.ext.lastError).c_str());
  if (second.ext.document != first.ext.document) Fail("the dumped text parses into another document", dumped.c_str());
  if (Dump(second) != dumped) Fail("the second dump differs from the first", dumped.c_str());
  return 0;
}

}  // namespace fuzzing
