// The player's inventory: pickup steps and caps, spending, and the store mirrored at once.
#include "game/player/PlayerInventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/PreferenceStore.h"
#include "tests/game/player/PlayerRig.h"

namespace ek::test {
namespace {

// Records the inventory's announcements, the shots and the health changes as text in one shared
// log, so a test can check their order across events as well as their values. SetUp subscribes
// before the world begins, which lets the log catch the announcements made at the start. A test
// that needs starting counts writes them to the store first; Start then runs the first frame and
// empties the log, leaving only what the test itself causes.
class Inventory : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerInventory& inv = *rig.inventory;
    inv.ChangeRedElixir.Subscribe([this](int n) { log.push_back("Red " + std::to_string(n)); });
    inv.ChangeGreenElixir.Subscribe([this](int n) { log.push_back("Green " + std::to_string(n)); });
    inv.ChangeArrowValue.Subscribe([this](int n) { log.push_back("Arrows " + std::to_string(n)); });
    inv.UseElexirEvent.Subscribe([this] { log.push_back("Elixir used"); });
    rig.attack->ShootEvent.Subscribe([this] { log.push_back("Shot"); });
    rig.player->OnChangeHealth.Subscribe(
        [this](int cur, int max) { log.push_back("Health " + std::to_string(cur) + "/" + std::to_string(max)); });
  }
  void Start() {
    w.Begin();
    w.Frame();
    log.clear();
  }
  int Stored(const char* key) { return w.prefs().GetInt(key); }

  TestWorld w{GameLayers()};
  PlayerRig rig{w};
  std::vector<std::string> log;
};

TEST_F(Inventory, StartsFromTheStoreAndAnnouncesRedGreenArrowsInOrder) {
  w.prefs().SetInt(PlayerInventory::RedElixir, 2);
  w.prefs().SetInt(PlayerInventory::GreenElixir, 1);
  w.prefs().SetInt(PlayerInventory::CountArrow, 7);
  // Start is not used, since it would clear the very entries this test reads.
  w.Begin();
  w.Frame();
  const std::vector<std::string> inventoryLog(log.begin() + 1, log.end());  // after the health
  EXPECT_EQ(inventoryLog, (std::vector<std::string>{"Red 2", "Green 1", "Arrows 7"}));
}

// A pickup adds its step, never leaves more than the cap (a count above it from purchases
// comes down to the cap), announces the new count and stores it even when unchanged.
TEST(InventoryPickup, AddsItsStepUpToTheCap) {
  // The arrow step is 3 with a cap of 20: 17 gives 20, 19 would give 22 and is cut to 20, and 25
  // drops to 20. Elixirs step by 1, with caps of 5 for red and 3 for green.
  struct Case { const char* key; int before, after; };
  const Case cases[] = {
      {PlayerInventory::CountArrow, 0, 3},  {PlayerInventory::CountArrow, 17, 20},
      {PlayerInventory::CountArrow, 19, 20}, {PlayerInventory::CountArrow, 20, 20},
      {PlayerInventory::CountArrow, 25, 20}, {PlayerInventory::RedElixir, 4, 5},
      {PlayerInventory::RedElixir, 5, 5},    {PlayerInventory::GreenElixir, 2, 3},
      {PlayerInventory::GreenElixir, 3, 3},  {PlayerInventory::GreenElixir, 7, 3},
  };
  for (const Case& c : cases) {
    TestWorld w{GameLayers()};
    PlayerRig rig{w};
    w.prefs().SetInt(c.key, c.before);
    w.Begin();
    w.Frame();
    std::vector<int> announced;
    // One recorder listens to three events, subscribed after the first frame so the starting
    // announcements are left out. The match with a single value below also fails if a second count
    // is announced.
    auto note = [&](int n) { announced.push_back(n); };
    rig.inventory->ChangeArrowValue.Subscribe(note);
    rig.inventory->ChangeRedElixir.Subscribe(note);
    rig.inventory->ChangeGreenElixir.Subscribe(note);
    // A std::string makes the comparisons below go by text; two const char pointers would be
    // compared by address.
    const std::string key = c.key;
    if (key == PlayerInventory::CountArrow) rig.inventory->TakeArrow();
    if (key == PlayerInventory::RedElixir) rig.inventory->TakeRedElexir();
    if (key == PlayerInventory::GreenElixir) rig.inventory->TakeGreenElexir();
    EXPECT_EQ(announced, std::vector<int>{c.after}) << key << " from " << c.before;
    EXPECT_EQ(w.prefs().GetInt(c.key), c.after) << key << " from " << c.before;
  }
}

TEST_F(Inventory, LastArrowIsCountedDownBeforeItIsFired) {
  w.prefs().SetInt(PlayerInventory::CountArrow, 1);
  Start();
  rig.inventory->UseArrow();
  EXPECT_EQ(log, (std::vector<std::string>{"Arrows 0", "Shot"}));
  EXPECT_EQ(Stored(PlayerInventory::CountArrow), 0);
  log.clear();
  rig.inventory->UseArrow();
  EXPECT_TRUE(log.empty()) << "no arrow, no shot, no sound";
}

// Healing at 100 of 100 changes nothing, yet health is still announced; then the count goes from 2
// to 1 and the use is reported last.
TEST_F(Inventory, RedElixirAtFullHealthIsStillSpent) {
  w.prefs().SetInt(PlayerInventory::RedElixir, 2);
  Start();
  rig.inventory->UseRedElixir();
  EXPECT_EQ(log, (std::vector<std::string>{"Health 100/100", "Red 1", "Elixir used"}));
  EXPECT_EQ(Stored(PlayerInventory::RedElixir), 1);
  EXPECT_EQ(rig.inventory->redElexir(), 1);
}

TEST_F(Inventory, RedElixirHealsAWoundedPlayer) {
  w.prefs().SetInt(PlayerInventory::RedElixir, 1);
  Start();
  rig.player->TakeDamage(40);
  // 100 - 40 leaves 60, and the elixir adds 25 to reach 85.
  rig.inventory->UseRedElixir();
  EXPECT_EQ(rig.player->currentHealth(), 85);
}

TEST_F(Inventory, GreenElixirMakesThePlayerInvulnerable) {
  w.prefs().SetInt(PlayerInventory::GreenElixir, 1);
  Start();
  rig.inventory->UseGreeenElixir();
  EXPECT_EQ(log, (std::vector<std::string>{"Green 0", "Elixir used"}));
  EXPECT_EQ(Stored(PlayerInventory::GreenElixir), 0);
  EXPECT_FALSE(rig.player->IsDamage);
}

// Spending and picking up start from what the store holds, which the shop writes while the
// level runs: 3 arrows, 2 bought, one shot leaves 4, never the 2 the knight read at the start.
TEST(InventorySpending, EveryChangeStartsFromTheStoreNotFromTheCountReadAtTheStart) {
  // Each case starts with 2 and has 5 in the store when the method runs. Using one gives 5 - 1 =
  // 4, taking arrows gives 5 + 3 = 8, and taking a red elixir stays at the cap of 5. From the old
  // count of 2 the results would be 1, 5 and 3.
  struct Case { const char* key; void (PlayerInventory::*use)(); int storedAfter; };
  const Case cases[] = {
      {PlayerInventory::RedElixir, &PlayerInventory::UseRedElixir, 4},
      {PlayerInventory::GreenElixir, &PlayerInventory::UseGreeenElixir, 4},
      {PlayerInventory::CountArrow, &PlayerInventory::UseArrow, 4},
      {PlayerInventory::CountArrow, &PlayerInventory::TakeArrow, 8},
      {PlayerInventory::RedElixir, &PlayerInventory::TakeRedElexir, 5},
  };
  for (const Case& c : cases) {
    TestWorld w{GameLayers()};
    PlayerRig rig{w};
    w.prefs().SetInt(c.key, 2);
    w.Begin();
    w.Frame();
    w.prefs().SetInt(c.key, 5);  // changed behind the inventory's back
    (rig.inventory->*c.use)();
    EXPECT_EQ(w.prefs().GetInt(c.key), c.storedAfter) << c.key;
  }
}

TEST_F(Inventory, ElixirsAtZeroDoNothing) {
  Start();
  rig.inventory->UseRedElixir();
  rig.inventory->UseGreeenElixir();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(rig.player->IsDamage);
  // A missing key shows that neither the start nor the refused use wrote a 0 to the store.
  EXPECT_FALSE(w.prefs().HasKey(PlayerInventory::RedElixir));
}

TEST_F(Inventory, RefreshReadsWhatTheShopChanged) {
  Start();
  w.prefs().SetInt(PlayerInventory::CountArrow, 12);
  rig.inventory->RefreshInventory();
  EXPECT_EQ(rig.inventory->arrow(), 12);
  // Refresh announces the three counts, changed or not, in the same order as at the start.
  EXPECT_EQ(log, (std::vector<std::string>{"Red 0", "Green 0", "Arrows 12"}));
}

// What was picked up is in the store at once: a death right after keeps it for the next level.
TEST_F(Inventory, PickupsSurviveTheDeathThatFollows) {
  w.prefs().SetInt(PlayerInventory::CountArrow, 1);
  Start();
  rig.inventory->TakeArrow();
  // 100 damage equals the full starting health, so this kills. The store holds 1 + 3 = 4 from the
  // pickup just before.
  rig.player->TakeDamage(100);
  EXPECT_EQ(Stored(PlayerInventory::CountArrow), 4);
}

}  // namespace
}  // namespace ek::test
