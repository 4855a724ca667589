// A handler of condition 0 runs while the query that reported is still on
// the stack, and may call the object again, even replace the whole
// document. The query must neither crash nor touch the document afterwards.
#include <gtest/gtest.h>

#include "tests/document/QueryCase.h"

using namespace quorvel;

namespace quorvel::queries {
namespace {

using namespace std::string_literals;

const char* const Replacement = R"({"fresh":[1,2,3],"other":{"deep":{"x":"y"}}})";

// On every raise of condition 0: read the error and the document as text
// (both go through the shared return buffer), then parse a new document.
void ReplaceDocumentOnError(HeadlessObject& object) {
  object.onRaise = [&object](int id) {
    if (id != 0) return;
    object.Expression(0);
    object.Expression(34, {2});
    object.ext.ParseText(Replacement);
  };
}

struct ReentrantCase {
  const char* document;
  int id;
  std::vector<Arg> args;
  Answer expected;
  std::vector<std::string> reports;
};

TEST(Reentrancy, HandlerReplacingTheDocumentDuringAQuery) {
  const std::string malformed =
      "Error: [json.exception.parse_error.107] parse error at byte 1: JSON pointer must be empty or "
      "begin with '/' - was: 'abc'";
  const std::vector<ReentrantCase> cases = {
      // Type tests: missing member (one report) and malformed path (two).
      {R"({"a":{"k":1}})", 53, {"/a", "zz"}, false, {UnableToVerify}},
      {R"({"a":{"k":1}})", 53, {"abc", "k"}, false, {malformed, UnableToVerify}},
      {R"({"a":{"k":1}})", 32, {"/a", "zz", "v"}, false, {UnableToVerify}},
      {R"({"a":{"k":1}})", 31, {"/a/k/q", "k", 0}, false,
       {"Error: [json.exception.out_of_range.404] unresolved reference token 'q'", UnableToVerify}},
      {R"({"a":{"k":1}})", 34, {"abc", "k"}, true, {malformed}},
      // Position of a member: missing key, and malformed path.
      {R"({"a":{"k":1}})", 22, {"/a", "zz"}, 0, {"Error GetIndex"}},
      {R"({"a":{"k":1}})", 22, {"abc", "k"}, 0, {malformed, "Error GetIndex"}},
      // Text results handed back after the handler used the return buffer.
      {R"({"a":{"k":1}})", 23, {"abc", "k"}, "Undefined"s, {malformed}},
      {R"({"a":{"k":1}})", 18, {"abc", "k"}, ""s, {malformed}},
      {R"({"a":{"k":1}})", 17, {"abc", "k"}, 0.0f, {malformed}},
      {R"({"a":{"k":1}})", 24, {"abc"}, 0, {malformed}},
  };
  ASSERT_EQ(cases.size(), 11u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ReentrantCase& c = cases[i];
    SCOPED_TRACE(testing::Message() << "case " << i << ", ID " << c.id);
    HeadlessObject object;
    Load(object, c.document);
    ReplaceDocumentOnError(object);
    EXPECT_EQ(Ask(object, c.id, c.args, c.expected), c.expected);
    EXPECT_EQ(std::string(object.ext.document.dump()), std::string(Json::parse(Replacement).dump()));
    std::vector<std::string> reports;
    for (const auto& r : object.raised) {
      if (r.id == 0) reports.push_back(r.lastError);
    }
    EXPECT_EQ(reports, c.reports);
  }
}

// Condition 63 tells the handler a new document is in place: reading the
// document there must give the new one, every time.
TEST(Reentrancy, HandlerOfASuccessfulParseReadsTheNewDocument) {
  HeadlessObject object;
  std::vector<std::string> seen;
  object.onRaise = [&](int id) {
    if (id == 63) seen.push_back(object.Dump());
  };
  const std::vector<std::string> texts = {R"({"first":1})", R"([true,{"second":null}])", R"("third")"};
  for (const std::string& text : texts) object.Parse(text);
  EXPECT_EQ(seen, texts);
  EXPECT_EQ(object.RaisedIds(), (std::vector<int>{63, 63, 63}));
}

}  // namespace
}  // namespace quorvel::queries
