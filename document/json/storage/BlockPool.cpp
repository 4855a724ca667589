#include "document/json/storage/BlockPool.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <new>
#include <type_traits>

#ifdef QUORVEL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#define QUORVEL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QUORVEL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QUORVEL_POISON(p, n) ((void)(p), (void)(n))
#define QUORVEL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

// Linux's value (asm-generic/mman-common.h) since 5.14. Headers older than
// that, some of the NDK's among them, lack it; a kernel older than that
// answers EINVAL, which the pool remembers (MakeResident).
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace quorvel::block_pool {

namespace {

constexpr std::size_t Classes = Largest / Granule;

// A freed block, linked into its slab's list of blocks to reuse.
struct FreeBlock {
  FreeBlock* next;
};

// The head of a slab; its blocks follow, all of one class. Places within
// the slab are offsets from its start.
struct Slab {
  Slab* prev = nullptr;  // in its class's list of slabs with room, or the lists of empty slabs (`next` only)
  Slab* next = nullptr;
  FreeBlock* freed = nullptr;  // blocks given back, reused first
  std::uint32_t fresh = 0;     // the first block never handed out
  std::uint32_t resident = 0;  // the pages blocks have reached, or made resident: counted in the figures
  std::uint32_t blockBytes = 0;
  std::uint32_t inUse = 0;

  char* Start() { return reinterpret_cast<char*>(this); }
  bool HasRoom() const { return freed != nullptr || fresh + blockBytes <= SlabBytes; }
};

constexpr std::size_t HeadBytes = (sizeof(Slab) + Granule - 1) / Granule * Granule;
static_assert(HeadBytes + Largest <= SlabBytes);
static_assert(SlabBytes <= UINT32_MAX);

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

Slab* SlabOf(void* block) { return reinterpret_cast<Slab*>(Address(block) & ~(SlabBytes - 1)); }

// The class of a pooled block of `bytes`: blocks of (index + 1) * Granule.
std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / Granule; }

std::uint32_t RoundToPage(std::size_t offset, std::size_t page) {
  return static_cast<std::uint32_t>(std::min((offset + page - 1) / page * page, SlabBytes));
}

void* RealMap(void* near, std::size_t bytes, bool resident) noexcept {
  void* const mapped = mmap(near, bytes, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | (resident ? MAP_POPULATE : 0), -1, 0);
  return mapped == MAP_FAILED ? nullptr : mapped;
}
bool RealUnmap(void* start, std::size_t bytes) noexcept { return munmap(start, bytes) == 0; }
int RealAdvise(void* start, std::size_t bytes, Advice advice) noexcept {
  return madvise(start, bytes, advice == Advice::MakeResident ? MADV_POPULATE_WRITE : MADV_DONTNEED) == 0 ? 0 : errno;
}

// Lockable as std::unique_lock wants; constant-initialised and trivially
// destroyed, so that values freed while the process exits still find it.
class Mutex {
 public:
  void lock() noexcept { pthread_mutex_lock(&mutex); }
  void unlock() noexcept { pthread_mutex_unlock(&mutex); }

 private:
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
};

using Hold = std::unique_lock<Mutex>;

void Link(Slab*& head, Slab* slab) {
  slab->prev = nullptr;
  slab->next = head;
  if (head != nullptr) head->prev = slab;
  head = slab;
}

void Unlink(Slab*& head, Slab* slab) {
  if (slab->prev != nullptr) {
    slab->prev->next = slab->next;
  } else {
    head = slab->next;
  }
  if (slab->next != nullptr) slab->next->prev = slab->prev;
  slab->prev = slab->next = nullptr;
}

// Makes the pages of an owned slab past those already resident resident:
// by MADV_POPULATE_WRITE unless `touch`, else by writing each page's first
// byte, which no block has reached and so is still zero. Returns the error
// the system answered (0 when it made them resident); EINVAL means it has
// no such call, and the pages are touched instead. Other errors (no
// memory) leave the pages to be touched as blocks reach them.
int MakeResident(const System& calls, Slab& slab, bool touch) noexcept {
  if (slab.resident >= SlabBytes) return 0;
  char* const from = slab.Start() + slab.resident;
  const std::size_t bytes = SlabBytes - slab.resident;
  const int error = touch ? EINVAL : calls.advise(from, bytes, Advice::MakeResident);
  if (error == EINVAL) {
    QUORVEL_UNPOISON(from, bytes);
    for (std::size_t offset = 0; offset < bytes; offset += calls.pageBytes) from[offset] = 0;
    QUORVEL_POISON(from, bytes);
  }
  if (error == 0 || error == EINVAL) slab.resident = SlabBytes;
  return error;
}

// A new slab's memory, aligned to SlabBytes: at `near` when the system puts
// it there (or anywhere aligned), else cut from a mapping large enough to
// hold an aligned slab wherever it lands, its unaligned ends given back.
// Throws std::bad_alloc when the system has no memory.
char* MapSlab(const System& calls, char* near, bool resident) {
  if (near != nullptr) {
    void* const mapped = calls.map(near, SlabBytes, resident);
    if (mapped != nullptr && Address(mapped) % SlabBytes == 0) return static_cast<char*>(mapped);
    if (mapped != nullptr) calls.unmap(mapped, SlabBytes);
  }
  const std::size_t bytes = 2 * SlabBytes - calls.pageBytes;
  char* const first = static_cast<char*>(calls.map(nullptr, bytes, resident));
  if (first == nullptr) throw std::bad_alloc();
  const std::size_t head = (SlabBytes - Address(first) % SlabBytes) % SlabBytes;
  char* const slab = first + head;
  const std::size_t tail = bytes - head - SlabBytes;
  // An end the system does not take back stays mapped beside the slab:
  // address space only, never touched.
  if (head != 0) calls.unmap(first, head);
  if (tail != 0) calls.unmap(slab + SlabBytes, tail);
  return slab;
}

// The most slabs offered back at once: every spare, once there are that many.
constexpr std::size_t MostLeaving = SpareSlabs + ReturnBatch;

// What GiveBack did with them.
struct Returned {
  Slab* kept = nullptr;     // not offered to the system, linked
  Slab* refused = nullptr;  // offered and refused, their pages but the first given up where it allows, linked
  std::size_t count = 0;    // given back
};

// Gives back `wanted` of the slabs `leaving` links (at most MostLeaving):
// the longest runs of adjacent slabs first, one call for each run, so that
// a freed document goes back in few calls and the spares kept are the
// scattered ones. Once the system refuses a run, offers it no more. Outside
// the lock.
Returned GiveBack(const System& calls, Slab* leaving, std::size_t wanted) noexcept {
  Slab* slabs[MostLeaving];
  std::size_t count = 0;
  for (Slab* slab = leaving; slab != nullptr; slab = slab->next) slabs[count++] = slab;
  std::sort(slabs, slabs + count, [](Slab* a, Slab* b) { return Address(a) < Address(b); });
  struct Run {
    std::size_t first, length;
  };
  Run runs[MostLeaving];
  std::size_t runCount = 0;
  for (std::size_t first = 0, end = 1; first < count; first = end++) {
    while (end < count && Address(slabs[end]) == Address(slabs[end - 1]) + SlabBytes) ++end;
    runs[runCount++] = {first, end - first};
  }
  std::sort(runs, runs + runCount, [](const Run& a, const Run& b) {
    return a.length != b.length ? a.length > b.length : a.first < b.first;
  });
  Returned returned;
  const auto link = [](Slab*& list, Slab& slab) {
    slab.next = list;
    list = &slab;
  };
  for (const Run* run = runs; run != runs + runCount; ++run) {
    Slab* const* const first = slabs + run->first;
    // The run's first slabs go back, as many as are still to go; the rest stay.
    const std::size_t going = std::min(run->length, wanted - returned.count);
    for (std::size_t i = going; i < run->length; ++i) link(returned.kept, *first[i]);
    if (going == 0) continue;
    QUORVEL_UNPOISON(first[0], going * SlabBytes);
    if (calls.unmap(first[0], going * SlabBytes)) {
      returned.count += going;
      continue;
    }
    wanted = returned.count;  // the system takes none now: the rest stay spares
    for (std::size_t i = 0; i < going; ++i) {
      Slab& slab = *first[i];
      const std::size_t page = calls.pageBytes;
      if (page < SlabBytes && slab.resident > page &&
          calls.advise(slab.Start() + page, SlabBytes - page, Advice::GiveUpPages) == 0) {
        slab.resident = static_cast<std::uint32_t>(page);
      }
      QUORVEL_POISON(slab.Start() + HeadBytes, SlabBytes - HeadBytes);
      link(returned.refused, slab);
    }
  }
  return returned;
}

}  // namespace

class Pool {
 public:
  constexpr Pool() noexcept = default;
  explicit Pool(const System* system) noexcept : system(system) {}

  void* Allocate(std::size_t bytes);
  void Free(void* block, std::size_t bytes) noexcept;
  Holdings Measure() noexcept;
  void UseSystem(const System* calls) noexcept;
  void Close() noexcept;

  // Taken around a fork (InstallForkHandler).
  Mutex lock;

  // The lock for one call: taken, unless this thread holds it for a Batch.
  Hold Take() noexcept {
    if (HeldHere()) return Hold(lock, std::defer_lock);
    return Hold(lock);
  }
  // Asks for this thread's identity only while some thread holds a batch.
  bool HeldHere() const noexcept {
    const pthread_t holder = batchThread.load(std::memory_order_relaxed);
    return holder != pthread_t{} && pthread_equal(holder, pthread_self()) != 0;
  }

  // The thread that holds the lock for a Batch, written under the lock; a
  // thread reads its own identity there only if it wrote it.
  std::atomic<pthread_t> batchThread{};
  std::size_t batchDepth = 0;  // the holding thread's nested batches

 private:
  const System& Calls() const noexcept {
    const System* const calls = system.load(std::memory_order_acquire);
    return calls != nullptr ? *calls : RealSystem();
  }
  void AddSlab(std::size_t index, Hold& hold);
  void Reach(Slab& slab, std::uint32_t to) noexcept;
  Slab* TakeEmpty() noexcept;
  Slab* KeepEmpty(Slab* slab) noexcept;
  void Keep(Slab* chain, Slab*& list, std::size_t& count) noexcept;
  void TakeBack(const Returned& returned) noexcept;

  Slab* withRoom[Classes] = {};  // per class, a list of its slabs with room
  // Per class, how many of its slabs are full: a class that has filled
  // BulkSlabs of them is being filled in bulk (a large document being
  // read), and its next slab is made resident whole. A small document never
  // gets there, so no slab of its stands resident beyond the blocks it holds.
  std::size_t fullSlabs[Classes] = {};
  // Emptied slabs for any class's next slab, most recent first: a document
  // freed and another built (a game loading its save again) reuses their
  // pages instead of mapping and touching new ones.
  Slab* spare = nullptr;
  std::size_t spareCount = 0;
  // Slabs the system refused to take back, their pages but the first given
  // up: taken first, and not offered to the system again until emptied anew.
  Slab* refused = nullptr;
  std::size_t refusedCount = 0;
  std::size_t residentBytes = 0;  // the `resident` bytes of the slabs in use
  std::size_t spareBytes = 0;     // and of the empty ones
  std::size_t mappedSlabs = 0;
  char* lastMapped = nullptr;  // the newest mapping: the next goes just below it
  bool noPopulate = false;     // the system answered EINVAL to MADV_POPULATE_WRITE
  std::atomic<const System*> system{nullptr};
};

static_assert(std::is_trivially_destructible_v<Pool>, "values freed while the process exits still find the pool");

namespace {

// The document's pool: constant-initialised, never destroyed.
Pool shared;
std::atomic<Refusal> refusal{nullptr};

// A fork while another thread holds the lock would leave it held in the
// child for good; so the lock is taken around fork, in the forking thread.
void InstallForkHandler() noexcept {
  static std::atomic<bool> installed{false};
  if (installed.load(std::memory_order_acquire)) return;
  static pthread_once_t once = PTHREAD_ONCE_INIT;
  pthread_once(&once, [] {
    pthread_atfork([] { shared.lock.lock(); }, [] { shared.lock.unlock(); }, [] { shared.lock.unlock(); });
    installed.store(true, std::memory_order_release);
  });
}

}  // namespace

const System& RealSystem() noexcept {
  // Read on first use: a value may be made while the program's statics are
  // still being initialised.
  static const System real{&RealMap, &RealUnmap, &RealAdvise, static_cast<std::size_t>(sysconf(_SC_PAGESIZE))};
  return real;
}

// Moves a slab's resident pages up to offset `to`, counting them. Under the lock.
void Pool::Reach(Slab& slab, std::uint32_t to) noexcept {
  if (to <= slab.resident) return;
  const std::uint32_t resident = RoundToPage(to, Calls().pageBytes);
  residentBytes += resident - slab.resident;
  slab.resident = resident;
}

// An empty slab, if one is kept. Under the lock.
Slab* Pool::TakeEmpty() noexcept {
  const bool wasRefused = refused != nullptr;
  Slab*& list = wasRefused ? refused : spare;
  Slab* const slab = list;
  if (slab == nullptr) return nullptr;
  list = slab->next;
  --(wasRefused ? refusedCount : spareCount);
  spareBytes -= slab->resident;
  return slab;
}

// Gives class `index` a slab with room: an empty one kept, or a new mapping.
// The lock is let go around the system calls (but in a batch); the slab is
// this thread's alone until linked.
void Pool::AddSlab(std::size_t index, Hold& hold) {
  Slab* slab = TakeEmpty();
  const bool bulk = fullSlabs[index] >= BulkSlabs;
  const bool touch = noPopulate;
  char* const near = Address(lastMapped) > SlabBytes ? reinterpret_cast<char*>(Address(lastMapped) - SlabBytes)
                                                      : nullptr;
  const System* const asked = system.load(std::memory_order_relaxed);
  const System& calls = Calls();
  const bool letGo = hold.owns_lock();  // a batch keeps it throughout
  if (letGo) hold.unlock();
  const bool mapped = slab == nullptr;
  int populated = 0;
  if (mapped) {
    slab = ::new (MapSlab(calls, near, bulk)) Slab;  // the lock stays let go when this throws
    slab->resident = bulk ? static_cast<std::uint32_t>(SlabBytes) : RoundToPage(HeadBytes, calls.pageBytes);
    QUORVEL_POISON(slab->Start() + HeadBytes, SlabBytes - HeadBytes);
  } else {
    *slab = Slab{nullptr, nullptr, nullptr, 0, slab->resident, 0, 0};
    if (bulk) populated = MakeResident(calls, *slab, touch);
  }
  slab->blockBytes = static_cast<std::uint32_t>((index + 1) * Granule);
  slab->fresh = static_cast<std::uint32_t>(HeadBytes);
  if (letGo) hold.lock();
  if (mapped) {
    lastMapped = slab->Start();
    ++mappedSlabs;
  }
  if (populated == EINVAL && system.load(std::memory_order_relaxed) == asked) noPopulate = true;
  residentBytes += slab->resident;
  Link(withRoom[index], slab);
}

void* Pool::Allocate(std::size_t bytes) {
  if (bytes > Largest) return ::operator new(bytes);
  if (const Refusal refuse = refusal.load(std::memory_order_relaxed); refuse != nullptr && refuse()) {
    throw std::bad_alloc();
  }
  // Before the lock, in every thread that may take it: a thread holding it
  // while another forks must have the handler in place (one load once done).
  InstallForkHandler();
  const std::size_t index = ClassOf(bytes);
  Hold hold = Take();
  while (withRoom[index] == nullptr) AddSlab(index, hold);
  Slab* const slab = withRoom[index];
  void* block;
  if (FreeBlock* const freed = slab->freed; freed != nullptr) {
    QUORVEL_UNPOISON(freed, slab->blockBytes);
    slab->freed = freed->next;
    block = freed;
  } else {
    block = slab->Start() + slab->fresh;
    slab->fresh += slab->blockBytes;
    Reach(*slab, slab->fresh);
    QUORVEL_UNPOISON(block, slab->blockBytes);
  }
  ++slab->inUse;
  if (!slab->HasRoom()) {
    Unlink(withRoom[index], slab);
    ++fullSlabs[index];
  }
  return block;
}

// Keeps an emptied slab as a spare. When that makes MostLeaving of them,
// takes MostLeaving out of the list and returns them, for ReturnBatch of
// them to be given back outside the lock. More may have gathered: another
// thread puts back what it kept from its own batch (TakeBack) while this
// one's spares grew. Under the lock.
Slab* Pool::KeepEmpty(Slab* slab) noexcept {
  slab->next = spare;
  spare = slab;
  spareBytes += slab->resident;
  if (++spareCount < MostLeaving) return nullptr;
  Slab* const leaving = spare;
  Slab* last = leaving;
  spareBytes -= last->resident;
  for (std::size_t taken = 1; taken < MostLeaving; ++taken) {
    last = last->next;
    spareBytes -= last->resident;
  }
  spare = last->next;
  last->next = nullptr;
  spareCount -= MostLeaving;
  return leaving;
}

// Links every slab of `chain` into `list`, counted among the spares. Under
// the lock.
void Pool::Keep(Slab* chain, Slab*& list, std::size_t& count) noexcept {
  for (Slab *slab = chain, *next; slab != nullptr; slab = next) {
    next = slab->next;
    slab->next = list;
    list = slab;
    ++count;
    spareBytes += slab->resident;
  }
}

// Puts back what GiveBack kept and counts what went. Under the lock.
void Pool::TakeBack(const Returned& returned) noexcept {
  Keep(returned.kept, spare, spareCount);
  Keep(returned.refused, refused, refusedCount);
  mappedSlabs -= returned.count;
}

void Pool::Free(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (bytes > Largest) {
    ::operator delete(block);
    return;
  }
  Slab* const slab = SlabOf(block);
  assert(slab->blockBytes == BlockBytes(bytes) && "a block goes back to the class its slab serves");
  assert((Address(block) - Address(slab) - HeadBytes) % slab->blockBytes == 0 && "a block starts where one was cut");
  const std::size_t index = ClassOf(bytes);
  Hold hold = Take();
  Slab*& head = withRoom[index];
  const bool wasFull = !slab->HasRoom();  // and so out of its class's list
  slab->freed = ::new (block) FreeBlock{slab->freed};
  QUORVEL_POISON(block, slab->blockBytes);
  --slab->inUse;
  if (wasFull) {
    Link(head, slab);
    --fullSlabs[index];
  }
  if (slab->inUse != 0) return;
  // An empty slab is retired unless it is its class's only one with room.
  // That one stays, cut afresh from its start: its next blocks follow one
  // another in memory, not the order they were freed in, which would have
  // each block's allocation wait for a read of the last one's link.
  if (slab->prev == nullptr && slab->next == nullptr) {
    slab->freed = nullptr;
    slab->fresh = static_cast<std::uint32_t>(HeadBytes);
    return;
  }
  Unlink(head, slab);
  residentBytes -= slab->resident;
  Slab* const leaving = KeepEmpty(slab);
  if (leaving == nullptr) return;
  const System& calls = Calls();
  const bool letGo = hold.owns_lock();
  if (letGo) hold.unlock();
  const Returned returned = GiveBack(calls, leaving, ReturnBatch);
  if (letGo) hold.lock();
  TakeBack(returned);
}

Holdings Pool::Measure() noexcept {
  const Hold hold = Take();
  return {residentBytes, spareBytes, spareCount + refusedCount, mappedSlabs};
}

void Pool::UseSystem(const System* calls) noexcept {
  const Hold hold = Take();
  system.store(calls, std::memory_order_release);
  noPopulate = false;
}

// Gives every slab back; all are empty, so each is a spare or the one slab
// of its class with room. What the system refuses stays mapped.
void Pool::Close() noexcept {
  const System& calls = Calls();
  Slab* leaving = nullptr;
  const auto collect = [&](Slab* slab) {
    slab->next = leaving;
    leaving = slab;
  };
  for (Slab*& head : withRoom) {
    while (Slab* const slab = head) {
      assert(slab->inUse == 0 && "a pool goes with its blocks all freed");
      Unlink(head, slab);
      collect(slab);
    }
  }
  while (Slab* const slab = TakeEmpty()) collect(slab);
  while (leaving != nullptr) {
    Slab* const batch = leaving;
    Slab* last = batch;
    for (std::size_t i = 1; i < MostLeaving && last->next != nullptr; ++i) last = last->next;
    leaving = last->next;
    last->next = nullptr;
    GiveBack(calls, batch, MostLeaving);
  }
}

Batch::Batch() noexcept {
  InstallForkHandler();
  if (!shared.HeldHere()) {
    shared.lock.lock();
    shared.batchThread.store(pthread_self(), std::memory_order_relaxed);
  }
  ++shared.batchDepth;
}

Batch::~Batch() {
  if (--shared.batchDepth != 0) return;
  shared.batchThread.store(pthread_t{}, std::memory_order_relaxed);
  shared.lock.unlock();
}

void* Allocate(std::size_t bytes) { return shared.Allocate(bytes); }
void Free(void* block, std::size_t bytes) noexcept { shared.Free(block, bytes); }
std::size_t ResidentBytes() noexcept { return shared.Measure().residentBytes; }
std::size_t SpareBytes() noexcept { return shared.Measure().spareBytes; }
Holdings Measure() noexcept { return shared.Measure(); }
void SetRefusal(Refusal refuse) noexcept { refusal.store(refuse, std::memory_order_relaxed); }
void UseSystem(const System* system) noexcept { shared.UseSystem(system); }

SeparatePool NewPool(const System& system) { return SeparatePool(std::make_unique<Pool>(&system).release()); }
void PoolDeleter::operator()(Pool* pool) const noexcept {
  pool->Close();
  std::default_delete<Pool>()(pool);
}
void* Allocate(Pool& pool, std::size_t bytes) { return pool.Allocate(bytes); }
void Free(Pool& pool, void* block, std::size_t bytes) noexcept { pool.Free(block, bytes); }
Holdings Measure(Pool& pool) noexcept { return pool.Measure(); }

}  // namespace quorvel::block_pool
