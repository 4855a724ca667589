// 100,000 objects created, used and destroyed through the natives, in the
// real VM: neither the C heap nor the JNI global references may grow.

#include <cstddef>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "tests/android/vm/GlobalRefCounter.h"
#include "tests/support/HeapBytes.h"
#include "tests/android/vm/JvmTest.h"

using namespace quorvel;

namespace {

// 100,000 cycles; fewer in an emulated VM (QUORVEL_JVM_CYCLES, set by the build).
constexpr int Cycles = QUORVEL_JVM_CYCLES;
constexpr int WarmUp = Cycles / 10;
// Allowed heap growth over all cycles: 1 MiB, i.e. about 10 bytes a cycle
// (100 with 10,000 cycles), room for the VM's own allocations; a lost object
// is far more.
constexpr std::size_t Slack = 1 << 20;

class LifecycleLeak : public jvm_test::JvmTest {
 protected:
  // One object's life: parse, two reads, a navigation, destroy.
  void Cycle() {
    ASSERT_EQ(env->PushLocalFrame(32), 0);
    jobject wrapper = jvm.NewWrapper();
    const jlong handle = jvm.CreateRunObject(wrapper);
    jvm.ActionJump(wrapper, handle, 58, jvm.NewAction({std::string(R"({"a":[1,2,{"b":"c"}],"d":2.5})")}));
    jvm.ActionJump(wrapper, handle, 1, jvm.NewAction({std::string("/a/2")}));
    jobject text = jvm.NewExpression({std::string("/a/2"), std::string("b")});
    jvm.ExpressionJump(wrapper, handle, 18, text);
    jobject dump = jvm.NewExpression({-1});
    jvm.ExpressionJump(wrapper, handle, 34, dump);
    jvm.DestroyRunObject(wrapper, handle);
    env->PopLocalFrame(nullptr);
  }
};

TEST_F(LifecycleLeak, HeapAndGlobalReferencesStayFlat) {
  jvm_test::GlobalRefCounter refs(env);
  for (int i = 0; i < WarmUp; ++i) Cycle();
  ASSERT_GT(refs.Made(), 0) << "the counter saw no global reference: it watches the wrong environment";

  const long liveBefore = refs.Live();
  const long madeBefore = refs.Made();
  const std::size_t heapBefore = quorvel::heap::AllocatedBytes();
  for (int i = 0; i < Cycles && !HasFatalFailure(); ++i) Cycle();
  const std::size_t heapAfter = quorvel::heap::AllocatedBytes();

  EXPECT_GE(refs.Made() - madeBefore, Cycles) << "each object makes global references";
  EXPECT_EQ(refs.Live(), liveBefore) << "global references left behind";
  const std::size_t growth = heapAfter > heapBefore ? heapAfter - heapBefore : 0;
  std::printf("heap: %zu bytes before, %zu after %d cycles (%.2f bytes a cycle); global refs made %ld, live %ld\n",
              heapBefore, heapAfter, Cycles, static_cast<double>(growth) / Cycles, refs.Made(), refs.Live());
  EXPECT_LT(growth, Slack);
}

}  // namespace
