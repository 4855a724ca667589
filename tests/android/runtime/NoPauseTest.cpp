// Pause on a host object without "pause": every call logs the failed
// lookup and calls nothing; the other services still work.
#include "document/Extension.h"
#include "tests/android/vm/RunObjectFixture.h"

using namespace quorvel;

namespace quorvel::jvm_test {
namespace {

using NoPauseTest = RunObjectTest;

TEST_F(NoPauseTest, EveryPauseLogsTheMissingMethod) {
  Oskel::Runtime& runtime = reinterpret_cast<Extension*>(static_cast<std::uintptr_t>(handle))->Runtime;
  runtime.Pause();
  runtime.Pause();
  runtime.Resume();
  EXPECT_EQ(jvm.Logs(),
            (std::vector<LogEntry>{
                {6, "Quorvel", "Could not find pause method, got exception java.lang.NoSuchMethodError: pause.\n"},
                {6, "Quorvel", "Could not find pause method, got exception No exception!.\n"}}));
  EXPECT_EQ(jvm.Calls(ho), std::vector<std::string>{"resume"});
}

}  // namespace
}  // namespace quorvel::jvm_test
