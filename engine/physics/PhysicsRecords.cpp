/*
 * Two small containers that keep colliders in the order they came and do not own them.
 * TouchingList holds one entry inline and more in a heap block; AttachedColliders chains the
 * colliders through their own nextOnRecord.
 */
#include "engine/physics/PhysicsRecords.h"

#include <algorithm>

namespace ek {

// ---- TouchingList ----------------------------------------------------------------------------

std::size_t TouchingList::RoomFor(std::size_t count) {
  // A count of 5 gives 8; 2 is the smallest block.
  std::size_t room = 2;
  while (room < count) room *= 2;
  return room;
}

void TouchingList::push_back(Collider2D::Impl* c) {
  ++_changes;
  if (_size == 0) {
    _one = c;
  } else if (_size == 1) {
    // _one and _many share storage, so _one is copied into the block before _many is written over
    // it.
    auto** block = new Collider2D::Impl*[2]{_one, c};
    _many = block;
  } else {
    // Capacity is not stored, only worked out from the size: 4 entries count as full, 3 do not. A
    // block that shrank may really be larger, which costs just an early copy.
    if (_size == RoomFor(_size)) {  // full: the next power of two
      auto** block = new Collider2D::Impl*[2 * static_cast<std::size_t>(_size)];
      std::copy(_many, _many + _size, block);
      delete[] _many;
      _many = block;
    }
    _many[_size] = c;
  }
  ++_size;
}

void TouchingList::pop_back() {
  ++_changes;
  ShrinkTo(_size - 1);
}

void TouchingList::erase(const Collider2D::Impl* c) {
  // Counted even when the collider is not found and the list stays as it was.
  ++_changes;
  Collider2D::Impl** first = _size <= 1 ? &_one : _many;
  Collider2D::Impl** last = first + _size;
  Collider2D::Impl** at = std::find(first, last, c);
  if (at == last) return;
  std::copy(at + 1, last, at);
  ShrinkTo(_size - 1);
}

// The entries before `count` are in place already.
void TouchingList::ShrinkTo(std::size_t count) {
  // The block's address is saved first, because writing _one overwrites _many.
  if (_size > 1 && count <= 1) {
    Collider2D::Impl** block = _many;
    _one = count == 1 ? block[0] : nullptr;
    delete[] block;
  } else if (count == 0) {
    _one = nullptr;
  }
  _size = static_cast<std::uint32_t>(count);
}

// ---- AttachedColliders -----------------------------------------------------------------------

std::size_t AttachedColliders::size() const {
  std::size_t n = 0;
  for (const Collider2D::Impl* c = _first; c; c = c->nextOnRecord) ++n;
  return n;
}

Collider2D::Impl* AttachedColliders::back() const {
  Collider2D::Impl* c = _first;
  while (c && c->nextOnRecord) c = c->nextOnRecord;
  return c;
}

// A collider has a single link, so it must leave one chain before it joins another.
void AttachedColliders::push_back(Collider2D::Impl* c) {
  c->nextOnRecord = nullptr;
  Collider2D::Impl** link = &_first;
  while (*link) link = &(*link)->nextOnRecord;
  *link = c;
}

void AttachedColliders::erase(Collider2D::Impl* c) {
  // link points at the pointer that leads to the entry, so the first one needs no special case.
  for (Collider2D::Impl** link = &_first; *link; link = &(*link)->nextOnRecord)
    if (*link == c) {
      *link = c->nextOnRecord;
      c->nextOnRecord = nullptr;
      return;
    }
}

}  // namespace ek
