// Neither wrapper name exists: the load stops the process, after the
// message and the kill lines, with exit status 1 (no thread has the
// library's environment yet, so the stop takes its exit path).
#include "tests/android/vm/JvmTest.h"


namespace quorvel::jvm_test {
namespace {

using NoWrapperClassDeathTest = JvmTest;

TEST_F(NoWrapperClassDeathTest, LoadingStopsWithExitStatusOne) {
  EXPECT_EXIT(jvm.LoadLibrary(), testing::ExitedWithCode(1),
              "log 6 Quorvel: Couldn't find class Extensions/Quorvel\\. Aborting load of extension\\.\n"
              "log 7 Quorvel: Killed by extension Quorvel\\.\n"
              "log 7 Quorvel: Killed from unattached thread! Running exit\\.");
}

}  // namespace
}  // namespace quorvel::jvm_test
