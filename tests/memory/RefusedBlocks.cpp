// The document's values take their small blocks from a pool, which asks the
// global allocator only for whole slabs: each block the pool hands out is
// counted, and failed, as one allocation too.
#include "document/json/BlockPool.h"
#include "tests/memory/FailingAllocations.h"

namespace {

[[maybe_unused]] const bool installed = (quorvel::BlockPool::SetRefusal(&quorvel::testing::TakeAllocation), true);

}  // namespace
