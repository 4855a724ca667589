// The value-editing actions (9-16, 33-40): their gate, messages and store.
#include <gtest/gtest.h>

#include "tests/document/ActionCase.h"

using namespace quorvel;

namespace quorvel::actions_test {
namespace {

const std::string NotBoolean = "[json.exception.type_error.302] type must be boolean, but is null";

TEST(ValueActions, Table) {
  const std::vector<ActionCase> cases = {
      // Kind fits, or null.
      {R"({"n":1})", "", 33, {"", "n", 2.5f}, R"({"n":2.5})", "", {}, ""},
      {R"({"n":1})", "", 33, {"", "n", 3.0f}, R"({"n":3})", "", {}, ""},
      {R"({"n":null})", "", 33, {"", "n", -7.0f}, R"({"n":-7})", "", {}, ""},
      {R"({"s":null})", "", 36, {"", "s", "hi"}, R"({"s":"hi"})", "", {}, ""},
      {R"({"s":"old"})", "", 36, {"", "s", ""}, R"({"s":""})", "", {}, ""},
      {R"({"b":false})", "", 37, {"", "b"}, R"({"b":true})", "", {}, ""},
      {R"({"b":true})", "", 38, {"", "b"}, R"({"b":false})", "", {}, ""},
      {R"({"b":true})", "", 39, {"", "b"}, R"({"b":false})", "", {}, ""},
      {R"({"b":false})", "", 39, {"", "b"}, R"({"b":true})", "", {}, ""},
      {R"({"b":null})", "", 40, {"", "b", 5}, R"({"b":true})", "", {}, ""},
      {R"({"b":null})", "", 40, {"", "b", 0}, R"({"b":false})", "", {}, ""},
      // The member keeps its place.
      {R"({"o":{"a":1,"n":2,"z":3}})", "/o", 9, {"n", 9.0f}, R"({"o":{"a":1,"n":9,"z":3}})", "", {}, "/o"},
      {R"({"o":{"a":1,"s":null,"z":3}})", "/o", 12, {"s", "x"}, R"({"o":{"a":1,"s":"x","z":3}})", "", {}, "/o"},
      {R"({"o":{"b":false}})", "/o", 13, {"b"}, R"({"o":{"b":true}})", "", {}, "/o"},
      {R"({"o":{"b":true}})", "/o", 14, {"b"}, R"({"o":{"b":false}})", "", {}, "/o"},
      {R"({"o":{"b":true}})", "/o", 15, {"b"}, R"({"o":{"b":false}})", "", {}, "/o"},
      {R"({"o":{"b":true}})", "/o", 16, {"b", 0}, R"({"o":{"b":false}})", "", {}, "/o"},
      // Another kind: the action's message once (SetNumber says nothing).
      {R"({"n":"x"})", "", 33, {"", "n", 1.0f}, R"({"n":"x"})", "", {}, ""},
      {R"({"n":"x"})", "", 34, {"", "n", 1.0f}, R"({"n":"x"})", "Error add value", {0}, ""},
      {R"({"n":true})", "", 35, {"", "n", 1.0f}, R"({"n":true})", "Error Subtract value", {0}, ""},
      {R"({"s":1})", "", 36, {"", "s", "hi"}, R"({"s":1})", "Error Set string", {0}, ""},
      {R"({"b":0})", "", 37, {"", "b"}, R"({"b":0})", "Error Set Boolean True", {0}, ""},
      {R"({"b":"no"})", "", 38, {"", "b"}, R"({"b":"no"})", "Error Set Boolean False", {0}, ""},
      {R"({"b":[]})", "", 39, {"", "b"}, R"({"b":[]})", "Error Toggle Boolean", {0}, ""},
      {R"({"b":{}})", "", 40, {"", "b", 1}, R"({"b":{}})", "Error SetBoolean", {0}, ""},
      // Missing member: each gate test reports, then the action's message.
      {R"({})", "", 33, {"", "n", 1.0f}, R"({})", UnableToVerify, {0, 0}, ""},
      {R"({})", "", 34, {"", "n", 1.0f}, R"({})", "Error add value", {0, 0, 0}, ""},
      {R"({})", "", 37, {"/x", "k"}, R"({"x":null})", "Error Set Boolean True", {0, 0, 0}, ""},
      {R"({"l":[1]})", "", 36, {"/l", "0", "s"}, R"({"l":[1]})", "Error Set string", {0, 0, 0}, ""},
      // A null passes the gate but cannot be toggled.
      {R"({"b":null})", "", 39, {"", "b"}, R"({"b":null})", NotBoolean, {0}, ""},
      {R"({"o":{"b":null}})", "/o", 15, {"b"}, R"({"o":{"b":null}})", NotBoolean, {0}, "/o"},
  };
  ASSERT_EQ(cases.size(), 31u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i << ", action " << cases[i].id);
    RunCase(cases[i]);
  }
}

// A malformed path: each of the gate's tests reports the library's error and
// then its own, and the action's message comes last.
TEST(ValueActions, MalformedPathReportsEveryStep) {
  const std::string noSlash =
      "Error: [json.exception.parse_error.107] parse error at byte 1: JSON pointer must be empty or begin with "
      "'/' - was: 'x'";
  using headless::RaisedRecord;
  struct Row {
    int id;
    std::vector<Arg> args;
    std::vector<RaisedRecord> raised;
  };
  const std::vector<Row> rows = {
      {33, {"x", "k", 1.0f}, {{0, noSlash}, {0, UnableToVerify}, {0, noSlash}, {0, UnableToVerify}}},
      {37,
       {"x", "k"},
       {{0, noSlash},
        {0, UnableToVerify},
        {0, noSlash},
        {0, UnableToVerify},
        {0, "Error Set Boolean True"}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    HeadlessObject obj;
    Prepare(obj, R"({"k":true})", "");
    obj.Action(r.id, r.args);
    EXPECT_EQ(obj.raised, r.raised);
    EXPECT_EQ(std::string(obj.ext.document.dump()), R"({"k":true})");
  }
}

// The gate's reports run handlers that may replace the whole document; the
// action carries on against whatever document is there afterwards.
TEST(ValueActions, HandlerReplacingTheDocumentDuringTheGate) {
  struct Row {
    int id;
    std::vector<Arg> args;
    std::string start;
    std::string replacement;
    std::string after;
  };
  const std::vector<Row> rows = {
      // The member appears as null after the first test's report: written.
      {37, {"", "b"}, R"({})", R"({"b":null,"z":1})", R"({"b":true,"z":1})"},
      {34, {"", "n", 0.0f}, R"({})", R"({"a":0,"n":null})", R"({"a":0,"n":0})"},
      // The document stops being an object: nothing to write into.
      {34, {"/a/b", "n", 1.0f}, R"({})", R"(5)", R"(5)"},
      {36, {"", "s", "x"}, R"({})", R"([1,2])", R"([1,2])"},
      {39, {"", "b"}, R"({"b":null})", R"("text")", R"("text")"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    HeadlessObject obj;
    Prepare(obj, r.start, "");
    bool replaced = false;
    obj.onRaise = [&](int id) {
      if (id != 0 || replaced) return;
      replaced = true;
      obj.Parse(r.replacement);
    };
    obj.Action(r.id, r.args);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(std::string(obj.ext.document.dump()), r.after);
  }
}

}  // namespace
}  // namespace quorvel::actions_test
