#pragma once
// MonotonicArena: memory handed out in growing blocks and given back all at once when the
// arena goes. Stands in for std::pmr::monotonic_buffer_resource, which older standard
// libraries (the browser build's) do not ship.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ek {

class MonotonicArena {
 public:
  explicit MonotonicArena(std::size_t firstBlock = 1024) : _nextBlock(std::max<std::size_t>(firstBlock, 64)) {}
  MonotonicArena(const MonotonicArena&) = delete;
  MonotonicArena& operator=(const MonotonicArena&) = delete;

  // `bytes` bytes aligned to `align` (a power of two), valid until the arena goes.
  void* allocate(std::size_t bytes, std::size_t align = alignof(std::max_align_t)) {
    std::uintptr_t at = (_cursor + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    if (_blocks.empty() || at + bytes > _end) {
      Grow(bytes + align);
      at = (_cursor + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    }
    _cursor = at + bytes;
    return reinterpret_cast<void*>(at);
  }

 private:
  void Grow(std::size_t atLeast) {
    const std::size_t size = std::max(_nextBlock, atLeast);
    _blocks.push_back(std::make_unique<std::byte[]>(size));
    _cursor = reinterpret_cast<std::uintptr_t>(_blocks.back().get());
    _end = _cursor + size;
    _nextBlock = size * 2;  // few blocks for large texts
  }

  std::vector<std::unique_ptr<std::byte[]>> _blocks;
  std::uintptr_t _cursor = 0;
  std::uintptr_t _end = 0;
  std::size_t _nextBlock;
};

}  // namespace ek
