// Texts from the Java host arrive as valid UTF-8 and the parser refuses
// anything else, but the headless host stores the bytes it is given. A
// string that is not valid UTF-8 cannot be written as JSON text: the text
// expressions report the serialiser's error and give the empty text.
#include <gtest/gtest.h>

#include "tests/document/QueryCase.h"

using namespace quorvel;

namespace quorvel::queries {
namespace {

using namespace std::string_literals;

const std::string InvalidByte = "Error: [json.exception.type_error.316] invalid UTF-8 byte at index 1: 0xFF";

TEST(InvalidUtf8, TextExpressionsReportTheSerialiser) {
  const std::vector<std::pair<int, std::vector<Arg>>> queries = {
      {34, {-1}}, {34, {2}}, {34, {5000}}, {15, {"", "o"}}, {16, {"", "l"}}, {4, {"o"}}, {5, {"l"}},
  };
  ASSERT_EQ(queries.size(), 7u);
  for (const auto& [id, args] : queries) {
    SCOPED_TRACE(id);
    HeadlessObject object;
    Load(object, R"({"o":{"s":""},"l":[""]})");
    object.ext.document["o"]["s"] = "a\xff"s;
    object.ext.document["l"][0] = "a\xff"s;
    const std::string before(object.ext.document.dump(-1, ' ', false, Json::error_handler_t::replace));
    EXPECT_EQ(Ask(object, id, args, ""s), Answer(""s));
    EXPECT_EQ(Reports(object), std::vector<std::string>{InvalidByte});
    EXPECT_EQ(std::string(object.ext.document.dump(-1, ' ', false, Json::error_handler_t::replace)), before);
  }
}

TEST(InvalidUtf8, StringMemberComesBackAsStored) {
  HeadlessObject object;
  Load(object, "{}");
  object.ext.document["s"] = "a\xff"s;
  EXPECT_EQ(Ask(object, 18, {"", "s"}, ""s), Answer("a\xff"s));
  EXPECT_TRUE(std::get<bool>(Ask(object, 32, {"", "s", "a\xff"s}, false)));
  EXPECT_TRUE(object.raised.empty());
}

// The headless host hands the insert action its bytes unchanged, so such a
// string can enter there; the whole-document text then reports it.
TEST(InvalidUtf8, EntersThroughTheHeadlessInsert) {
  HeadlessObject object;
  Load(object, "{}");
  object.Action(29, {""s, "s"s, "a\xff"s});
  ASSERT_TRUE(object.raised.empty());
  EXPECT_EQ(Ask(object, 34, {-1}, ""s), Answer(""s));
  EXPECT_EQ(Reports(object), std::vector<std::string>{InvalidByte});
}

}  // namespace
}  // namespace quorvel::queries
