// Hostile sizes through the natives, in the real VM: a path whose steps
// together would add a hundred million array elements, and a document whose
// indented text would take gigabytes. Each is refused with the error set and
// condition 0 raised, the document unchanged, and a text expression hands
// the host the empty text, never null.

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/android/vm/JvmTest.h"
#include "tests/support/HostileTexts.h"

using namespace quorvel;

namespace {

using jvm_test::ExpressionResult;
using jvm_test::Value;

class HostileSizes : public jvm_test::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    wrapper = jvm.NewWrapper();
    ho = jvm.Ho(wrapper);
    handle = jvm.CreateRunObject(wrapper);
  }
  void TearDown() override {
    jvm.DestroyRunObject(wrapper, handle);
    JvmTest::TearDown();
  }

  ExpressionResult Expression(int id, const std::vector<Value>& params) {
    jobject line = jvm.NewExpression(params);
    jvm.ExpressionJump(wrapper, handle, id, line);
    return jvm.Result(line);
  }
  std::string Text(int id, const std::vector<Value>& params = {}) {
    return jvm_test::ToUtf8(Expression(id, params).text);
  }
  std::string Document() { return Text(34, {-1}); }
  // Conditions raised since the last call.
  std::vector<int> NewEvents() {
    const std::vector<int> all = jvm.Events(ho);
    std::vector<int> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    return fresh;
  }

  jobject wrapper = nullptr;
  jobject ho = nullptr;
  jlong handle = 0;
  std::size_t seen = 0;
};

TEST_F(HostileSizes, AWalkOfAHundredMillionNewElementsIsRefusedWithTheDocumentUnchanged) {
  jvm.ActionJump(wrapper, handle, 58, jvm.NewAction({std::string(R"({"keep":[1,2]})")}));
  const std::string before = Document();
  NewEvents();

  const std::string path = "/a" + hostile::Repeat("/1048575", 100);
  const jlong answer = jvm.ConditionJump(wrapper, handle, 29, jvm.NewCondition({path, std::string("k")}));
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(NewEvents(), std::vector<int>{0});
  EXPECT_EQ(Text(0), "Error: array index 1048575 would make the path add more than 1048576 array elements");
  EXPECT_EQ(Document(), before);
}

// 512 levels of 80 numbers each: 82 KB of text, 2.7 GB at indent 256 and
// some 2^54 bytes at the largest indent.
TEST_F(HostileSizes, APrettyPrintBombGivesTheEmptyTextAndTheError) {
  const std::string text = hostile::PrettyPrintBomb();
  jvm.ActionJump(wrapper, handle, 58, jvm.NewAction({text}));
  const std::string compact = Document();
  ASSERT_EQ(compact.size(), text.size());
  NewEvents();

  ASSERT_EQ(hostile::PrettyPrintBombSize(256), 2746083342u);
  for (const int indent : {256, INT_MAX}) {
    SCOPED_TRACE(indent);
    const ExpressionResult result = Expression(34, {indent});
    EXPECT_EQ(result.kind, "string");
    EXPECT_EQ(result.count, 1);
    EXPECT_FALSE(result.nullText);
    EXPECT_EQ(result.text, u"");
    EXPECT_EQ(NewEvents(), std::vector<int>{0});
    EXPECT_EQ(Text(0), "Error: the JSON text would take up to " +
                           std::to_string(hostile::PrettyPrintBombSize(static_cast<std::uint64_t>(indent))) +
                           " bytes; the most is 67108864");
  }
  EXPECT_EQ(Document(), compact);
}

}  // namespace
