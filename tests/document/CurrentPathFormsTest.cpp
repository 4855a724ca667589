// Every current-path form answers exactly as its path form does on the
// current path's text: same result, same reports, same document afterwards.
#include <gtest/gtest.h>

#include "tests/document/QueryCase.h"

using namespace quorvel;

namespace quorvel::queries {
namespace {

using namespace std::string_literals;

// Two IDs of the same kind, both conditions or both expressions, that must agree. The pair 3 and
// 31 with extra {0} is asked as {key, 0} and as {path, key, 0}.
struct FormPair {
  int here;  // takes the key (and any value)
  int path;  // takes the path first
  std::vector<Arg> extra;
  // The alternative held, not its value, tells Ask what to call: false asks a condition, while a
  // string, int or float asks an expression of that type. That is how 4 can be a condition in one
  // row and an expression in another.
  Answer kind;
};

TEST(CurrentPathForms, MatchTheirPathForms) {
  const std::vector<FormPair> pairs = {
      {1, 29, {}, false},     {2, 30, {}, false},     {3, 31, {0}, false},      {4, 32, {"x"}, false},
      {5, 33, {}, false},     {6, 34, {}, false},     {13, 41, {}, false},      {14, 42, {}, false},
      {15, 43, {}, false},    {21, 49, {}, false},    {22, 50, {}, false},      {23, 51, {}, false},
      {24, 52, {}, false},    {25, 53, {}, false},    {26, 54, {}, false},      {27, 55, {}, false},
      {28, 56, {}, false},    {4, 15, {}, ""s},       {5, 16, {}, ""s},         {6, 17, {}, 0.0f},
      {7, 18, {}, ""s},       {8, 19, {}, 0},         {11, 22, {}, 0},          {12, 23, {}, ""s},
  };
  ASSERT_EQ(pairs.size(), 24u);
  const char* doc =
      R"({"p/q":{"s":"x","t":true,"f":false,"n":2,"d":2.5,"o":{"k":1},"l":[1],"e":[],"z":null},"v":7})";
  // Current paths: an object with every kind, the root, a path the walk
  // creates, and one that runs into a number.
  const std::vector<std::string> currentPaths = {"/p~1q", "", "/new/0", "/v/w"};
  // The first nine are the members of the object under "p/q". "missing" is nowhere, and "p/q"
  // exists only at the root, where its slash has to be taken as part of a plain key.
  const std::vector<std::string> keys = {"s", "t", "f", "n", "d", "o", "l", "e", "z", "missing", "p/q"};
  for (const FormPair& pair : pairs) {
    for (const std::string& current : currentPaths) {
      for (const std::string& key : keys) {
        SCOPED_TRACE(testing::Message() << "IDs " << pair.here << "/" << pair.path << " at '" << current
                                        << "', key " << key);
        std::vector<Arg> hereArgs = {key};
        std::vector<Arg> pathArgs = {current, key};
        hereArgs.insert(hereArgs.end(), pair.extra.begin(), pair.extra.end());
        pathArgs.insert(pathArgs.end(), pair.extra.begin(), pair.extra.end());

        // A query can change the document, as the walk to /new/0 does, so each form gets its own
        // object. On a shared one the second form would find what the first had created.
        HeadlessObject viaPath;
        Load(viaPath, doc);
        const Answer expected = Ask(viaPath, pair.path, pathArgs, pair.kind);
        const std::vector<std::string> expectedReports = Reports(viaPath);
        const std::string expectedDoc(viaPath.ext.document.dump());

        HeadlessObject viaHere;
        Load(viaHere, doc, current);
        EXPECT_EQ(Ask(viaHere, pair.here, hereArgs, pair.kind), expected);
        EXPECT_EQ(Reports(viaHere), expectedReports);
        EXPECT_EQ(std::string(viaHere.ext.document.dump()), expectedDoc);
      }
    }
  }
}

TEST(CurrentPathForms, MemberCountMatchesItsPathForm) {
  const char* doc = R"({"p/q":{"s":"x","l":[1,2,3]},"v":7})";
  for (const std::string current : {"/p~1q", "/p~1q/l", "/p~1q/s", "", "/nope", "/v/w", "/p~1q/l/"}) {
    SCOPED_TRACE(current);
    HeadlessObject viaPath;
    Load(viaPath, doc);
    const Answer expected = Ask(viaPath, 24, {current}, 0);
    HeadlessObject viaHere;
    Load(viaHere, doc, current);
    EXPECT_EQ(Ask(viaHere, 13, {}, 0), expected);
    EXPECT_EQ(Reports(viaHere), Reports(viaPath));
    // Compared with the text parsed afresh and not with the other object, so a count that created
    // /nope in both forms would still fail here.
    EXPECT_EQ(std::string(viaHere.ext.document.dump()), std::string(Json::parse(doc).dump()));
  }
}

}  // namespace
}  // namespace quorvel::queries
