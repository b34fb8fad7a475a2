// Player health: the order of events around a hit and a death, invulnerability, healing and
// the death advert counter.
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/PreferenceStore.h"
#include "tests/game/player/PlayerRig.h"

namespace ek::test {
namespace {

class PlayerHealth : public ::testing::Test {
 protected:
  void SetUp() override {
    Player& p = *rig.player;
    p.HitEvent.Subscribe([this] { log.push_back("Hit"); });
    p.DieEvent.Subscribe([this] { log.push_back("Die"); });
    p.OnChangeHealth.Subscribe([this](int cur, int max) {
      log.push_back("Health " + std::to_string(cur) + "/" + std::to_string(max));
    });
  }
  void Start() {
    w.Begin();
    w.Frame();
    log.clear();
  }
  // Brings health from 100 to `health` without going through a death.
  void SetHealth(int health) {
    rig.player->TakeDamage(100 - health);
    log.clear();
  }

  TestWorld w{GameLayers()};
  PlayerRig rig{w};
  std::vector<std::string> log;
};

TEST_F(PlayerHealth, StartsFullAndReportsItBeforeTheFirstFrame) {
  w.Begin();
  w.Frame();
  EXPECT_EQ(rig.player->currentHealth(), 100);
  EXPECT_EQ(log, (std::vector<std::string>{"Health 100/100"}));
}

TEST_F(PlayerHealth, HitLowersHealthThenRaisesHitBeforeTheNewHealth) {
  Start();
  rig.player->TakeDamage(30);
  EXPECT_EQ(rig.player->currentHealth(), 70);
  EXPECT_EQ(log, (std::vector<std::string>{"Hit", "Health 70/100"}));
}

TEST_F(PlayerHealth, KillingHitRunsTheWholeDeathBeforeDieEventAndReportsZeroLast) {
  Start();
  SetHealth(10);
  // What the death sequence has done by the time DieEvent is raised.
  rig.player->DieEvent.Subscribe([this] {
    EXPECT_EQ(rig.animator->state(), "Die");
    EXPECT_FALSE(rig.mover->IsCanMove);
    EXPECT_FALSE(rig.mover->enabled());
    EXPECT_FALSE(rig.attack->enabled());
    EXPECT_FALSE(rig.player->enabled());
    EXPECT_EQ(w.prefs().GetInt(Player::DieCount), 1);
    EXPECT_EQ(rig.player->currentHealth(), 0);
  });
  rig.player->TakeDamage(10);
  EXPECT_EQ(log, (std::vector<std::string>{"Hit", "Die", "Health 0/100"}));
}

TEST_F(PlayerHealth, OverkillShowsZeroNeverANegativeHealth) {
  Start();
  SetHealth(10);
  rig.player->TakeDamage(50);
  EXPECT_EQ(rig.player->currentHealth(), 0);
  EXPECT_EQ(log.back(), "Health 0/100");
}

TEST_F(PlayerHealth, HitsAfterDeathChangeNothingAndDoNotRepeatTheDeath) {
  Start();
  rig.player->TakeDamage(100);
  log.clear();
  rig.player->TakeDamage(5);
  rig.player->TakeDamage(-50);  // even a "negative" hit cannot bring the dead back
  w.Frames(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(rig.player->currentHealth(), 0);
  EXPECT_EQ(w.prefs().GetInt(Player::DieCount), 1);
}

TEST_F(PlayerHealth, DamageIsUsedAsItComes) {
  Start();
  rig.player->TakeDamage(0);
  EXPECT_EQ(log, (std::vector<std::string>{"Hit", "Health 100/100"}));
  rig.player->TakeDamage(-20);
  EXPECT_EQ(rig.player->currentHealth(), 120);
}

TEST_F(PlayerHealth, HealRaisesBy25CappedAtTheMaximumAndAlwaysReports) {
  struct Case { int before, after; };
  for (Case c : {Case{60, 85}, Case{90, 100}, Case{100, 100}, Case{120, 100}}) {  // 120: after a negative hit
    TestWorld world{GameLayers()};
    PlayerRig r{world};
    world.Begin();
    world.Frame();
    r.player->TakeDamage(100 - c.before);
    std::vector<std::string> reports;
    r.player->OnChangeHealth.Subscribe(
        [&](int cur, int max) { reports.push_back(std::to_string(cur) + "/" + std::to_string(max)); });
    r.player->TakeHealth();
    EXPECT_EQ(r.player->currentHealth(), c.after) << "healing at " << c.before;
    EXPECT_EQ(reports, (std::vector<std::string>{std::to_string(c.after) + "/100"})) << "healing at " << c.before;
  }
}

TEST_F(PlayerHealth, InvulnerabilityBlocksHitsWithoutAnyHitEvent) {
  Start();
  rig.player->StopTakeDamage();
  rig.player->TakeDamage(30);
  EXPECT_EQ(rig.player->currentHealth(), 100);
  EXPECT_TRUE(log.empty());
  rig.player->TakeHealth();  // heals still work
  EXPECT_EQ(log, (std::vector<std::string>{"Health 100/100"}));
}

// Two green elixirs, 6 s apart: the first routine ends the period at 10 s; the second one's
// end at 16 s changes nothing.
TEST_F(PlayerHealth, OverlappingInvulnerabilityEndsWithTheFirstRoutine) {
  w.prefs().SetInt(PlayerInventory::GreenElixir, 2);
  Start();
  rig.inventory->UseGreeenElixir();
  w.RunSeconds(6);
  rig.inventory->UseGreeenElixir();
  w.RunSeconds(3.9);  // 9.9 s after the first
  EXPECT_FALSE(rig.player->IsDamage);
  w.RunSeconds(0.2);  // 10.1 s
  EXPECT_TRUE(rig.player->IsDamage);
  rig.player->TakeDamage(30);
  EXPECT_EQ(rig.player->currentHealth(), 70);
  w.RunSeconds(6);  // past the second routine's end
  EXPECT_TRUE(rig.player->IsDamage);
}

// Each level starts one player; the counter in the store runs 1, 2, then the advert death
// resets it to 0, then 1 again.
TEST(PlayerDeathAdvert, EveryThirdDeathResetsTheSavedCounter) {
  TestWorld w{GameLayers()};
  w.Begin();
  std::vector<int> stored;
  for (int death = 0; death < 4; ++death) {
    PlayerRig rig{w, {10.0f * static_cast<float>(death), 5, 0}};
    w.Frame();
    rig.player->TakeDamage(1000);
    stored.push_back(w.prefs().GetInt(Player::DieCount));
    rig.object->SetActive(false);
  }
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 0, 1}));
}

TEST(PlayerDeath, WorksWithoutMoverOrAttack) {
  TestWorld w{GameLayers()};
  GameObject& lone = w.Object("Player");
  Player& player = lone.AddComponent<Player>();
  w.Begin();
  w.Frame();
  int deaths = 0;
  player.DieEvent.Subscribe([&] { ++deaths; });
  player.TakeDamage(100);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(player.enabled());
}

TEST(PlayerRegistry, ExposesFieldsAndOperationsByName) {
  TestWorld w{GameLayers()};
  PlayerRig rig{w};
  SetLevelField(*rig.player, "_maxHealth", 40);
  w.Begin();
  w.Frame();
  EXPECT_EQ(Registry::GetField(*rig.player, "_currentHealth")->ToString(), "40");
  ASSERT_TRUE(Registry::Call(*rig.player, "TakeDamage", 15));
  EXPECT_EQ(rig.player->currentHealth(), 25);
  ASSERT_TRUE(Registry::Call(*rig.player, "StopTakeDamage"));
  EXPECT_EQ(Registry::GetField(*rig.player, "IsDamage")->ToString(), "false");
}

}  // namespace
}  // namespace ek::test
