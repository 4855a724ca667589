/*
 * Checks how many bytes a descriptor's properties need at edit time, and how EditProperties reads
 * values back from a binary properties block. The helpers at the top write such a block byte by
 * byte, so the expected layout is spelled out here independently of the readers. A test parses a
 * small descriptor, builds a block whose entries stand in the same order as the descriptor's
 * properties, and queries it by ID or by name. Failures show as a neutral value plus a recorded
 * message box, so tests clear or take the boxes around each query.
 */
#include <cstdint>
#include <functional>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/catalog/AceCatalog.h"
#include "frame/edittime/Properties.h"
#include "tests/frame/Boxes.h"

using namespace quorvel;

namespace {

using frame_test::Box;
using frame_test::TakeBoxes;
using Bytes = std::vector<std::uint8_t>;

// The returned pointer owns the tree and frees it through ParsedTreeFree. A text that does not
// parse fails the test and is printed, but the null pointer is still returned.
std::unique_ptr<json_value, ParsedTreeFree> Parse(const std::string& text) {
  std::unique_ptr<json_value, ParsedTreeFree> value(json_parse(text.data(), text.size()));
  EXPECT_NE(value, nullptr) << text;
  return value;
}

// Lowest byte first, whatever the machine's own order: 70000 is 0x00011170 and becomes 70 11 01
// 00.
void PutU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// One entry of a properties block as it is laid out: the property's type
// code, its name and its value bytes.
struct EntryLayout {
  // Written into the entry as two bytes. It is separate from the descriptor's "Type" string, and a
  // test sets both.
  PropertyType type;
  std::string name;
  Bytes value;
};

// A code whose value the readers do not give.
constexpr auto UnreadType = static_cast<PropertyType>(8);

// Negative numbers go in as two's complement: -12 becomes F4 FF FF FF.
Bytes Int(std::int32_t v) {
  Bytes out;
  PutU32(out, static_cast<std::uint32_t>(v));
  return out;
}
// Copies the bit pattern and does not convert the number: 0.5 is 0x3F000000 and becomes 00 00 00
// 3F.
Bytes Float(float f) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  Bytes out;
  PutU32(out, bits);
  return out;
}
// No terminating zero is added; the entry's size alone tells where a text ends.
Bytes Chars(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A properties block: 20 bytes of head (count at 12), checkbox bytes, entries.
Bytes Block(const std::vector<EntryLayout>& entries, const std::vector<int>& checked = {}) {
  // One checkbox bit per property, rounded up to whole bytes: 2 entries take 1 byte, 9 take 2. The
  // first entry therefore starts at 21 or 22.
  const std::size_t count = entries.size();
  Bytes out(20 + (count + 7) / 8, 0);
  out[12] = static_cast<std::uint8_t>(count);
  out[13] = static_cast<std::uint8_t>(count >> 8);
  // Property 8 lands in byte 20 + 8 / 8 = 21, at bit 0.
  for (int id : checked) out[20 + id / 8] |= static_cast<std::uint8_t>(1u << (id % 8));
  for (const EntryLayout& e : entries) {
    // The size counts the whole entry, itself included: 4 bytes of size, 2 of type and 1 of name
    // length make the 7. "name" with "Quorvel" gives 7 + 4 + 7 = 18.
    PutU32(out, static_cast<std::uint32_t>(7 + e.name.size() + e.value.size()));
    const auto type = static_cast<std::uint16_t>(e.type);
    out.push_back(static_cast<std::uint8_t>(type));
    out.push_back(static_cast<std::uint8_t>(type >> 8));
    // The name length has a single byte, so names here must stay under 256 characters.
    out.push_back(static_cast<std::uint8_t>(e.name.size()));
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.value.begin(), e.value.end());
  }
  return out;
}

TEST(PropertySize, ThisExtensionsDescriptorHasNoProperties) {
  ASSERT_EQ(LoadDescriptor(), 0);
  headless::ClearRecords();
  // Without properties there is no checkbox byte either, which leaves the fixed 40.
  EXPECT_EQ(GetEDITDATASizeFromJSON(), 40u);
  // The block does hold an entry 0, so the null pointers below come from the descriptor having no
  // properties and not from an empty block.
  const Bytes block = Block({{PropertyType::Text5, "a", Chars("x")}});
  const EditProperties props = ProcessEditProperties(block.data(), block.size());
  for (const int id : {0, 1, 7}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(props.Internal_DataAt(id), nullptr);
    const std::vector<Box> expected = {
        {"Premature function call - Quorvel",
         "Internal_DataAt() const called for prop ID " + std::to_string(id) +
             " without JSON properties being valid."}};
    EXPECT_EQ(TakeBoxes(), expected);
  }
}

TEST(PropertySize, EachTypeAddsItsBytes) {
  struct Case {
    std::string property;
    unsigned size;  // for a descriptor with this one property: 40 + 1 + ...
  };
  // Longer than the size calculation counts: 300 characters add 254.
  const std::string longTitle(300, 't');
  // The 41 is the fixed 40 plus one checkbox byte. Each property then adds 7, its title and its
  // value: "abc" with the state "xy" gives 7 + 3 + 2 = 12, a float 4 bytes of value, a Size 8.
  // Text, button and folder end types add the 7 alone, type names match in any case, and a default
  // state that is a number adds nothing.
  const std::vector<Case> cases = {
      {R"({"Type":"Text","Title":"A long title"})", 41 + 7},
      {R"({"Type":"edit BUTTON","Title":"abc"})", 41 + 7},
      {R"({"Type":"Folder End","Title":"abc"})", 41 + 7},
      {R"({"Type":"Checkbox","Title":"ab"})", 41 + 9},
      {R"({"Type":"Editbox String Multiline","Title":"abc","DefaultState":"xy"})", 41 + 12},
      {R"({"Type":"Combo Box List","Title":"a","DefaultState":5})", 41 + 8},
      {R"({"Type":"URL button","Title":"a","DefaultState":"http"})", 41 + 12},
      {R"({"Type":"Edit spin float","Title":"ab"})", 41 + 13},
      {R"({"Type":"Color"})", 41 + 11},
      {R"({"Type":"Size","Title":"ab"})", 41 + 17},
      {R"({"Type":"Checkbox","Title":")" + longTitle + R"("})", 41 + 7 + 254},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    auto root = Parse(R"({"UK English":{"Properties":[)" + c.property + "]}}");
    headless::ClearRecords();
    EXPECT_EQ(GetEDITDATASizeFromJSON(*root), c.size);
    EXPECT_TRUE(TakeBoxes().empty());
  }
}

TEST(PropertySize, NinePropertiesNeedTwoCheckboxBytes) {
  std::string list;
  // The comma goes before each entry but the first, since JSON allows none after the last.
  for (int i = 0; i < 9; ++i) list += std::string(i ? "," : "") + R"({"Type":"Text"})";
  auto root = Parse(R"({"UK English":{"Properties":[)" + list + "]}}");
  EXPECT_EQ(GetEDITDATASizeFromJSON(*root), 40u + 2u + 9u * 7u);
}

TEST(PropertySize, UnknownTypesAndOversizeAreReported) {
  auto root = Parse(R"({"Identifier":"x","UK English":{"Properties":[{"Type":"Bogus","Title":"t"},{}]}})");
  headless::ClearRecords();
  // An unknown or absent type is reported but still counted with its 7 bytes and title: 7 + 1 for
  // "Bogus" with "t", 7 for the empty object.
  EXPECT_EQ(GetEDITDATASizeFromJSON(*root), 41u + 8u + 7u);
  const std::vector<Box> unknown = {
      {"GetEDITDATASizeFromJSON failed - Quorvel",
       "Calculation of edittime property size can't understand property type \"Bogus\". (UK English)"},
      {"GetEDITDATASizeFromJSON failed - Quorvel",
       "Calculation of edittime property size can't understand property type \"\". (UK English)"}};
  EXPECT_EQ(TakeBoxes(), unknown);

  // Each property takes 7 + 1000 bytes, so 70 of them with 9 checkbox bytes and the fixed 40 come
  // to 70539, above the limit of 65535.
  const std::string big = R"({"Type":"Editbox String","DefaultState":")" + std::string(1000, 'd') + R"("})";
  std::string list;
  for (int i = 0; i < 70; ++i) list += std::string(i ? "," : "") + big;
  auto large = Parse(R"({"Lang":{"Properties":[)" + list + "]}}");
  // The full sum is returned even though it is reported as too large.
  EXPECT_EQ(GetEDITDATASizeFromJSON(*large), 40u + 9u + 70u * 1007u);
  const std::vector<Box> tooLarge = {
      {"EDITDATA too large! - Quorvel",
       "The JSON extension properties use more than 65535 bytes to store, and are too large for Fusion. (Lang)"}};
  EXPECT_EQ(TakeBoxes(), tooLarge);
}

// Nine properties: the descriptor's types and the block's entries.
class PropertyReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The properties have no titles here, so a lookup by name can only succeed through the names
    // in the block.
    language = Parse(R"({"Properties":[{"Type":"Editbox String"},{"Type":"Editbox String"},)"
                     R"({"Type":"Editbox Number"},{"Type":"Editbox Number"},{"Type":"Editbox Float"},)"
                     R"({"Type":"Checkbox"},{"Type":"Combo Box"},{"Type":"Size"},{"Type":"Editbox String"}]})");
    // Entry n belongs to property n of the descriptor above. The last argument ticks properties 1
    // and 8, one in each checkbox byte.
    block = Block({{PropertyType::Text5, "name", Chars("Quorvel")},
                   {PropertyType::MultilineText, "lines", {97, 13, 10, 98}},
                   {PropertyType::Integer6, "count", Int(-12)},
                   {PropertyType::Integer9, "wide", {0x70, 0x11, 0x01, 0x00, 0xEE}},  // 70000 in 12 + L bytes
                   {PropertyType::Float21, "ratio", Float(0.5f)},
                   {PropertyType::Text5, "flag", {}},
                   {PropertyType::Integer11, "choice", Int(3)},
                   {UnreadType, "size", Int(1)},
                   {PropertyType::Text7, "last", Chars("z")}},
                  {1, 8});
    // Drops boxes of earlier tests, as the list is shared by the whole process.
    headless::ClearRecords();
  }
  // The readers work on the fixture's own bytes and hand out pointers into them, so block must not
  // be changed while the result is in use.
  EditProperties Props() const { return EditProperties(*language, block.data(), block.size()); }

  std::unique_ptr<json_value, ParsedTreeFree> language;
  Bytes block;
};

TEST_F(PropertyReaders, Checkboxes) {
  EXPECT_EQ(block[21], 0x01);  // property 8 is bit 0 of the second byte
  const EditProperties props = Props();
  const std::vector<bool> checked = {false, true, false, false, false, false, false, false, true};
  for (int id = 0; id < 9; ++id) {
    SCOPED_TRACE(id);
    // The bit is read for any property, whatever its type: 1 and 8 are edit boxes and still count
    // as checked.
    EXPECT_EQ(props.IsPropChecked(id), checked[id]);
  }
  EXPECT_TRUE(props.IsPropChecked("last"));
  EXPECT_FALSE(props.IsPropChecked(9));
  // Names are compared with case, so "Last" does not find "last".
  EXPECT_FALSE(props.IsPropChecked("Last"));
  const std::vector<Box> expected = {
      {"Vantrel property error - Quorvel",
       "Can't read property checkbox for property ID 9, the valid ID range is 0 to 8."},
      {"Vantrel property error - Quorvel", "IsPropChecked() error; property name \"Last\" does not exist."}};
  EXPECT_EQ(TakeBoxes(), expected);
}

TEST_F(PropertyReaders, TextsAndNumbers) {
  const EditProperties props = Props();
  EXPECT_EQ(props.GetPropertyStr(0), "Quorvel");
  // The block stores the line break as 13, 10 and the reader returns a single newline.
  EXPECT_EQ(props.GetPropertyStr("lines"), "a\nb");
  EXPECT_EQ(props.GetPropertyStr(1), "a\nb");
  EXPECT_EQ(props.GetPropertyStr(8), "z");
  // Integer properties come back as floats too, since there is one numeric reader for both.
  EXPECT_EQ(props.GetPropertyNum(2), -12.0f);
  EXPECT_EQ(props.GetPropertyNum("ratio"), 0.5f);
  EXPECT_EQ(props.GetPropertyNum(6), 3.0f);
  EXPECT_TRUE(TakeBoxes().empty());

  // The entry has five value bytes where four are expected. The number is still taken from the
  // first four, 70000, and the odd size is reported on each call.
  EXPECT_EQ(props.GetPropertyNum(3), 70000.0f);
  EXPECT_EQ(props.GetPropertyNum("wide"), 70000.0f);
  const std::vector<Box> wrongSize = {
      {"Vantrel property error - Quorvel", "GetPropertyNum(ID = 3) is a numeric property, but has an unexpected size."},
      {"Vantrel property error - Quorvel",
       "GetPropertyNum(name = \"wide\") is a numeric property, but has an unexpected size."}};
  EXPECT_EQ(TakeBoxes(), wrongSize);
}

TEST_F(PropertyReaders, WrongKindsAndMissingProperties) {
  const EditProperties props = Props();
  struct Case {
    // Makes the query when called and tells whether it gave the neutral value. Calling it inside
    // the loop keeps each query next to the check of its own box.
    std::function<bool()> neutral;
    std::string text;
  };
  // Property 5 has an entry with a text code, but the readers treat it as missing. "size" exists
  // with a code they do not read, so it is reported as the wrong kind instead.
  const std::vector<Case> cases = {
      {[&] { return props.GetPropertyStr(2).empty(); }, "GetPropertyStr(ID = 2) is not a string property."},
      {[&] { return props.GetPropertyStr("count").empty(); }, "GetPropertyStr(name = \"count\") is not a string property."},
      {[&] { return props.GetPropertyNum(0) == 0.0f; }, "GetPropertyNum(ID = 0) is not a numeric property."},
      {[&] { return props.GetPropertyNum("size") == 0.0f; }, "GetPropertyNum(name = \"size\") is not a numeric property."},
      {[&] { return props.GetPropertyStr(5).empty(); }, "GetPropertyStr() error; property ID 5 does not exist."},
      {[&] { return props.GetPropertyStr(9).empty(); }, "GetPropertyStr() error; property ID 9 does not exist."},
      {[&] { return props.GetPropertyNum(-1) == 0.0f; }, "GetPropertyNum() error; property ID -1 does not exist."},
      {[&] { return props.GetPropertyStr("nope").empty(); }, "GetPropertyStr() error; property name \"nope\" does not exist."},
      {[&] { return props.GetPropertyNum("nope") == 0.0f; }, "GetPropertyNum() error; property name \"nope\" does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(c.neutral());
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"Vantrel property error - Quorvel", c.text}}));
  }
  EXPECT_EQ(props.Internal_DataAt(5), nullptr);  // a checkbox holds no value
  // The pointer goes to the start of the entry, its size field, and into the caller's block: 20
  // bytes of head plus 2 checkbox bytes.
  EXPECT_EQ(props.Internal_DataAt(0), block.data() + 22);
}

// Reported under a title that does not stop the game (no "Vantrel" prefix).
TEST(PropertyBlock, MalformedEntriesAreReportedNotFollowed) {
  auto language = Parse(R"({"Properties":[{"Type":"Editbox String"},{"Type":"Editbox String"}]})");
  // Entries at 21 and 30.
  const Bytes good = Block({{PropertyType::Text5, "a", Chars("x")}, {PropertyType::Text5, "bb", Chars("y")}});
  // Changes one byte in a copy, so that each case has a single fault and good stays whole for the
  // last check.
  auto with = [&](std::size_t at, std::uint8_t byte) {
    Bytes b = good;
    b[at] = byte;
    return b;
  };
  struct Case {
    std::string what;
    Bytes block;
    std::string text;
  };
  // The entries take 9 and 10 bytes, 40 in all. Offset 27 is the first name's length, and 7 + 5
  // exceeds 9. Size 11 at offset 30 ends at 41. Offset 24 is the highest size byte, so 0x80 makes
  // the size huge. The cut at 33 leaves three of the four size bytes of entry 1.
  const std::vector<Case> cases = {
      {"entry size 0", with(21, 0), "Property entry 0 of the 40-byte properties block is smaller than its header and name."},
      {"name past entry", with(27, 5), "Property entry 0 of the 40-byte properties block is smaller than its header and name."},
      {"entry past block", with(30, 11), "Property entry 1 of the 40-byte properties block runs past the end of the block."},
      {"huge entry", with(24, 0x80), "Property entry 0 of the 40-byte properties block runs past the end of the block."},
      {"cut block", Bytes(good.begin(), good.begin() + 33),
       "Property entry 1 of the 33-byte properties block runs past the end of the block."},
      {"head only", Bytes(good.begin(), good.begin() + 14),
       "Property entry 0 of the 14-byte properties block runs past the end of the block."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EditProperties props(*language, c.block.data(), c.block.size());
    headless::ClearRecords();
    // Asking for the second property makes the reader pass entry 0 first, so damage in either
    // entry is met.
    EXPECT_EQ(props.GetPropertyStr(1), "");
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"Properties block error - Quorvel", c.text}}));
    EXPECT_EQ(props.GetPropertyStr("bb"), "");
    // The lookup by name walks the same entries and must stop at the same place with the same
    // report.
    EXPECT_EQ(TakeBoxes(), (std::vector<Box>{{"Properties block error - Quorvel", c.text}}));
  }
  // The unchanged block reads normally, which ties the failures above to the altered bytes.
  EXPECT_EQ(EditProperties(*language, good.data(), good.size()).GetPropertyStr("bb"), "y");
}

}  // namespace
