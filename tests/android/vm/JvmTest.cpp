#include "tests/android/vm/JvmTest.h"


namespace quorvel::jvm_test {

void JvmTest::SetUp() {
  jvm.FlushJniWarnings();
  ASSERT_EQ(env->PushLocalFrame(1024), JNI_OK);
  jvm.Clear();
}

void JvmTest::TearDown() {
  const std::string pending = jvm.TakeException();
  EXPECT_EQ(pending, "") << "the test left a Java exception pending";
  env->PopLocalFrame(nullptr);
  for (const std::string& warning : jvm.FlushJniWarnings()) ADD_FAILURE() << "JNI warning: " << warning;
}

}  // namespace quorvel::jvm_test
