#pragma once
// The fixture of every JVM test: a local frame per test, the log and toasts
// cleared before it, and a failure when the test left a Java exception
// pending or the VM printed a JNI warning.

#include <gtest/gtest.h>

#include "tests/android/vm/Jvm.h"

namespace quorvel::jvm_test {

class JvmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Jvm& jvm = Jvm::Get();
  JNIEnv* env = Jvm::Get().Env();
};

}  // namespace quorvel::jvm_test
