#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/compat/MonotonicArena.h"

using namespace ek;

namespace {

// Every piece is aligned as asked and no two overlap, across many blocks and pieces larger
// than any block so far.
TEST(MonotonicArena, PiecesAreAlignedAndApart) {
  MonotonicArena arena(64);
  struct Piece {
    std::uintptr_t at;
    std::size_t size;
  };
  std::vector<Piece> pieces;
  const std::pair<std::size_t, std::size_t> asks[] = {{1, 1},    {3, 2},   {24, 8},  {7, 4},
                                                      {100, 16}, {5000, 8}, {1, 1},  {64, 64}};
  for (int round = 0; round < 20; ++round) {
    for (auto [size, align] : asks) {
      void* p = arena.allocate(size, align);
      const auto at = reinterpret_cast<std::uintptr_t>(p);
      EXPECT_EQ(at % align, 0u) << size << " bytes aligned to " << align;
      std::memset(p, round, size);  // the memory is there to write (the sanitizer build checks)
      pieces.push_back({at, size});
    }
  }
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.at < b.at; });
  for (std::size_t i = 1; i < pieces.size(); ++i) EXPECT_GE(pieces[i].at, pieces[i - 1].at + pieces[i - 1].size);
}

}  // namespace
