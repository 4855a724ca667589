// Only the second wrapper name exists: the first lookup's failure is
// cleared and the natives are bound to "Extensions/Quorvel".
#include "frame/dispatch/Links.h"
#include "tests/android/vm/RunObjectFixture.h"

namespace quorvel::jvm_test {
namespace {

using FallbackClassTest = RunObjectTest;

TEST_F(FallbackClassTest, NativesAreBoundToTheSecondName) {
  EXPECT_EQ(jvm.FindClass("Extensions/CRunQuorvel"), nullptr);
  EXPECT_EQ(jvm.GetNumberOfConditions(wrapper), quorvel::ExtensionLinks().conditions.IdCount());
  Action(58, {R"({"on":"Quorvel"})"});
  EXPECT_EQ(Text(34, {-1}), R"({"on":"Quorvel"})");
  EXPECT_EQ(jvm.Events(ho), std::vector<int>{63});
  EXPECT_TRUE(jvm.Logs().empty());
}

}  // namespace
}  // namespace quorvel::jvm_test
