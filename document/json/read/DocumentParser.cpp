#include "document/json/read/DocumentParser.h"

#include <cstddef>
#include <string>

#include "document/json/Limits.h"
#include "document/json/storage/ReleaseTree.h"
#include "document/json/read/TreeFromText.h"

namespace quorvel {

namespace {

// The library's parser over a text the reader declined, only to word the
// error as the library words it: its events build nothing (as the
// library's own acceptor), and the depth is counted, so that a text
// opening more levels than the document allows is refused at the same
// place it always was, before any error that comes later.
class ErrorWording {
 public:
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  // The text as the lexer has it (the document's string type), or as the
  // binary readers give it (std::string): the same event either way.
  template <class Text>
  bool number_float(Json::number_float_t, const Text&) {
    return true;
  }
  bool string(Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool key(Json::string_t&) { return true; }

  bool start_object(std::size_t) { return Open(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    throw ex;
  }

 private:
  bool Open() {
    if (depth == MaxNestingDepth) throw NestingTooDeep();
    ++depth;
    return true;
  }

  bool Close() {
    --depth;
    return true;
  }

  std::size_t depth = 0;
};

}  // namespace

void ParseDocument(std::string_view text, Json& out) {
  if (TryReadTree(text, out)) return;
  ReplaceTree(out, nullptr);  // what the text reader built before it declined
  ErrorWording wording;
  // input_format_t is the library's internal name for the text's format
  // (nlohmann::json 3.11.2, pinned in cmake/Dependencies.cmake and
  // cmake/AndroidDependencies.cmake).
  Json::sax_parse(text, &wording, nlohmann::detail::input_format_t::json, true, false);
  // The library took a text the reader declined: never so for any text the
  // tests and the fuzzer have tried. The document stays as it was.
  throw TextNotRead();
}

Json ParseDocument(std::string_view text) {
  OwnedTree result;
  ParseDocument(text, result.value);
  return std::move(result.value);
}

}  // namespace quorvel
