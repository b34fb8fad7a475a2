#include "engine/compat/BlockPool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define EK_BLOCK_POOL_MMAP 1
#endif

#if defined(__SANITIZE_ADDRESS__)
#define EK_BLOCK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EK_BLOCK_POOL_OFF 1
#endif
#endif

#ifdef EK_BLOCK_POOL_OFF

namespace ek {

void* BlockPool::Allocate(std::size_t size) { return ::operator new(size); }
void BlockPool::Free(void* block, std::size_t) { ::operator delete(block); }
std::size_t BlockPool::ArenaCount() { return 0; }
std::vector<BlockPool::ClassCensus> BlockPool::Census() { return {}; }

}  // namespace ek

#else

namespace ek {
namespace {

constexpr std::size_t kSlabsPerArena = BlockPool::kArenaBytes / BlockPool::kArenaSlabBytes;

// 2 MiB of address space cut into equal slabs; any size class may take any free slab.
struct Arena {
  char* base = nullptr;
  std::size_t slabsOut = 0;  // slabs a size class holds
};

char* MapArena(bool largePages) {
#ifdef EK_BLOCK_POOL_MMAP
  // Twice the size, then trimmed to an aligned arena: large pages need the alignment.
  const std::size_t span = 2 * BlockPool::kArenaBytes;
  void* got = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (got == MAP_FAILED) throw std::bad_alloc();
  char* start = static_cast<char*>(got);
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  const std::size_t lead = (BlockPool::kArenaBytes - address % BlockPool::kArenaBytes) % BlockPool::kArenaBytes;
  if (lead > 0) munmap(start, lead);
  if (span - lead > BlockPool::kArenaBytes) munmap(start + lead + BlockPool::kArenaBytes, span - lead - BlockPool::kArenaBytes);
  char* base = start + lead;
  if (largePages) madvise(base, BlockPool::kArenaBytes, MADV_HUGEPAGE);
  return base;
#else
  (void)largePages;
  return static_cast<char*>(::operator new(BlockPool::kArenaBytes));
#endif
}

void UnmapArena(char* base) {
#ifdef EK_BLOCK_POOL_MMAP
  munmap(base, BlockPool::kArenaBytes);
#else
  ::operator delete(base);
#endif
}

// The arenas and their free slabs. The first arena keeps small pages: a small level touches
// only what it uses of it; the arenas after it are for big levels, where large pages pay.
class Arenas {
 public:
  char* TakeSlab() {
    if (_freeSlabs.empty()) AddArena();
    char* slab = _freeSlabs.back();
    _freeSlabs.pop_back();
    ++ArenaOf(slab).slabsOut;
    return slab;
  }

  void GiveBack(char* slab) {
    Arena& a = ArenaOf(slab);
    _freeSlabs.push_back(slab);
    if (--a.slabsOut == 0) Release(a);
  }

  bool Owns(const char* slab) const {
    return std::any_of(_arenas.begin(), _arenas.end(), [slab](const Arena& a) { return Within(a, slab); });
  }

  std::size_t Count() const { return _arenas.size(); }

 private:
  static bool Within(const Arena& a, const char* p) { return p >= a.base && p < a.base + BlockPool::kArenaBytes; }

  Arena& ArenaOf(const char* slab) {
    return *std::find_if(_arenas.begin(), _arenas.end(), [slab](const Arena& a) { return Within(a, slab); });
  }

  void AddArena() {
    Arena a;
    a.base = MapArena(!_arenas.empty());
    _arenas.push_back(a);
    // Handed out from the arena's start: the pages a small level touches stay few.
    for (std::size_t i = kSlabsPerArena; i-- > 0;) _freeSlabs.push_back(a.base + i * BlockPool::kArenaSlabBytes);
  }

  void Release(const Arena& gone) {
    std::erase_if(_freeSlabs, [&gone](const char* s) { return Within(gone, s); });
    char* base = gone.base;
    std::erase_if(_arenas, [base](const Arena& a) { return a.base == base; });
    UnmapArena(base);
  }

  std::vector<Arena> _arenas;
  std::vector<char*> _freeSlabs;
};

struct FreeBlock {
  FreeBlock* next;
};

// One size of block.
struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;  // the untouched rest of the newest slab
  char* end = nullptr;
  std::vector<char*> slabs;
  std::size_t live = 0;
  std::size_t nextSlabBlocks = 16;  // small at first: a size few objects have stays cheap
};

constexpr std::size_t kClasses = BlockPool::kLargest / BlockPool::kAlign;

struct Pools {
  std::array<SizeClass, kClasses> classes;
  Arenas arenas;
};

// Kept for the program's life: objects may be freed while statics are torn down.
Pools& ThePools() {
  static auto* pools = new Pools();
  return *pools;
}

std::size_t ClassIndex(std::size_t size) { return (size - 1) / BlockPool::kAlign; }

void NewSlab(Pools& pools, SizeClass& c, std::size_t blockSize) {
  std::size_t bytes = blockSize * c.nextSlabBlocks;
  char* slab = nullptr;
  if (bytes >= BlockPool::kArenaSlabBytes) {
    bytes = BlockPool::kArenaSlabBytes - BlockPool::kArenaSlabBytes % blockSize;
    slab = pools.arenas.TakeSlab();
  } else {
    slab = static_cast<char*>(::operator new(bytes));
    c.nextSlabBlocks *= 2;
  }
  c.slabs.push_back(slab);
  c.cursor = slab;
  c.end = slab + bytes;
}

void ReleaseSlabs(Pools& pools, SizeClass& c) {
  for (char* slab : c.slabs) {
    if (pools.arenas.Owns(slab)) pools.arenas.GiveBack(slab);
    else ::operator delete(slab);
  }
  c = SizeClass();
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  Pools& pools = ThePools();
  SizeClass& c = pools.classes[ClassIndex(size)];
  ++c.live;
  if (FreeBlock* b = c.free) {
    c.free = b->next;
    return b;
  }
  const std::size_t blockSize = (ClassIndex(size) + 1) * kAlign;
  if (c.cursor == c.end) NewSlab(pools, c, blockSize);
  void* block = c.cursor;
  c.cursor += blockSize;
  return block;
}

void BlockPool::Free(void* block, std::size_t size) {
  if (!block) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(block);
    return;
  }
  Pools& pools = ThePools();
  SizeClass& c = pools.classes[ClassIndex(size)];
  if (--c.live == 0) {
    ReleaseSlabs(pools, c);
    return;
  }
  c.free = new (block) FreeBlock{c.free};
}

std::size_t BlockPool::ArenaCount() { return ThePools().arenas.Count(); }

std::vector<BlockPool::ClassCensus> BlockPool::Census() {
  std::vector<ClassCensus> out;
  const Pools& pools = ThePools();
  for (std::size_t i = 0; i < kClasses; ++i) {
    const SizeClass& c = pools.classes[i];
    if (c.live == 0) continue;
    ClassCensus census{(i + 1) * kAlign, c.live, 0};
    // The first few slabs come from the ordinary allocator, doubling from 16 blocks; the rest
    // are cut from arenas.
    std::size_t small = 16;
    for (const char* slab : c.slabs) {
      if (pools.arenas.Owns(slab)) {
        census.slabBytes += kArenaSlabBytes - kArenaSlabBytes % census.blockSize;
      } else {
        census.slabBytes += census.blockSize * small;
        small *= 2;
      }
    }
    out.push_back(census);
  }
  return out;
}

}  // namespace ek

#endif
