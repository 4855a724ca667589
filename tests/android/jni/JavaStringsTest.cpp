// Texts into Java through the real VM, and the text of a pending exception.
#include <gtest/gtest.h>

#include <string>

#include "android/jni/JavaStrings.h"
#include "android/jni/JniEnv.h"
#include "tests/android/vm/JvmTest.h"

using namespace quorvel;

namespace {

using jvm_test::JvmTest;

// Checks text crossing between C++ and Java in both directions. ToJavaString is fed a table of
// UTF-8 inputs, whose results are compared as UTF-16 units. GetJavaExceptionStr is read in a fixed
// order, because each read clears the exception it reports.
class JavaStringsTest : public JvmTest {};

TEST_F(JavaStringsTest, TextsArriveAsTheirCodePoints) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string java;
  };
  // A malformed sequence becomes a single '?' and ends the text: "a", a stray 0x80, then "b" gives
  // "a?". The literals are split before "b" because a hex escape would otherwise take that letter
  // as another digit.
  const Case cases[] = {
      {"ascii", "plain text 123", u"plain text 123"},
      {"two and three bytes", "caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00E9 \u20AC"},
      {"four bytes as one code point", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"mixed", "a\xF0\x9F\x98\x80" "b\xC3\xA9", u"a\U0001F600b\u00E9"},
      {"stray continuation stops the conversion", "a\x80" "b\xF0\x9F\x98\x80", u"a?"},
      {"four bytes cut short", "\xE2\x82\xAC\xF0\x9F\x98", u"\u20AC?"},
      {"three bytes cut short after a four-byte lead", "\xF0\x9F\x98\x80\xE2\x82", u"\U0001F600?"},
      {"stray continuation without a four-byte lead", "a\x80" "b", u"a?"},
      {"lead byte before a quote", "last read: '\xC3'", u"last read: '?"},
      {"surrogate written in three bytes", "x\xED\xA0\xBD\xED\xB8\x80", u"x?"},
      {"empty", "", u""},
  };
  ASSERT_EQ(std::size(cases), 11u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jstring made = ToJavaString(c.utf8.c_str());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(jvm.Utf16(made), c.java);
    env->DeleteLocalRef(made);
  }
  // Malformed input is replaced without a log line.
  EXPECT_TRUE(jvm.Logs().empty());
}

TEST_F(JavaStringsTest, NullTextGivesNullString) { EXPECT_EQ(ToJavaString(nullptr), nullptr); }

TEST_F(JavaStringsTest, ExceptionTextIsTakenAndCleared) {
  EXPECT_EQ(GetJavaExceptionStr(), "No exception!");

  jclass type = env->FindClass("java/lang/IllegalStateException");
  env->ThrowNew(type, "the host failed");
  EXPECT_EQ(GetJavaExceptionStr(), "java.lang.IllegalStateException: the host failed");
  EXPECT_FALSE(env->ExceptionCheck());

  // A message with a supplementary character comes back as standard UTF-8.
  jstring message = jvm.NewString(u"smile \U0001F600");
  // Built from a Java string because ThrowNew takes modified UTF-8, which writes a supplementary
  // character as two three-byte surrogates, not as the four bytes expected back.
  jobject thrown = env->NewObject(type, env->GetMethodID(type, "<init>", "(Ljava/lang/String;)V"), message);
  env->Throw(static_cast<jthrowable>(thrown));
  EXPECT_EQ(GetJavaExceptionStr(), "java.lang.IllegalStateException: smile \xF0\x9F\x98\x80");
  EXPECT_EQ(GetJavaExceptionStr(), "No exception!");
}

}  // namespace
