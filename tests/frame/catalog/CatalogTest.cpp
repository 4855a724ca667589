/*
 * Builds catalogues from descriptor texts and checks the records, the refusals and the message
 * boxes that come out. Every test but the last goes through Build, which empties the headless
 * host's box record before it builds, so the boxes TakeBoxes then drains belong to that text
 * alone. BuildLists wraps bare lists in a header and one language object, and Words flattens a
 * record into numbers so that a whole record is compared at once. The last test uses the catalogue
 * shared by the whole process instead of one it owns.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/catalog/AceCatalog.h"
#include "frame/descriptor/EmbeddedDescriptor.h"
#include "tests/frame/Boxes.h"

using namespace quorvel;

namespace {

using frame_test::Box;
using frame_test::TakeBoxes;

// Two slashes, digits and a line feed: the form that HeaderLine takes apart below. Bodies are
// appended straight after it.
const std::string header = "//638277494316081408\n";

// Gives null when the text is refused as a whole. Faults in single entries still give a catalogue,
// and show up as boxes.
std::unique_ptr<AceCatalog> Build(const std::string& text) {
  headless::ClearRecords();
  return BuildCatalog(text.data(), text.size());
}

// A descriptor whose language object holds just the given lists.
std::unique_ptr<AceCatalog> BuildLists(const std::string& lists) {
  return Build(header + R"({"Identifier":"T","UK English":{)" + lists + "}}");
}

// The record's own paramCount decides how far this reads: four leading words, then a code and a
// reserved word per parameter. Three parameters give 4 + 2 * 3 = 10 words, so a wrong count shows
// up as a vector of another length. The record must exist.
std::vector<std::int16_t> Words(const AceInfo* info) {
  return std::vector<std::int16_t>(info->Words(), info->Words() + 4 + 2 * info->paramCount);
}

TEST(Catalog, EmbeddedDescriptorGivesEveryRecord) {
  auto catalog = Build(std::string(vantrelExtJSON, vantrelExtJSONSize));
  ASSERT_NE(catalog, nullptr);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(catalog->Records(AceKind::Action).size(), 62u);
  EXPECT_EQ(catalog->Records(AceKind::Condition).size(), 67u);
  EXPECT_EQ(catalog->Records(AceKind::Expression).size(), 35u);
  for (const AceKind kind : {AceKind::Action, AceKind::Condition, AceKind::Expression}) {
    const auto& records = catalog->Records(kind);
    for (std::size_t id = 0; id < records.size(); ++id) {
      SCOPED_TRACE(id);
      // An ID is not written in the descriptor lists used here; it is the entry's position in its
      // list, counted from 0 for each kind.
      EXPECT_EQ(records[id].info->id, static_cast<std::int16_t>(id));
      EXPECT_STREQ(records[id].title, "");
      // Dispatch reads paramsToRead parameters, which an entry's NumAutoProps can set apart from
      // the length of its list. In the embedded descriptor the two agree.
      EXPECT_EQ(records[id].paramsToRead, records[id].info->paramCount);
    }
  }

  // floatMask, id, flags, paramCount, codes..., reserved zeros...
  struct Case {
    AceKind kind;
    int id;
    std::vector<std::int16_t> words;
  };
  // Action 0 ends in a float at index 2, so its mask is 1 << 2 = 0x0004. Action 6 ends in the same
  // code 22 with a mask of 0: that one is an integer, and only the mask tells the two apart. For
  // expressions the flags word holds the return type, 2 for a float and 1 for a text.
  const std::vector<Case> cases = {
      {AceKind::Action, 0, {0x0004, 0, 0, 3, 45, 45, 22, 0, 0, 0}},
      {AceKind::Action, 6, {0, 6, 0, 2, 45, 22, 0, 0}},
      {AceKind::Action, 22, {0, 22, 0, 0}},
      {AceKind::Action, 57, {0, 57, 0, 4, 45, 45, 45, 45, 0, 0, 0, 0}},
      {AceKind::Condition, 0, {0, 0, 0, 0}},
      {AceKind::Condition, 1, {0, 1, 0x0220, 1, 45, 0}},
      {AceKind::Condition, 58, {0, 58, 0, 2, 45, 45, 0, 0}},
      {AceKind::Expression, 2, {0, 2, 0, 0}},
      {AceKind::Expression, 6, {0, 6, 2, 1, 3, 0}},
      {AceKind::Expression, 21, {0, 21, 1, 2, 3, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Words(catalog->Info(c.kind, c.id)), c.words);
  }
}

TEST(Catalog, HeaderLine) {
  const std::string body = R"({"L":{"Actions":[{}]}})";
  struct Case {
    std::string text;
    bool accepted;
  };
  // The digits may be missing, but a space, a carriage return, a single slash or a missing line
  // feed refuses the text. The last case pads a bare {} with 18 spaces to 24 bytes, which is long
  // enough, and shows that blanks before the body do no harm.
  const std::vector<Case> cases = {
      {"//\n" + body, true},
      {"//0123456789\n" + body, true},
      {"// 1\n" + body, false},
      {"//1\r\n" + body, false},
      {"//1" + body, false},
      {"/1\n" + body, false},
      {"//\n{\"L\":{}}", false},  // 12 bytes: shorter than any descriptor
      {"//1\n" + std::string(18, ' ') + "{}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto catalog = Build(c.text);
    EXPECT_EQ(catalog != nullptr, c.accepted);
    const std::vector<Box> expected = {
        {"Error parsing JSON - Quorvel",
         "JSON file for Quorvel couldn't be parsed:\nJSON was not minified; does not start with //."}};
    // An accepted text can still leave a box: the padded {} has no language object. Only refusals
    // have their boxes compared.
    if (c.accepted) continue;
    EXPECT_EQ(TakeBoxes(), expected);
  }
}

TEST(Catalog, BodyThatDoesNotParseIsReportedWithTheParsersText) {
  // A body that fails to parse gives null, unlike a parsed root with no language object in the
  // next test. The parser's message follows the box's fixed first line.
  EXPECT_EQ(Build(header + R"({"L":{}} x)"), nullptr);
  const std::vector<Box> expected = {
      {"Error parsing JSON - Quorvel", "JSON file for Quorvel couldn't be parsed:\n1:0: Trailing garbage: `x`"}};
  EXPECT_EQ(TakeBoxes(), expected);
}

TEST(Catalog, RootWithoutALanguageObjectBuildsNothing) {
  // In the third body an earlier member is an object, but the last one is a text, and the search
  // does not go back to the earlier one.
  for (const std::string body : {"[1,2]", "{}", R"({"UK English":{},"Last":"text"})"}) {
    SCOPED_TRACE(body);
    auto catalog = Build(header + body);
    ASSERT_NE(catalog, nullptr);
    const std::vector<Box> expected = {
        {"Internal JSON error - Quorvel", "The JSON parser could not find a JSON object to use for current language."}};
    EXPECT_EQ(TakeBoxes(), expected);
    EXPECT_TRUE(catalog->Records(AceKind::Action).empty());
  }
}

TEST(Catalog, LanguageIsTheLastMemberAndTheFirstOfADuplicateNameCounts) {
  auto catalog = Build(header +
                       R"({"First":{"Actions":[{},{}]},"UK English":{"Actions":[)"
                       R"({"Parameters":[["Text"]],"Parameters":[["Float"],["Float"]]}]}})");
  ASSERT_NE(catalog, nullptr);
  // "First" lists two actions, so a single record shows that the last member was read. Had the
  // second "Parameters" counted, the words below would hold two codes of 22 and a mask of 0x0003.
  ASSERT_EQ(catalog->Records(AceKind::Action).size(), 1u);
  EXPECT_EQ(Words(catalog->Records(AceKind::Action)[0].info), (std::vector<std::int16_t>{0, 0, 0, 1, 45, 0}));
}

TEST(Catalog, ParameterEntriesAndTypeNames) {
  auto catalog = BuildLists(R"("Actions":[{"Parameters":[[],[5],["Float","Speed"],["Custom7"],"Text"]}])");
  ASSERT_EQ(catalog->Records(AceKind::Action).size(), 1u);
  // An empty entry, one that starts with a number and a bare text all count as the name "", giving
  // code 0 and one box each. They keep their places, so Float stays at index 2 and the mask is
  // 0x0004. Custom7 becomes 1000 + 7.
  EXPECT_EQ(Words(catalog->Records(AceKind::Action)[0].info), (std::vector<std::int16_t>{0x0004, 0, 0, 5, 0, 0, 22, 1007, 0, 0, 0, 0, 0, 0}));
  const Box unmatched = {"Vantrel Params error - Quorvel",
                         "Error reading parameter type \"\", couldn't match it to a Params value."};
  EXPECT_EQ(TakeBoxes(), (std::vector<Box>{unmatched, unmatched, unmatched}));
}

TEST(Catalog, ConditionFlagsComeOnlyFromABooleanTrue) {
  auto catalog = BuildLists(
      R"("Conditions":[{"Triggered":true},{"Triggered":false},{"Triggered":"true"},{},{"Triggered":1}])");
  ASSERT_EQ(catalog->Records(AceKind::Condition).size(), 5u);
  // The text "true", the number 1 and a missing member count the same as false.
  const std::vector<std::int16_t> flags = {0, 0x0220, 0x0220, 0x0220, 0x0220};
  for (std::size_t id = 0; id < flags.size(); ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(catalog->Records(AceKind::Condition)[id].info->flags, flags[id]);
  }
}

TEST(Catalog, ExpressionReturnsAndParameters) {
  auto catalog = BuildLists(
      R"("Expressions":[{"Returns":"integer"},{"Returns":"Float"},{},{"Returns":7},)"
      R"({"Parameters":[["String"],["Float"],["Unsigned Integer"],["Speed"]],"Returns":"TEXT"}])");
  ASSERT_EQ(catalog->Records(AceKind::Expression).size(), 5u);
  // IDs 2 and 3 have no return name that is a text; they fall back to 0, the integer type, and
  // each reports it.
  const std::vector<std::int16_t> flags = {0, 2, 0, 0, 1};
  for (std::size_t id = 0; id < flags.size(); ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(catalog->Records(AceKind::Expression)[id].info->flags, flags[id]);
  }
  // Float at index 1 sets mask 0x0002. The unknown "Speed" still counts as the fourth parameter,
  // with code 0.
  EXPECT_EQ(Words(catalog->Records(AceKind::Expression)[4].info), (std::vector<std::int16_t>{0x0002, 4, 1, 4, 3, 1, 1, 0, 0, 0, 0, 0}));
  const Box noReturn = {"Vantrel ExpReturnType error - Quorvel",
                        "Error reading expression return type \"\", couldn't match it to a ExpReturnType value."};
  const Box speed = {"Vantrel ExpParams error - Quorvel",
                     "Error reading expression parameter type \"Speed\", couldn't match it to a ExpParams value."};
  EXPECT_EQ(TakeBoxes(), (std::vector<Box>{noReturn, noReturn, speed}));
}

// Params(2, "Text") gives {"Parameters":[["Text"],["Text"]]}; the comma goes before every entry
// but the first.
std::string Params(int count, const char* type) {
  std::string out = R"({"Parameters":[)";
  for (int i = 0; i < count; ++i) out += std::string(i ? "," : "") + "[\"" + type + "\"]";
  return out + "]}";
}

TEST(Catalog, SixteenParametersAreTheLimit) {
  auto catalog = BuildLists(R"("Actions":[)" + Params(16, "Float") + "]");
  ASSERT_EQ(catalog->Records(AceKind::Action).size(), 1u);
  // The mask is a signed 16-bit word, so with all sixteen bits set it reads as -1. Without the
  // cast it would be widened to that and never equal 0xFFFF.
  EXPECT_EQ(static_cast<std::uint16_t>(catalog->Records(AceKind::Action)[0].info->floatMask), 0xFFFFu);
  EXPECT_EQ(catalog->Records(AceKind::Action)[0].info->paramCount, 16);
}

// A failed entry is read again by every later builder call of its kind, so
// the kind's records stop there while its link table keeps full length.
TEST(Catalog, AFailedEntryRepeatsItsReportForTheRestOfItsKind) {
  struct Case {
    std::string lists;
    AceKind kind;
    Box box;
  };
  // Each list has four entries with the bad one at ID 1. The calls for IDs 1, 2 and 3 all meet it,
  // hence one record and three equal boxes. The expression lists give ID 0 a return type so that
  // it adds no box of its own.
  const std::vector<Case> cases = {
      {R"("Actions":[{},)" + Params(17, "Text") + ",{},{}]", AceKind::Action,
       {"Error reading action JSON - Quorvel", "Too many parameters in action ID 1."}},
      {R"("Conditions":[{},)" + Params(17, "Text") + ",{},{}]", AceKind::Condition,
       {"Error reading condition JSON - Quorvel", "Too many parameters in condition ID 1."}},
      {R"("Expressions":[{"Returns":"Text"},)" + Params(17, "Text") + ",{},{}]", AceKind::Expression,
       {"Error reading expression JSON - Quorvel", "Too many JSON parameters in expression ID 1."}},
      {R"("Actions":[{},5,{},{}])", AceKind::Action,
       {"Error reading action JSON - Quorvel", "Invalid JSON reference for action ID 1, expected object."}},
      {R"("Conditions":[{},[],{},{}])", AceKind::Condition,
       {"Error reading condition JSON - Quorvel",
        "Invalid JSON reference for condition ID 1, expected a JSON object."}},
      {R"("Expressions":[{"Returns":"Text"},"x",{},{}])", AceKind::Expression,
       {"Error reading expression JSON - Quorvel",
        "Invalid JSON reference for expression ID 1, expected a JSON object."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lists);
    auto catalog = BuildLists(c.lists);
    EXPECT_EQ(catalog->Records(c.kind).size(), 1u);
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{c.box, c.box, c.box}));
  }
}

TEST(Catalog, ProcessWideCatalogueLoadsOnce) {
  ASSERT_EQ(LoadDescriptor(), 0);
  AceCatalog* first = Catalog();
  ASSERT_NE(first, nullptr);
  headless::ClearRecords();
  // A repeated load must succeed, keep the same object and report nothing, because pointers into
  // the first catalogue may still be in use.
  EXPECT_EQ(LoadDescriptor(), 0);
  EXPECT_EQ(Catalog(), first);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(first->Records(AceKind::Condition).size(), 67u);
}

}  // namespace
