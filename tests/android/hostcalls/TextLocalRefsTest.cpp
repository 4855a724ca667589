// A text parameter read inside a native call leaves a local reference to
// its Java string; freeString must delete it, or a call reading many texts
// overflows the local reference table (-Xcheck:jni warns past its capacity,
// and the fixture fails on the warning).
#include <vector>

#include "android/hostcalls/RuntimeFunctions.h"
#include "tests/android/vm/RunObjectFixture.h"
#include "tests/android/vm/JniTablePatch.h"

using namespace quorvel;

namespace quorvel::jvm_test {
namespace {

using TextLocalRefsTest = RunObjectTest;

// Counts the deletions of one watched local reference.
class WatchedDeletes {
 public:
  explicit WatchedDeletes(JNIEnv* env)
      : patch(env, [this](JNINativeInterface_& table) {
          current = this;
          table.DeleteLocalRef = &Counted;
        }) {}
  ~WatchedDeletes() { current = nullptr; }
  WatchedDeletes(const WatchedDeletes&) = delete;
  WatchedDeletes& operator=(const WatchedDeletes&) = delete;

  jobject watched = nullptr;
  long deleted = 0;

 private:
  static void JNICALL Counted(JNIEnv* e, jobject ref) {
    if (ref != nullptr && ref == current->watched) ++current->deleted;
    current->patch.Next().DeleteLocalRef(e, ref);
  }

  static inline WatchedDeletes* current = nullptr;
  JniTablePatch patch;  // last: installed once the counts are in place
};

// More texts than the test's local frame holds (1024), read and freed in
// this one native frame.
TEST_F(TextLocalRefsTest, FreeStringDeletesTheLocalReferenceOfEveryText) {
  constexpr long Texts = 3000;
  jobject action = jvm.NewAction({"text", "other"});
  jobject condition = jvm.NewCondition({"text"});
  jobject expression = jvm.NewExpression(std::vector<Value>(Texts, Value{"text"}));
  const std::vector<TextParam (*)(jobject, jobject)> readers = {
      [](jobject ext, jobject line) { return act_getParamExpString(ext, line, 1); },
      [](jobject ext, jobject line) { return cnd_getParamExpString(ext, line, 0); },
      [](jobject ext, jobject line) { return exp_getParamExpString(ext, line); },
  };
  const jobject lines[] = {action, condition, expression};

  WatchedDeletes deletes(env);
  for (std::size_t kind = 0; kind < readers.size(); ++kind) {
    SCOPED_TRACE(kind);
    deletes.deleted = 0;
    for (long i = 0; i < Texts; ++i) {
      const TextParam text = readers[kind](wrapper, lines[kind]);
      ASSERT_NE(text.string, nullptr);
      deletes.watched = text.string;
      freeString(nullptr, text.string, text.chars);
    }
    EXPECT_EQ(deletes.deleted, Texts);
  }
}

}  // namespace
}  // namespace quorvel::jvm_test
