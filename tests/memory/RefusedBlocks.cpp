// The document's values take their small blocks from a pool of slabs
// mapped from the system, which the global allocation functions never see:
// so each block the pool hands out is counted, and failed, as one
// allocation too. (In the sanitizer builds the values come from the global
// allocator itself, and the pool hands out none.)
#include "document/json/storage/BlockPool.h"
#include "tests/memory/FailingAllocations.h"

namespace {

[[maybe_unused]] const bool installed = (quorvel::block_pool::SetRefusal(&quorvel::out_of_memory::TakeAllocation), true);

}  // namespace
