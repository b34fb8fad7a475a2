/*
 * Checks how StartParamets fills the preference store when it starts, by comparing the store's
 * whole contents with an expected list. The "NewGame" key is the guard: without it every default
 * is written, over older values too, and with it nothing is touched. Each test prepares the store
 * first, then lets the component start and run a frame, and only then reads the keys back.
 */
#include <gtest/gtest.h>

#include "game/core/StartParamets.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using ek::test::TestWorld;

namespace {

using Entries = std::vector<std::pair<std::string, int32_t>>;

// Every seeded key with its default, plus the guard.
Entries FreshStore() {
  // Keys are compared letter by letter, so the mixed spellings "RedElixir" and "BlueElexir" must
  // both stay as they are.
  Entries e{{"PlayerHealth", 100},     {"Coins", 0},           {"CountArrow", 0},       {"MaxArrow", 5},
            {"SwordDamage", 1},        {"SwordPriceUpgrade", 100}, {"SpearDamage", 5},  {"SpearPriceUpgrade", 450},
            {"ArrowDamage", 3},        {"PriceSpear", 400},    {"PriceBow", 200},       {"BowPriceUpgrade", 200},
            {"SoundValue", 1},         {"Arrow", 0},           {"PriceArrow", 10},      {"RedElixir", 0},
            {"PriceRedElixir", 40},    {"GreenElixir", 0},     {"PriceGreenElixir", 50}, {"BlueElexir", 0},
            {"PriceBlueElexir", 30},   {"YellowElexir", 0},    {"PriceYellowElexir", 40}, {"RestartCount", 0},
            {"NewGame", 1}};
  std::sort(e.begin(), e.end());  // the store lists its keys sorted
  return e;
}

// One start of the component on the world's store.
Entries StartOn(TestWorld& w) {
  // The component has to be in the scene before the world begins, and a frame passes before the
  // store is read.
  w.Object("StartParamets").AddComponent<StartParamets>();
  w.Begin();
  w.Frame();
  return w.prefs().All();
}

TEST(StartParametsSeeding, AFreshStoreGetsExactlyTheDefaultsAndTheGuard) {
  TestWorld w;
  EXPECT_EQ(StartOn(w), FreshStore());
}

TEST(StartParametsSeeding, SeedingOverwritesSeededKeysAndLeavesTheOthers) {
  TestWorld w;
  w.prefs().SetInt("Coins", 999);
  w.prefs().SetInt("Level", 3);
  w.prefs().SetInt("Star Count Level 2", 3);
  Entries expected = FreshStore();
  expected.push_back({"Level", 3});
  expected.push_back({"Star Count Level 2", 3});
  // The lists are compared position by position, so the two keys added at the end must move to
  // their sorted places. Coins is expected as 0, not the 999 set above.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(StartOn(w), expected);
}

TEST(StartParametsSeeding, AStoreWithTheGuardIsLeftAlone) {
  TestWorld w;
  w.prefs().SetInt("NewGame", 1);
  w.prefs().SetInt("Coins", 250);
  w.prefs().SetInt("SwordDamage", 4);
  EXPECT_EQ(StartOn(w), (Entries{{"Coins", 250}, {"NewGame", 1}, {"SwordDamage", 4}}));
  EXPECT_FALSE(w.prefs().HasKey("PriceBow"));  // a seeded key missing stays missing
  // A missing key reads as 0, not as its seeding default of 200.
  EXPECT_EQ(w.prefs().GetInt("PriceBow"), 0);
}

TEST(StartParametsSeeding, TheKeysKeepTheirOwnSpellings) {
  // The constant and the key it holds are spelled differently; the key is what the store sees.
  EXPECT_STREQ(StartParamets::PriceGrrenElixir, "PriceGreenElixir");
  EXPECT_STREQ(StartParamets::Health, "PlayerHealth");
  EXPECT_STREQ(StartParamets::BlueElexir, "BlueElexir");
  EXPECT_STREQ(StartParamets::GreenElixir, "GreenElixir");
}

TEST(StartParametsSeeding, SeedsAgainAfterEveryKeyWasDeleted) {
  TestWorld w;
  StartOn(w);
  w.prefs().SetInt("Coins", 70);
  w.prefs().SetInt("Level", 2);
  // This removes the guard along with the rest, which is what lets the next start seed again.
  // Level goes too, so the plain defaults are expected.
  w.prefs().DeleteAll();
  w.scene->CreateObject("Again").AddComponent<StartParamets>();
  // The world has already begun, so the new object is brought to life by hand.
  w.scene->GoLive(*w.scene->FindByPath("Again"));
  w.Frame();
  EXPECT_EQ(w.prefs().All(), FreshStore());
}

}  // namespace
