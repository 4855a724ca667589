// Texts across the boundary in the dialect the process runs in: HotSpot's
// by default, ART's with QUORVEL_JNI_DIALECT=art (ctest runs this suite both
// ways, the second as art.*). The outcomes are the same in both.
#include <string>
#include <vector>

#include "tests/android/vm/RunObjectFixture.h"
#include "tests/android/vm/ArtDialect.h"
#include "tests/support/VmText.h"


namespace quorvel::jvm_test {
namespace {

using DialectTest = JvmTest;

// The fixture speaks the dialect asked for, or the art.* runs prove nothing.
TEST_F(DialectTest, GetStringUtfCharsSpeaksTheDialectAskedFor) {
  const std::u16string text = u"a\U0001F600\u00e9\xD800";
  jstring string = jvm.NewString(text);
  const char* chars = env->GetStringUTFChars(string, nullptr);
  ASSERT_NE(chars, nullptr);
  const VmDialect dialect = ArtDialectRequested() ? VmDialect::Art : VmDialect::HotSpot;
  EXPECT_EQ(std::string(chars), VmModifiedUtf8(text, dialect));
  env->ReleaseStringUTFChars(string, chars);
}

TEST(VmTextTest, EachVmWritesItsOwnForm) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string hotSpot;
    std::string art;
  };
  const Case cases[] = {
      {"pair", u"\U0001F600", "\xED\xA0\xBD\xED\xB8\x80", "\xF0\x9F\x98\x80"},
      {"U+0000", std::u16string(1, u'\0'), "\xC0\x80", "\xC0\x80"},
      {"unpaired high before ascii", u"\xD83Dx", "\xED\xA0\xBDx", "\xED\xA0\xBDx"},
      {"low before high is no pair", u"\xDE00\xD83D", "\xED\xB8\x80\xED\xA0\xBD", "\xED\xB8\x80\xED\xA0\xBD"},
      {"two and three bytes", u"\u00e9\u4e2d", "\xC3\xA9\xE4\xB8\xAD", "\xC3\xA9\xE4\xB8\xAD"},
  };
  ASSERT_EQ(std::size(cases), 5u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VmModifiedUtf8(c.text, VmDialect::HotSpot), c.hotSpot);
    EXPECT_EQ(VmModifiedUtf8(c.text, VmDialect::Art), c.art);
  }
}

TEST(VmTextTest, ArtsCheckOfNewStringUtfInput) {
  struct Case {
    const char* bytes;
    const char* error;
  };
  const Case cases[] = {
      {"", ""},
      {"plain", ""},
      {"\xC0\x80", ""},
      {"\xF0\x9F\x98\x80", ""},
      {"\xED\xA0\xBD\xED\xB8\x80", ""},
      {"\xC1\x81", ""},  // overlong forms pass
      {"last read: '\xC3'", "illegal continuation byte 0x27"},
      {"a\x80", "illegal start byte 0x80"},
      {"\xF8\x80\x80\x80\x80", "illegal start byte 0xf8"},
      {"\xF0\x9F\x98" "a", "illegal continuation byte 0x61"},
      {"\xE2\x82", "illegal continuation byte 0"},  // cut by the end: the NUL is read
  };
  ASSERT_EQ(std::size(cases), 11u);
  for (const Case& c : cases) {
    SCOPED_TRACE(EscapedBytes(c.bytes));
    EXPECT_EQ(ArtUtfError(c.bytes), c.error);
  }
}

using TextDialectTest = RunObjectTest;

// A text typed into a parameter, stored and read back: what comes back.
TEST_F(TextDialectTest, TextParametersRoundTrip) {
  struct Case {
    const char* name;
    std::u16string typed;
    std::u16string back;
  };
  const Case cases[] = {
      {"emoji", u"smile \U0001F600!", u"smile \U0001F600!"},
      {"emoji alone, side by side", u"\U0001F600\U0001F44D\U0001F3FD", u"\U0001F600\U0001F44D\U0001F3FD"},
      {"lowest and highest supplementary", u"\U00010000 \U0010FFFF", u"\U00010000 \U0010FFFF"},
      {"accents and CJK", u"caf\u00e9 \u4e2d\u6587 \uFFFF", u"caf\u00e9 \u4e2d\u6587 \uFFFF"},
      {"U+0000 becomes the substitute", std::u16string(u"a") + u'\0' + u"b", u"a\x1A" u"b"},
      {"unpaired high surrogate", u"a\xD83D" u"b", u"a\uFFFD" u"b"},
      {"unpaired low surrogate after a pair", u"\U0001F600\xDE00", u"\U0001F600\uFFFD"},
  };
  ASSERT_EQ(std::size(cases), 7u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Action(29, {"", c.name, c.typed});
    EXPECT_EQ(Expression(18, {"", c.name}).text, c.back);
  }
  EXPECT_EQ(jvm.Events(ho), std::vector<int>{});
}

// A parse error quotes the bytes the lexer read, which may end inside a
// character; the last error reaches Java cut at that point, with "?".
TEST_F(TextDialectTest, ParseErrorsQuotingACutCharacterReachJavaValid) {
  const std::string at = "[json.exception.parse_error.101] parse error at line 1, column ";
  const std::string invalidLiteral = ": syntax error while parsing value - invalid literal; last read: '";
  struct Case {
    std::u16string text;
    std::string error;
  };
  const Case cases[] = {
      {u"\u00e9", at + "1" + invalidLiteral + "?"},
      {u"tru\u20AC", at + "4" + invalidLiteral + "tru?"},
      {u"\U0001F600", at + "1" + invalidLiteral + "?"},
      {u"[1,\u00f1]", at + "4" + invalidLiteral + "1,?"},
      {u"-\u4e2d", at + "2: syntax error while parsing value - invalid number; expected digit after '-'; last read: '-?"},
  };
  ASSERT_EQ(std::size(cases), 5u);
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    Action(58, {c.text});
    EXPECT_EQ(Text(0), c.error);
  }
}

}  // namespace
}  // namespace quorvel::jvm_test
