#pragma once
// OwnedRecords: the physics world's records of one kind. Their memory comes from the block pool
// (engine/compat/BlockPool.h), where blocks of one size lie side by side and a freed one's
// place is taken by the next made. A record keeps its address from Make until it is freed
// (Box2D's user data and the components point at it); those still live when the world goes are
// destroyed with it.
#include <algorithm>
#include <new>
#include <vector>

#include "engine/compat/BlockPool.h"

namespace ek {

template <class T>
class OwnedRecords {
 public:
  OwnedRecords() = default;
  OwnedRecords(const OwnedRecords&) = delete;
  OwnedRecords& operator=(const OwnedRecords&) = delete;
  ~OwnedRecords() {
    for (T* record : _live) Destroy(record);
  }

  T* Make() {
    T* record = new (BlockPool::Allocate(sizeof(T))) T();
    _live.push_back(record);
    return record;
  }

  // Destroys the given records, each made here and not freed before. Done in batches: the
  // list of the live ones is walked once per call.
  void Free(std::vector<T*> gone) {
    std::sort(gone.begin(), gone.end());
    std::erase_if(_live, [&gone](T* r) { return std::binary_search(gone.begin(), gone.end(), r); });
    for (T* record : gone) Destroy(record);
  }

  std::size_t live() const { return _live.size(); }

 private:
  static void Destroy(T* record) {
    record->~T();
    BlockPool::Free(record, sizeof(T));
  }

  std::vector<T*> _live;
};

}  // namespace ek
