// A call that needs new slabs of the document's pool when the system maps
// none: it reports running out of memory as for any other allocation, and
// leaves the document and current path as they were. The pool's spares are
// used up first, so that the call has to map.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "document/json/storage/BlockPool.h"
#include "host/headless/HeadlessObject.h"
#include "tests/memory/FixedReader.h"

namespace quorvel::out_of_memory {
namespace {

using headless::Arg;
using headless::HeadlessObject;
using headless::Recording;

// The real calls, but no mapping while `refusing`; `maps` counts those made.
std::atomic<bool> refusing{false};
std::atomic<std::size_t> maps{0};

void* MapUnlessRefusing(void* near, std::size_t bytes, bool resident) noexcept {
  if (refusing.load()) return nullptr;
  ++maps;
  return block_pool::RealSystem().map(near, bytes, resident);
}

// An array of `count` strings of 20 bytes: a block of 32 each.
std::string Strings(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) text += (i ? ",\"" : "\"") + std::string(14, 'a') + std::to_string(100000 + i) + "\"";
  return text + "]";
}

struct MappingCase {
  const char* name;
  std::string document;
  int action;
  std::vector<Arg> args;
  std::string activity;
};

void PrintTo(const MappingCase& c, std::ostream* out) { *out << c.name; }

const std::vector<MappingCase>& Cases() {
  static const std::string strings = Strings(5000);
  static const std::vector<MappingCase> cases = {
      {"ParseText", "{}", 58, {strings}, "parsing a text of " + std::to_string(strings.size()) + " bytes"},
      {"CopyMember", "{\"list\":" + strings + "}", 43,
       {std::string(""), std::string("list"), std::string(""), std::string("copy")}, "running action 43"},
  };
  return cases;
}

class SlabMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(SlabMapping, RefusedMappingIsReportedAndTheDocumentKept) {
  if (block_pool::ValuesFromGlobalAllocator) GTEST_SKIP() << "the values come from the global allocator here";
  const MappingCase& c = GetParam();
  const block_pool::System& real = block_pool::RealSystem();
  static const block_pool::System system{&MapUnlessRefusing, real.unmap, real.advise, real.pageBytes};
  block_pool::UseSystem(&system);
  HeadlessObject obj(Recording::Off);
  obj.Parse(c.document);
  ASSERT_EQ(obj.errors, 0);
  const std::string before(obj.ext.document.dump());
  std::vector<void*> held;  // the spares' blocks
  for (const std::size_t mapped = maps.load(); maps.load() == mapped;) {
    held.push_back(block_pool::Allocate(block_pool::Largest));
  }
  refusing = true;
  FixedReader reader(c.args);
  obj.Action(c.action, reader);
  refusing = false;
  for (void* block : held) block_pool::Free(block, block_pool::Largest);
  block_pool::UseSystem(nullptr);
  EXPECT_EQ(obj.ext.lastError, "Error: out of memory while " + c.activity);
  EXPECT_EQ(obj.errors, 1);
  EXPECT_EQ(std::string(obj.ext.document.dump()), before);
  EXPECT_EQ(obj.ext.CurrentPathString(), "");
}

INSTANTIATE_TEST_SUITE_P(Calls, SlabMapping, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quorvel::out_of_memory
