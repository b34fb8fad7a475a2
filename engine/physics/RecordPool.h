#pragma once
// RecordPool: the physics world's records of one kind, made in blocks side by side instead of
// one allocation each. A record keeps its address for life (Box2D's user data and the
// components point at it); the place of a freed one is taken by the next made.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace ek {

template <class T, std::size_t kBlock = 128>
class RecordPool {
 public:
  RecordPool() = default;
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;
  ~RecordPool() { DestroyAll(); }

  T* Make() {
    void* at;
    if (!_free.empty()) {
      at = _free.back();
      _free.pop_back();
    } else {
      if (_blocks.empty() || _used == kBlock) {
        _blocks.push_back(std::make_unique<Slot[]>(kBlock));
        _used = 0;
      }
      at = &_blocks.back()[_used++];
    }
    ++_live;
    return new (at) T();
  }

  void Free(T* record) {
    record->~T();
    _free.push_back(record);
    --_live;
  }

  std::size_t live() const { return _live; }

 private:
  struct Slot {
    alignas(T) unsigned char bytes[sizeof(T)];
  };

  // Every slot handed out and not freed is still a record.
  void DestroyAll() {
    std::sort(_free.begin(), _free.end());
    for (std::size_t b = 0; b < _blocks.size(); ++b) {
      const std::size_t used = b + 1 == _blocks.size() ? _used : kBlock;
      for (std::size_t i = 0; i < used; ++i) {
        T* record = std::launder(reinterpret_cast<T*>(_blocks[b][i].bytes));
        if (!std::binary_search(_free.begin(), _free.end(), record)) record->~T();
      }
    }
  }

  std::vector<std::unique_ptr<Slot[]>> _blocks;
  std::size_t _used = 0;  // slots handed out from the last block
  std::vector<T*> _free;
  std::size_t _live = 0;
};

}  // namespace ek
