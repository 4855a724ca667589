// Where the document's values come from: the block pool, but in the
// sanitizer builds the global allocator, so that AddressSanitizer catches a
// value used after it died even once another value took its storage, and
// LeakSanitizer follows a tree whole.
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "document/json/storage/BlockPool.h"
#include "document/json/Json.h"

#ifdef QUORVEL_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

using namespace quorvel;

namespace {

TEST(ValueAllocator, ValuesComeFromThePoolButInTheSanitizerBuilds) {
  const std::size_t before = block_pool::ResidentBytes();
  Json document = Json::array();
  for (int i = 0; i < 20000; ++i) document.push_back("a string longer than fifteen bytes");
  const bool pooled = block_pool::ResidentBytes() > before + 20000 * sizeof(Json::string_t) / 2;
  EXPECT_EQ(pooled, !block_pool::ValuesFromGlobalAllocator);
}

// A string's holder read after it was freed and another string took a
// block of its size: the pool would have handed that one the same block.
void ReadAHolderAfterAnotherValueTookItsPlace() {
  Json document = Json::object();
  document["name"] = "a name long enough to be kept apart";
  const Json::string_t* name = document["name"].get_ptr<const Json::string_t*>();
  document["name"] = nullptr;
  const Json other = "another text long enough to be kept apart";
  std::printf("%zu %zu\n", name->size(), other.size());
}

TEST(ValueAllocatorDeathTest, AHolderUsedAfterAnotherValueTookItsPlaceIsCaught) {
  if (!block_pool::ValuesFromGlobalAllocator) GTEST_SKIP() << "only the sanitizer builds catch it";
  EXPECT_DEATH(ReadAHolderAfterAnotherValueTookItsPlace(), "heap-use-after-free");
}

#ifdef QUORVEL_ADDRESS_SANITIZER
[[gnu::noinline]] void LeakATree() {
  static_cast<void>(std::make_unique<Json>(Json::parse(
                        R"({"list":["a text long enough to be kept apart",[1,2,3]],"note":"another long text here"})"))
                        .release());
}

// A leaked tree is reported with every block below its root.
TEST(ValueAllocatorDeathTest, ALeakedTreeIsSeenWhole) {
  EXPECT_DEATH((LeakATree(), __lsan_do_leak_check()), "Indirect leak of");
}

// A document still reachable when the leak check runs holds no leak,
// however long its strings.
TEST(ValueAllocator, AReachableDocumentIsNoLeak) {
  static const Json kept = {{"name", "a name long enough to be kept apart"}, {"list", {"x", "yy"}}};
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << kept.dump();
}
#endif

}  // namespace
