// Our JSON writer against the library's dump on every input, byte for byte:
// - the value is either the input read as a JSON text (after a first byte
//   that picks the indent) or a tree made from the bytes, with strings of
//   raw bytes (invalid UTF-8 of every kind among them) and numbers of raw
//   bits (negative zero, subnormals, NaN and infinities among them);
// - WriteJson must give the library's text, starting from an exact, a
//   short or no expected size, or leave the value to the library only
//   where the library refuses it;
// - expression 34 must give what the bounded library write gives: the same
//   text or the same error.

#include <algorithm>
#include <string>
#include <string_view>

#include "document/json/Limits.h"

#include "document/json/write/JsonText.h"
#include "document/json/write/JsonWriter.h"
#include "fuzz/ByteSource.h"
#include "fuzz/Harnesses.h"
#include "host/headless/Headless.h"
#include "host/headless/HeadlessObject.h"

using namespace quorvel;

namespace quorvel::fuzzing {

namespace {

constexpr int Indents[] = {-1, -7, 0, 1, 2, 3, 4, 8, 256};
constexpr unsigned MostDepth = 24;
constexpr std::size_t MostChildren = 12;
constexpr std::size_t MostText = 48;

// A value made from the input's bytes.
class ValueMaker {
 public:
  explicit ValueMaker(ByteSource& source) : source(source) {}

  Json Value(unsigned depth) {
    enum Kind : unsigned { Object, Array, Text, Signed, Unsigned, Double, Boolean, Null, KindCount };
    const unsigned kind = depth >= MostDepth ? Text : source.Pick(KindCount);
    switch (kind) {
      case Object: {
        Json object = Json::object();
        for (std::size_t n = source.Pick(MostChildren); n != 0 && !source.Empty(); --n) {
          object[std::string_view(source.Text(MostText))] = Value(depth + 1);
        }
        return object;
      }
      case Array: {
        Json array = Json::array();
        for (std::size_t n = source.Pick(MostChildren); n != 0 && !source.Empty(); --n) {
          array.push_back(Value(depth + 1));
        }
        return array;
      }
      case Text: return Json(source.Text(MostText));
      case Signed: return Json(source.Raw<std::int64_t>());
      case Unsigned: return Json(source.Raw<std::uint64_t>());
      case Double: return Json(source.Raw<double>());
      case Boolean: return Json(source.Byte() % 2 == 1);
      case Null:
      default: return Json();
    }
  }

 private:
  ByteSource& source;
};

// "ok <text>" or "error <what>", as the library dumps.
std::string LibraryOutcome(const Json& value, int indent) {
  try {
    return "ok " + std::string(value.dump(indent, ' ', false, Json::error_handler_t::strict));
  } catch (const Json::exception& e) {
    return std::string("error ") + e.what();
  }
}

void CompareWriters(const Json& value, int indent, std::size_t expectedSize) {
  const std::string library = LibraryOutcome(value, indent);
  std::string text = "left over from before";
  const WriteOutcome outcome = WriteJson(value, indent, expectedSize, text);
  if (outcome == WriteOutcome::Written && library != "ok " + text) {
    Fail("our writer and the library's dump disagree", (text + "\n" + library).c_str());
  }
  if (outcome == WriteOutcome::LibraryNeeded && library.rfind("error [json.exception.type_error.316]", 0) != 0) {
    Fail("our writer left a value to the library that it writes", library.c_str());
  }
}

void CompareExpression(const Json& value, int indent) {
  headless::HeadlessObject object(headless::Recording::Off);
  object.ext.document = value;
  const std::string text = std::get<std::string>(object.Expression(34, {indent}));
  const BoundedText expected = WriteBounded(value, indent);
  const std::string error = object.errors == 0 ? "" : object.ext.lastError;
  if (text != expected.text || error != expected.error) {
    Fail("expression 34 and the bounded library write disagree",
         (text + "\n" + error + "\n" + expected.text + "\n" + expected.error).c_str());
  }
}

// Whether a text may open more than MaxNestingDepth levels (brackets in
// strings counted too): writing recurses once per level, as the library's
// dump does, and documents never nest deeper.
bool MayNestTooDeep(const std::string& text) {
  std::size_t depth = 0;
  for (const char c : text) {
    if (c == '[' || c == '{') ++depth;
    if ((c == ']' || c == '}') && depth != 0) --depth;
    if (depth > MaxNestingDepth) return true;
  }
  return false;
}

}  // namespace

int DumpCompare(const std::uint8_t* data, std::size_t size) {
  const headless::ClearedRecords cleared;  // nothing the host records outlives the input
  ByteSource source(data, size);
  const int indent = Indents[source.Pick(sizeof Indents / sizeof Indents[0])];
  const bool asText = source.Byte() % 2 == 0;
  Json value;
  if (asText) {
    const std::string text(reinterpret_cast<const char*>(data) + std::min<std::size_t>(size, 2),
                           reinterpret_cast<const char*>(data) + size);
    if (MayNestTooDeep(text)) return 0;
    value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return 0;
  } else {
    value = ValueMaker(source).Value(0);
  }
  const std::size_t exact = static_cast<std::size_t>(WrittenSize(value, indent));
  for (const std::size_t expected : {exact, exact / 3, std::size_t{0}}) CompareWriters(value, indent, expected);
  CompareExpression(value, indent);
  return 0;
}

}  // namespace quorvel::fuzzing
