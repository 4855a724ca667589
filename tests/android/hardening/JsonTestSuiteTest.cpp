// The public JSON parsing cases through action 58 in the real VM. Each file
// is read as a game reads a text file, new String(bytes, UTF_8): malformed
// UTF-8 becomes U+FFFD, so the library sees well-formed text (the table
// marks such files). Files whose names start with y_ must be accepted; n_
// files rejected with the library's parse error, the document left as it
// was; i_ files either way (a rejection with any of the library's errors).
// The document's nesting limit is the one error of its own a rejection may
// give instead. None may crash. A U+0000 becomes the control character U+001A on
// its way in (the library's texts are NUL-terminated), so a file with a raw
// 0 byte is judged like any other. A table of every file's outcome is printed.

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/json/Limits.h"
#include "tests/support/Utf8Check.h"
#include "tests/android/vm/JvmTest.h"

using namespace quorvel;

namespace {

std::string SuiteDir() {
  const char* overridden = std::getenv("QUORVEL_JSON_TEST_SUITE");
  return overridden ? overridden : QUORVEL_JSON_TEST_SUITE_DIR;
}

std::vector<std::string> JsonFiles(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct Outcome {
  std::vector<int> events;
  std::string lastError;
  std::string document;  // expression 34, indent -1
};

class JsonTestSuite : public jvm_test::JvmTest {
 protected:
  // new String(bytes, StandardCharsets.UTF_8)
  std::u16string DecodeAsJava(const std::string& bytes) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    jclass charsets = env->FindClass("java/nio/charset/StandardCharsets");
    jobject utf8 = env->GetStaticObjectField(charsets, env->GetStaticFieldID(charsets, "UTF_8", "Ljava/nio/charset/Charset;"));
    jclass string = env->FindClass("java/lang/String");
    auto text = static_cast<jstring>(
        env->NewObject(string, env->GetMethodID(string, "<init>", "([BLjava/nio/charset/Charset;)V"), array, utf8));
    return jvm.Utf16(text);
  }

  Outcome Parse(const std::u16string& text) {
    Outcome out;
    jobject wrapper = jvm.NewWrapper();
    const jlong handle = jvm.CreateRunObject(wrapper);
    jvm.ActionJump(wrapper, handle, 58, jvm.NewAction({text}));
    out.events = jvm.Events(jvm.Ho(wrapper));
    jobject error = jvm.NewExpression({});
    jvm.ExpressionJump(wrapper, handle, 0, error);
    out.lastError = jvm_test::ToUtf8(jvm.Result(error).text);
    jobject dump = jvm.NewExpression({-1});
    jvm.ExpressionJump(wrapper, handle, 34, dump);
    out.document = jvm_test::ToUtf8(jvm.Result(dump).text);
    jvm.DestroyRunObject(wrapper, handle);
    return out;
  }
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

std::string Contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(JsonTestSuite, EveryParsingCaseGetsItsVerdict) {
  const std::string dir = SuiteDir();
  const std::vector<std::string> names = JsonFiles(dir);
  ASSERT_FALSE(names.empty()) << "no JSON test suite at " << dir << " (set QUORVEL_JSON_TEST_SUITE)";

  const std::vector<int> accepted{63};
  const std::vector<int> rejected{0};
  const std::string parseError = "[json.exception.parse_error.";
  const std::string anyError = "[json.exception.";
  const std::string tooDeep = NestingTooDeep().what();
  int counts[3][2] = {};  // y/n/i x accepted/rejected
  std::printf("%-70s %-8s %s\n", "file", "verdict", "note");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_EQ(env->PushLocalFrame(64), 0);
    const std::string bytes = Contents(dir + "/" + name);
    const bool wellFormed = utf8::IsWellFormedUtf8(bytes);
    const Outcome out = Parse(DecodeAsJava(bytes));
    env->PopLocalFrame(nullptr);

    const bool ok = out.events == accepted;
    ASSERT_TRUE(ok || out.events == rejected) << "neither parsed nor rejected: " << out.events.size() << " events";
    if (!ok) {
      EXPECT_TRUE(StartsWith(out.lastError, anyError) || out.lastError == tooDeep) << out.lastError;
      EXPECT_EQ(out.document, "{}") << "a rejected text changed the document";
    }
    const int kind = name[0] == 'y' ? 0 : name[0] == 'n' ? 1 : 2;
    ++counts[kind][ok ? 0 : 1];
    if (kind == 0) {
      EXPECT_TRUE(ok) << "rejected: " << out.lastError;
    }
    if (kind == 1) {
      EXPECT_FALSE(ok) << "accepted as " << out.document;
      EXPECT_TRUE(ok || StartsWith(out.lastError, parseError) || out.lastError == tooDeep) << out.lastError;
    }
    std::printf("%-70s %-8s %s\n", name.c_str(), ok ? "accepted" : "rejected",
                wellFormed ? "" : "(not UTF-8: decoded with U+FFFD)");
  }
  std::printf("y_: %d accepted, %d rejected; n_: %d accepted, %d rejected; i_: %d accepted, %d rejected\n",
              counts[0][0], counts[0][1], counts[1][0], counts[1][1], counts[2][0], counts[2][1]);
}

}  // namespace
