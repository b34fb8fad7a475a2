// Blocks of every size, handed out, freed and handed out again in any order, never overlap,
// keep what was written into them and are aligned for the objects made in them.
#include "engine/compat/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace ek {
namespace {

struct Held {
  unsigned char* at;
  std::size_t size;
  unsigned char mark;
};

void Fill(const Held& h) { std::memset(h.at, h.mark, h.size); }

bool Intact(const Held& h) {
  for (std::size_t i = 0; i < h.size; ++i)
    if (h.at[i] != h.mark) return false;
  return true;
}

TEST(BlockPool, BlocksOfMixedSizesStayApartThroughFreesAndReuse) {
  // Sizes at each edge of a size class, the largest pooled one and the first that is not.
  const std::vector<std::size_t> sizes = {1, 7, 8, 9, 16, 24, 176, 280, 504, 512, 513, 4096};
  std::vector<Held> held;
  unsigned char mark = 1;
  auto take = [&](std::size_t size) {
    Held h{static_cast<unsigned char*>(BlockPool::Allocate(size)), size, mark++};
    if (mark == 0) mark = 1;
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(h.at) % BlockPool::kAlign, 0u) << "size " << size;
    Fill(h);
    held.push_back(h);
  };
  for (int round = 0; round < 300; ++round)  // several slabs of each size
    for (std::size_t size : sizes) take(size);
  // Free every third, then fill the holes with other sizes and with the same ones.
  std::vector<Held> kept;
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (i % 3 == 0) BlockPool::Free(held[i].at, held[i].size);
    else kept.push_back(held[i]);
  }
  held = kept;
  for (int round = 0; round < 150; ++round)
    for (std::size_t size : sizes) take(size);
  for (const Held& h : held) EXPECT_TRUE(Intact(h)) << "size " << h.size;

  // Everything freed (a size class with nothing left out gives its slabs back), then asked again.
  for (const Held& h : held) BlockPool::Free(h.at, h.size);
  held.clear();
  for (std::size_t size : sizes) take(size);
  for (const Held& h : held) EXPECT_TRUE(Intact(h));
  for (const Held& h : held) BlockPool::Free(h.at, h.size);
}

// A big level's blocks come from arenas that different sizes share; once every block is freed,
// the arenas go back to the system, and the next level gets new ones.
TEST(BlockPool, ArenasFillWithManySizesAndAreGivenBackWhenAllIsFreed) {
  const std::size_t arenasBefore = BlockPool::ArenaCount();
  // Sizes no engine class has, so nothing else in the process holds blocks of them.
  const std::vector<std::size_t> sizes = {344, 392, 200, 504};
  std::vector<Held> held;
  unsigned char mark = 1;
  for (int round = 0; round < 6000; ++round)  // about 8.5 MiB: several arenas
    for (std::size_t size : sizes) {
      held.push_back({static_cast<unsigned char*>(BlockPool::Allocate(size)), size, mark});
      Fill(held.back());
      mark = mark == 255 ? 1 : mark + 1;
    }
  if (BlockPool::ArenaCount() == 0) {
    for (const Held& h : held) BlockPool::Free(h.at, h.size);
    GTEST_SKIP() << "this build uses the ordinary allocator";
  }
  EXPECT_GE(BlockPool::ArenaCount(), arenasBefore + 2);
  for (const Held& h : held) EXPECT_TRUE(Intact(h)) << "size " << h.size;
  // One size given back whole while the others stay: their blocks are untouched.
  std::vector<Held> kept;
  for (const Held& h : held) {
    if (h.size == 200) BlockPool::Free(h.at, h.size);
    else kept.push_back(h);
  }
  for (int round = 0; round < 3000; ++round) {
    kept.push_back({static_cast<unsigned char*>(BlockPool::Allocate(440)), 440, 7});
    Fill(kept.back());
  }
  for (const Held& h : kept) EXPECT_TRUE(Intact(h)) << "size " << h.size;
  for (const Held& h : kept) BlockPool::Free(h.at, h.size);
  EXPECT_EQ(BlockPool::ArenaCount(), arenasBefore);
}

// The census a benchmark reads: a size class's live blocks as they are taken and freed, and
// room in its slabs for at least all of them, through small slabs and arena ones.
TEST(BlockPool, CensusCountsLiveBlocksAndTheirSlabs) {
  constexpr std::size_t kSize = 456;  // no engine class has it: nothing else holds blocks of it
  const auto classOf = [] {
    for (const BlockPool::ClassCensus& c : BlockPool::Census())
      if (c.blockSize == kSize) return c;
    return BlockPool::ClassCensus{};
  };
  std::vector<void*> held;
  for (std::size_t count : {1u, 30u, 500u}) {
    while (held.size() < count) held.push_back(BlockPool::Allocate(kSize - 3));  // rounded up to its class
    if (BlockPool::Census().empty()) {
      for (void* block : held) BlockPool::Free(block, kSize - 3);
      GTEST_SKIP() << "this build uses the ordinary allocator";
    }
    const BlockPool::ClassCensus c = classOf();
    EXPECT_EQ(c.live, count);
    EXPECT_GE(c.slabBytes, count * kSize);
    EXPECT_LT(c.slabBytes, 2 * count * kSize + BlockPool::kArenaSlabBytes);
  }
  for (void* block : held) BlockPool::Free(block, kSize - 3);
  EXPECT_EQ(classOf().live, 0u);  // a class with nothing left out is not listed
}

}  // namespace
}  // namespace ek
