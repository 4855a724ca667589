// main() of a JVM test executable; quorvel_add_jvm_test compiles it with the
// executable's class path, the library's path and whether to load it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/android/vm/Jvm.h"

using namespace quorvel;

namespace {

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { jvm_test::Jvm::Get(); }
  void TearDown() override {
    for (const std::string& warning : jvm_test::Jvm::Get().FlushJniWarnings()) {
      ADD_FAILURE() << "JNI warning: " << warning;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The default death-test style forks a process that has VM threads and hangs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
#ifdef QUORVEL_TEST_EMULATOR
  // That style runs this program again for each death test. Under a
  // user-mode emulator the kernel may not run the program's own machine
  // code, so the new run is the emulator's, given the program.
  std::vector<std::string> rerun = {QUORVEL_TEST_EMULATOR};
  const std::vector<std::string> program = ::testing::internal::GetInjectableArgvs();
  rerun.insert(rerun.end(), program.begin(), program.end());
  ::testing::internal::SetInjectableArgvs(rerun);
#endif
  jvm_test::Configure({QUORVEL_JVM_CLASSPATH, QUORVEL_LIBRARY_PATH, QUORVEL_JVM_LOAD != 0});
  ::testing::AddGlobalTestEnvironment(std::make_unique<JvmEnvironment>().release());
  return RUN_ALL_TESTS();
}
