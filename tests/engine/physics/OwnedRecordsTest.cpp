#include "engine/physics/OwnedRecords.h"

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

TEST(OwnedRecords, RecordsKeepTheirPlaceAndEveryOneIsDestroyedOnce) {
  {
    OwnedRecords<Tracked> records;
    std::vector<Tracked*> made;
    for (int i = 0; i < 10; ++i) made.push_back(records.Make());
    EXPECT_EQ(std::set<Tracked*>(made.begin(), made.end()).size(), made.size());
    made[0]->payload.push_back(4);
    records.Free({made[3], made[7]});
    EXPECT_EQ(Tracked::alive, 8);
    // A new record is made fresh; the others stay where they were, untouched.
    Tracked* again = records.Make();
    EXPECT_EQ(again->payload, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(made[0]->payload.size(), 4u);
    EXPECT_EQ(made[9]->payload, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(records.live(), 9u);
    records.Free({});
    EXPECT_EQ(records.live(), 9u);
  }
  EXPECT_EQ(Tracked::alive, 0);  // the end of the records destroys exactly the live ones
}

}  // namespace
