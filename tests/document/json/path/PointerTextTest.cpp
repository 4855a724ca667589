// Path texts read in place: the check before a pointer is built reports
// exactly what the library's constructor would, and the non-creating test
// answers exactly as the library's pointer test (its 64-bit answers).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/Json.h"
#include "document/json/Limits.h"
#include "document/json/path/MemberPath.h"
#include "document/json/path/WalkGuard.h"

using namespace quorvel;

namespace {

using Pointer = JsonPointer;

// What `run` throws, as "what()" text; "" when it returns.
template <class Run>
std::string Thrown(Run run) {
  try {
    run();
  } catch (const Json::exception& e) {
    return e.what();
  }
  return "";
}

TEST(PointerText, MalformedTextsAreReportedInTheLibrarysWordsBeforeTheDepth) {
  const std::string deep(600, '/');
  const std::vector<std::string> malformed = {
      "a", "a/b", "/~2", "/x/~", "/ok/~0~1/~a", "/~/", deep + "~2", "x" + deep,
  };
  for (const std::string& text : malformed) {
    SCOPED_TRACE(text.substr(0, 20));
    const std::string expected = Thrown([&] { Pointer{JsonString(text)}; });
    ASSERT_NE(expected, "");
    EXPECT_EQ(Thrown([&] { CheckPointerText(text); }), expected);
    EXPECT_EQ(Thrown([&] { GuardedPointer(text); }), expected);
  }
}

TEST(PointerText, APathOfAsManyTokensAsTheNestingLimitIsRefused) {
  const std::string tooDeep = "JSON nesting deeper than 512 levels is not supported";
  EXPECT_EQ(Thrown([] { CheckPointerText(std::string(MaxNestingDepth - 1, '/')); }), "");
  EXPECT_EQ(Thrown([] { CheckPointerText(std::string(MaxNestingDepth, '/')); }), tooDeep);
  EXPECT_EQ(Thrown([] { CheckPointerText(std::string(10u << 20, '/')); }), tooDeep);
  EXPECT_EQ(GuardedPointer("/a~1b/m~0n/"), Pointer("/a~1b/m~0n/"));
}

// Every kind of token on every kind of value, against contains() and at().
// Indices from 2^32 - 1 to 2^64 - 2 are left out here: the library answers
// them by word size (tests/document/WalkBudgetTest.cpp checks the 64-bit answer on both).
TEST(PointerText, FindExistingAnswersAsTheLibrarysPointerTest) {
  const Json document = Json::parse(
      R"({"a":{"b":1,"":{"c":2}},"l":[10,[20]],"e":[],"s":"x","n":null,"m/k":3,"t~":4})");
  const std::vector<std::string> paths = {
      "",        "/a",      "/a/b",     "/a/",       "/a//c",    "/a/b/c",  "/l/0",   "/l/1/0",
      "/l/2",    "/l/-",    "/l/",      "/l/01",     "/l/00",    "/l/a",    "/l/1a",  "/l/+1",
      "/l/ 1",   "/l/-1",   "/e/0",     "/e/",       "/s/x",     "/s/0",    "/n/x",   "/n/0",
      "/m~1k",   "/t~0",    "/missing", "/missing/0", "/l/4294967294",
      "/l/18446744073709551615", "/l/18446744073709551616", "/l/99999999999999999999999",
  };
  ASSERT_EQ(paths.size(), 32u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    bool contained = false;
    const std::string libraryError = Thrown([&] { contained = document.contains(Pointer(JsonString(path))); });
    const Json* found = nullptr;
    EXPECT_EQ(Thrown([&] { found = FindExisting(document, path); }), libraryError);
    EXPECT_EQ(found != nullptr, contained);
    if (contained) {
      EXPECT_EQ(found, &document.at(Pointer(JsonString(path))));
    }
  }
}

}  // namespace
