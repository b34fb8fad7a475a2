// Player health: the order of events around a hit and a death, invulnerability, healing and
// the death advert counter.
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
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

// A red elixir or any other heal after the death would let the next hit run the death
// sequence and count the death again.
TEST_F(PlayerHealth, NothingHealsADeadPlayer) {
  Start();
  rig.player->TakeDamage(100);
  log.clear();
  rig.player->TakeHealth();
  EXPECT_EQ(rig.player->currentHealth(), 0);
  EXPECT_TRUE(rig.player->IsDead());
  rig.player->TakeDamage(10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(w.prefs().GetInt(Player::DieCount), 1);
}

TEST_F(PlayerHealth, ExtremeAmountsSaturateInsteadOfOverflowing) {
  struct Case { int maxHealth; int damage; int after; };
  const int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  for (Case c : {Case{100, kMin, kMax}, Case{100, kMax, 0}, Case{kMax, -1, kMax}}) {
    TestWorld world{GameLayers()};
    PlayerRig r{world};
    SetLevelField(*r.player, "_maxHealth", c.maxHealth);
    world.Begin();
    world.Frame();
    r.player->TakeDamage(c.damage);
    EXPECT_EQ(r.player->currentHealth(), c.after) << "max " << c.maxHealth << ", damage " << c.damage;
  }
  // Healing next to the top of int stays at the maximum.
  TestWorld world{GameLayers()};
  PlayerRig r{world};
  SetLevelField(*r.player, "_maxHealth", kMax);
  world.Begin();
  world.Frame();
  r.player->TakeDamage(10);
  r.player->TakeHealth();
  EXPECT_EQ(r.player->currentHealth(), kMax);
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

// The jump, attack and bow buttons stay on screen over a dead knight; pressing them must
// neither jump nor play "Attack" over "Die".
TEST(PlayerDeath, TheButtonsOfADeadKnightDoNothing) {
  TestWorld w{GameLayers()};
  PlayerRig rig{w, {0, 0.8f, 0}};
  AddGround(w);
  int jumps = 0, attacks = 0, shots = 0;
  rig.mover->JumpEvent.Subscribe([&] { ++jumps; });
  rig.attack->AttackEvent.Subscribe([&] { ++attacks; });
  rig.attack->ShootEvent.Subscribe([&] { ++shots; });
  w.Begin();
  w.RunSeconds(0.3);
  ASSERT_TRUE(rig.mover->IsGrounds);
  rig.player->TakeDamage(100);
  ASSERT_EQ(rig.animator->state(), Player::DiePlayer);
  rig.mover->Jumping();
  rig.attack->SwordAttack();
  rig.attack->BowAttack();
  w.RunSeconds(0.2);
  EXPECT_EQ(jumps + attacks + shots, 0);
  EXPECT_EQ(rig.animator->state(), Player::DiePlayer);
  EXPECT_NEAR(rig.body->velocity().y, 0, 0.5);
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

// Falling out of a level: below the lower bound of the level's camera the knight dies, even
// while invulnerable; a level whose camera has no vertical bound has no pit to fall into.
TEST(PlayerFall, BelowTheLevelsLowerBoundTheKnightDies) {
  struct Case {
    const char* what;
    Vec2 min, max;
    float y;
    bool invulnerable;
    bool dies;
  };
  const Case cases[] = {
      {"just under the view's edge, still in reach", {0, -2}, {50, 10}, -3.f, false, false},
      {"out of sight below the bound", {0, -2}, {50, 10}, -5.f, false, true},
      {"out of sight, invulnerable", {0, -2}, {50, 10}, -5.f, true, true},
      {"a camera without a vertical bound", {0, 0}, {50, 0}, -100.f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w{GameLayers()};
    Camera& camera = w.Object("Camera", nullptr, {0, 0, -10}).AddComponent<Camera>();
    camera.min = c.min;
    camera.max = c.max;
    PlayerRig rig{w, {5, 3, 0}};
    w.Begin();
    w.Frame();
    if (c.invulnerable) rig.player->StopTakeDamage();
    rig.object->transform().SetPosition({5, c.y, 0});
    int deaths = 0;
    rig.player->DieEvent.Subscribe([&deaths] { ++deaths; });
    w.Frame();
    w.Frame();
    EXPECT_EQ(rig.player->IsDead(), c.dies);
    EXPECT_EQ(rig.player->currentHealth(), c.dies ? 0 : 100);
    EXPECT_EQ(deaths, c.dies ? 1 : 0);
  }
}

}  // namespace
}  // namespace ek::test
