// Player attacks: the sword cadence (strictly later than the next time), the attack gate,
// and the bow, which has neither.
#include "game/player/PlayerAttack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/player/PlayerRig.h"

namespace ek::test {
namespace {

class SwordCadence : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.attack->AttackEvent.Subscribe([this] { ++attacks; });
    rig.attack->ShootEvent.Subscribe([this] { ++shots; });
    w.Begin();
    w.Frame();
  }
  TestWorld w{GameLayers()};
  PlayerRig rig{w};
  int attacks = 0;
  int shots = 0;
};

TEST_F(SwordCadence, FirstAttackStartsAtOncePlayingTheAttackState) {
  rig.attack->SwordAttack();
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(rig.animator->state(), PlayerAttack::AttackState);
}

// Two attacks a second: 0.3 s after an attack is too soon, 0.6 s is not.
TEST_F(SwordCadence, NextAttackWaitsOneOverTheAttackRate) {
  rig.attack->SwordAttack();
  w.RunSeconds(0.3);
  rig.attack->SwordAttack();
  EXPECT_EQ(attacks, 1);
  w.RunSeconds(0.3);
  rig.attack->SwordAttack();
  EXPECT_EQ(attacks, 2);
}

TEST_F(SwordCadence, AnAttackExactlyAtTheNextTimeIsRefused) {
  w.engine.time.time = 1.0;
  rig.attack->SwordAttack();
  ASSERT_EQ(attacks, 1);
  w.engine.time.time = 1.5;
  rig.attack->SwordAttack();
  EXPECT_EQ(attacks, 1);
  w.engine.time.time = 1.5001;
  rig.attack->SwordAttack();
  EXPECT_EQ(attacks, 2);
}

// Game times whose next time (start + 0.5) a float keeps below, at and above its exact value:
// exactly at the next time is refused in every case, the first clock value past it is not.
TEST(SwordCadenceRounding, ExactlyAtTheNextTimeIsRefusedHoweverItRounds) {
  for (double start : {0.2, 0.45, 13.0 / 60, 1.0, 0.7, 2.2}) {
    TestWorld w{GameLayers()};
    PlayerRig rig{w};
    int attacks = 0;
    rig.attack->AttackEvent.Subscribe([&] { ++attacks; });
    w.Begin();
    w.Frame();
    w.engine.time.time = start;
    rig.attack->SwordAttack();
    ASSERT_EQ(attacks, 1) << "start " << start;
    w.engine.time.time = start + 0.5;
    rig.attack->SwordAttack();
    EXPECT_EQ(attacks, 1) << "at the next time after " << start;
    w.engine.time.time = std::nextafter(static_cast<float>(start + 0.5), 100.0f);
    rig.attack->SwordAttack();
    EXPECT_EQ(attacks, 2) << "just past the next time after " << start;
  }
}

TEST_F(SwordCadence, CantAttackStopsTheSwordButNotTheBow) {
  rig.attack->CantAttack();
  rig.attack->SwordAttack();
  EXPECT_EQ(attacks, 0);
  EXPECT_NE(rig.animator->state(), PlayerAttack::AttackState);
  rig.attack->BowAttack();
  rig.attack->BowAttack();
  EXPECT_EQ(shots, 2) << "the bow has no rate limit and ignores the gate";
  rig.attack->CanAttack();
  rig.attack->SwordAttack();
  EXPECT_EQ(attacks, 1);
}

TEST_F(SwordCadence, TheAttackRateComesFromLevelData) {
  SetLevelField(*rig.attack, "_attackTime", 4.0f);
  rig.attack->SwordAttack();
  w.RunSeconds(0.3);
  rig.attack->SwordAttack();
  EXPECT_EQ(attacks, 2);
}

}  // namespace
}  // namespace ek::test
