#pragma once
// PoolAllocator: an allocator for the short lists every scene object carries (its components,
// its children), taking their storage from the block pool. A list of one or two pointers from
// the ordinary allocator costs a 32-byte chunk with its header; from the pool, 8 or 16 bytes.
// Longer lists than the pool's largest block go to the ordinary allocator as usual.
#include <cstddef>

#include "engine/compat/BlockPool.h"

namespace ek {

template <class T>
struct PoolAllocator {
  using value_type = T;
  static_assert(alignof(T) <= BlockPool::kAlign, "the pool aligns to 8 bytes");

  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT: converting, as allocators are

  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { BlockPool::Free(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace ek
