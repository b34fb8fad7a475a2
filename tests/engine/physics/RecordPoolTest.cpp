#include "engine/physics/RecordPool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace ek;

namespace {

// Knows how many of its kind are alive, so a record destroyed twice or never shows.
struct Tracked {
  static inline int alive = 0;
  std::vector<int> payload{1, 2, 3};  // owns memory: a missed destructor leaks it
  Tracked() { ++alive; }
  ~Tracked() { --alive; }
};

TEST(RecordPool, RecordsKeepTheirPlaceAndEveryOneIsDestroyedOnce) {
  {
    RecordPool<Tracked, 4> pool;
    std::vector<Tracked*> made;
    for (int i = 0; i < 10; ++i) made.push_back(pool.Make());  // three blocks, the last partly used
    EXPECT_EQ(std::set<Tracked*>(made.begin(), made.end()).size(), made.size());
    made[0]->payload.push_back(4);
    pool.Free(made[3]);
    pool.Free(made[7]);
    EXPECT_EQ(Tracked::alive, 8);
    // Freed places are taken again, fresh; the others stay where they were, untouched.
    Tracked* again = pool.Make();
    EXPECT_TRUE(again == made[3] || again == made[7]);
    EXPECT_EQ(again->payload, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(made[0]->payload.size(), 4u);
    EXPECT_EQ(pool.live(), 9u);
  }
  EXPECT_EQ(Tracked::alive, 0);  // the pool's end destroys exactly the live ones
}

}  // namespace
