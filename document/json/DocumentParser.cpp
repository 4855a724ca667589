/*
 * Tries the project's text reader first; when that declines, clears its partial tree and parses
 * again from the first byte with the library, whose events SaxToTree forwards to one TreeBuilder.
 * Handled events return true to keep the parser going, so failures leave as exceptions. The
 * overloads returning a Json hold the tree in an OwnedTree until the parse succeeds.
 */
#include "document/json/DocumentParser.h"

#include <utility>

#include "document/json/ReleaseTree.h"
#include "document/json/TreeBuilder.h"
#include "document/json/TreeFromText.h"

namespace quorvel {

namespace {

// The library's parser events, handed to the tree builder.
class SaxToTree {
 public:
  explicit SaxToTree(Json& target) : builder(target) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool v) { return Value(v); }
  bool number_integer(Json::number_integer_t v) { return Value(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Value(v); }
  bool string(Json::string_t& v) { return Value(std::move(v)); }
  bool binary(Json::binary_t& v) { return Value(std::move(v)); }

  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& name) {
    builder.Key(name);
    return true;
  }

  // Being a template keeps the exception's concrete type, so the throw does not slice it to a base
  // class.
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    throw ex;
  }

 private:
  template <class V>
  bool Value(V&& v) {
    builder.Value(std::forward<V>(v));
    return true;
  }

  bool Open(Json::value_t kind) {
    builder.Open(kind);
    return true;
  }

  bool Close() {
    builder.Close();
    return true;
  }

  TreeBuilder builder;
};

}  // namespace

namespace {

void ParseByLibrary(std::string_view text, Json& out) {
  SaxToTree events(out);
  // The result can be ignored because parse_error throws instead of returning false. The true
  // makes text after the value an error.
  Json::sax_parse(text, &events, nlohmann::detail::input_format_t::json, true, false);
}

}  // namespace

void ParseDocument(std::string_view text, Json& out) {
  if (TryReadTree(text, out)) return;
  ReleaseTree(out);  // what the text reader built before it declined
  out = nullptr;
  ParseByLibrary(text, out);
}

Json ParseDocumentByLibrary(std::string_view text) {
  OwnedTree result;
  ParseByLibrary(text, result.value);
  // A member is not moved implicitly on return: without std::move the whole tree would be copied.
  return std::move(result.value);
}

Json ParseDocument(std::string_view text) {
  OwnedTree result;
  ParseDocument(text, result.value);
  return std::move(result.value);
}

}  // namespace quorvel
