#include "engine/compat/BlockPool.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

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

}  // namespace ek

#else

namespace ek {
namespace {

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
constexpr std::size_t kLargestSlabBlocks = 64 * 1024 / 64;

struct Pools {
  std::array<SizeClass, kClasses> classes;
};

// Kept for the program's life: objects may be freed while statics are torn down.
Pools& ThePools() {
  static auto* pools = new Pools();
  return *pools;
}

std::size_t ClassIndex(std::size_t size) { return (size - 1) / BlockPool::kAlign; }

void NewSlab(SizeClass& c, std::size_t blockSize) {
  const std::size_t bytes = blockSize * c.nextSlabBlocks;
  char* slab = static_cast<char*>(::operator new(bytes));
  c.slabs.push_back(slab);
  c.cursor = slab;
  c.end = slab + bytes;
  c.nextSlabBlocks = std::min(c.nextSlabBlocks * 2, kLargestSlabBlocks);
}

void ReleaseSlabs(SizeClass& c) {
  for (char* slab : c.slabs) ::operator delete(slab);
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
  if (c.cursor == c.end) NewSlab(c, blockSize);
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
    ReleaseSlabs(c);
    return;
  }
  c.free = new (block) FreeBlock{c.free};
}

}  // namespace ek

#endif
