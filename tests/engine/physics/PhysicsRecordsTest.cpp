#include "engine/physics/PhysicsRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using namespace ek;

namespace {

using Entries = std::vector<Collider2D::Impl*>;

Entries Contents(const TouchingList& list) { return Entries(list.begin(), list.end()); }

// Random pushes, erases (of members and of strangers) and pops, held to a plain vector step
// by step: the order, the membership and the count of changes stay the ones the vector has,
// through every move between the inline entry and a block and every growth of the block.
TEST(TouchingList, KeepsOrderAndCountsEveryChangeLikeAVector) {
  std::array<Collider2D::Impl, 24> colliders;
  TouchingList list;
  Entries model;
  std::uint32_t changes = 0;
  std::uint32_t seed = 7;
  const auto next = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int step = 0; step < 20000; ++step) {
    Collider2D::Impl* c = &colliders[next(static_cast<std::uint32_t>(colliders.size()))];
    const std::uint32_t what = next(10);
    // Fills up to about 20 (blocks of 2, 4, 8, 16, 32), then drains, and again.
    const bool filling = (step / 400) % 2 == 0;
    if (what < (filling ? 6u : 2u)) {
      if (std::find(model.begin(), model.end(), c) != model.end()) continue;  // a pair joins once
      list.push_back(c);
      model.push_back(c);
    } else if (what < 8) {
      list.erase(c);
      std::erase(model, c);
    } else if (!model.empty()) {
      list.pop_back();
      model.pop_back();
    } else {
      continue;
    }
    ++changes;
    ASSERT_EQ(Contents(list), model) << "step " << step;
    ASSERT_EQ(list.size(), model.size());
    ASSERT_EQ(list.changes(), changes);
    ASSERT_EQ(list.contains(c), std::find(model.begin(), model.end(), c) != model.end());
    if (!model.empty()) {
      ASSERT_EQ(list.back(), model.back());
    }
  }
}

TEST(AttachedColliders, KeepTheOrderOfAttachingWhateverLeaves) {
  std::array<Collider2D::Impl, 4> c;
  AttachedColliders list;
  EXPECT_TRUE(list.empty());
  for (auto& one : c) list.push_back(&one);
  const auto contents = [&list] {
    Entries out;
    for (Collider2D::Impl* one : list) out.push_back(one);
    return out;
  };
  EXPECT_EQ(contents(), (Entries{&c[0], &c[1], &c[2], &c[3]}));
  list.erase(&c[1]);  // from the middle
  EXPECT_EQ(contents(), (Entries{&c[0], &c[2], &c[3]}));
  list.erase(&c[3]);  // the last
  list.push_back(&c[1]);  // back again: at the end
  EXPECT_EQ(contents(), (Entries{&c[0], &c[2], &c[1]}));
  EXPECT_EQ(list.back(), &c[1]);
  EXPECT_EQ(list.size(), 3u);
  list.erase(&c[0]);  // the first
  list.erase(&c[3]);  // one that is not there
  EXPECT_EQ(contents(), (Entries{&c[2], &c[1]}));
  list.erase(&c[2]);
  list.erase(&c[1]);
  EXPECT_TRUE(list.empty());
}

}  // namespace
