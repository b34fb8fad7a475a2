// The flying enemy: its three states from two distances measured in x and y, the boundary
// cases at exactly _distToMove and _distToAttack, flight in all three coordinates, the
// attack cadence, and the stops by IsOver and by death.
#include "game/enemies/EnemyFly.h"

#include <gtest/gtest.h>

#include "tests/game/enemies/WalkerKit.h"

using namespace ek;
using namespace ek::test;

namespace {

constexpr float kDistToMove = 5;
constexpr float kDistToAttack = 2;
constexpr float kSpeed = 3;

// A bat at home, a player far away.
struct BatScene {
  // The player begins 100 units away, beyond both distances, and home lies exactly where the bat
  // starts, so nothing draws the bat away until a test moves the player.
  BatScene() {
    player = &w.Object("Player", nullptr, {100, 0, 0});
    player->AddComponent<Player>();
    home = &w.Object("Home", nullptr, {0, 3, 0});
    fly = &rig.object->AddComponent<EnemyFly>();
    SetField(*fly, "_enemy", Ref(*rig.enemy));
    SetField(*fly, "_startPosition", Ref(*home));
    SetField(*fly, "_distToMove", kDistToMove);
    SetField(*fly, "_distToAttack", kDistToAttack);
    SetField(*fly, "_speed", kSpeed);
    // The cadence test expects swings 1 s apart, half of this value.
    SetField(*fly, "_attackDelay", 2.0f);
  }
  // The result "none" means that all three flags are off, as before the first state is chosen.
  std::string StateName() const {
    if (fly->IsIdle) return "idle";
    if (fly->IsMove) return "move";
    if (fly->IsAttack) return "attack";
    return "none";
  }
  // Keeps the player at `offset` from the bat every frame, so the distance stays exact.
  void Shadow(Vec3 offset, int frames) {
    for (int k = 0; k < frames; ++k) {
      player->transform().SetPosition(rig.position() + offset);
      w.Frame();
    }
  }

  TestWorld w{FightLayers()};
  GameObject* player = nullptr;
  GameObject* home = nullptr;
  // Built from w, so it must be declared after it: members are initialized in the order of their
  // declaration.
  EnemyRig rig{w, "Bat", {0, 3, 0}};
  EnemyFly* fly = nullptr;
};

class Flyer : public ::testing::Test, public BatScene {};

TEST_F(Flyer, TheStateFollowsTheDistanceWithTheBoundariesWhereTheyBelong) {
  struct Case { float distance; const char* state; };
  // The attack distance belongs to the attack: 2.0 attacks and 2.01 still chases. The value 5
  // itself is left out here because its result depends on the state before it.
  for (Case c : {Case{5.01f, "idle"}, Case{4.99f, "move"}, Case{2.01f, "move"}, Case{2.0f, "attack"}, Case{0, "attack"}}) {
    BatScene f;
    f.w.Begin();
    f.Shadow({c.distance, 0, 0}, 1);
    EXPECT_EQ(f.StateName(), c.state) << "at " << c.distance;
  }
}

// At exactly 5 the distance is neither inside nor outside the chase range, so the flags stay as
// they were: first none, then move after 4, then idle after 6.
TEST_F(Flyer, ExactlyAtTheChaseDistanceTheLastStateGoesOn) {
  w.Begin();
  Shadow({kDistToMove, 0, 0}, 1);
  EXPECT_EQ(StateName(), "none") << "in the very first frame no state runs";
  EXPECT_EQ(rig.position(), Vec3(0, 3, 0));
  Shadow({4, 0, 0}, 1);
  ASSERT_EQ(StateName(), "move");
  // The player is moved along with the bat each frame; otherwise the first chase step of 0.05
  // would already bring the distance under 5.
  Shadow({kDistToMove, 0, 0}, 3);
  EXPECT_EQ(StateName(), "move");
  Shadow({6, 0, 0}, 1);
  Shadow({kDistToMove, 0, 0}, 3);
  EXPECT_EQ(StateName(), "idle");
}

TEST_F(Flyer, ChasesInThreeCoordinatesButMeasuresInTwo) {
  w.Begin();
  // Measured in three coordinates this would be 5, the root of 9 + 16, which is the boundary where
  // no state begins. Only the x-y distance of 3 gives a chase.
  player->transform().SetPosition({0, 0, 4});  // 3 below, 4 behind: 3 away in x-y
  w.Frame();
  EXPECT_EQ(StateName(), "move");
  const Vec3 p = rig.position();
  EXPECT_LT(p.y, 3.0f);
  EXPECT_GT(p.z, 0.0f) << "the chase moves in depth too";
  // The step of 3 / 60 = 0.05 is measured along the slanted path, so the depth does not add extra
  // speed.
  EXPECT_NEAR(Distance(p, Vec3(0, 3, 0)), kSpeed * TestWorld::kFrame, 1e-4);
  EXPECT_TRUE(rig.Walks());
}

TEST_F(Flyer, AttacksFromWhereItIsAtOnceThenEverySecond) {
  w.Begin();
  player->transform().SetPosition({-1, 3, 0});
  SwingLog swings(w, *fly);
  swings.Run(3.5, *rig.animator);
  // Swings at about 0, 1, 2 and 3 s fit into 3.5 s.
  ASSERT_EQ(swings.times.size(), 4u);
  EXPECT_LE(swings.times[0], TestWorld::kFrame + 1e-6);
  for (std::size_t k = 1; k < swings.times.size(); ++k) EXPECT_GT(swings.times[k] - swings.times[k - 1], 1.0 - 1e-6);
  EXPECT_EQ(rig.animator->state(), "Attack");
  EXPECT_EQ(rig.position(), Vec3(0, 3, 0));
  EXPECT_TRUE(rig.FacesLeft());
}

// Any distance under 5 is also within 6, and the attack wins where both ranges apply, so the chase
// is never reached.
TEST_F(Flyer, NeverChasesWhenTheAttackDistanceIsTheLarger) {
  SetField(*fly, "_distToAttack", 6.0f);
  w.Begin();
  player->transform().SetPosition({5, 3, 0});
  w.Frames(10);
  EXPECT_EQ(StateName(), "attack");
  EXPECT_EQ(rig.position(), Vec3(0, 3, 0));
}

TEST_F(Flyer, FliesHomeExactlyAndKeepsTheFacingOfTheLandingStep) {
  w.Begin();
  player->transform().SetPosition({-3, 3, 0});
  // 0.3 s at speed 3 covers about 0.9 units and leaves 2.1 to the player, still just outside the
  // attack distance.
  w.RunSeconds(0.3);  // chased to the left
  player->transform().SetPosition({100, 3, 0});
  // About 0.3 of the 0.9 units are flown back by now, so the bat is still on its way.
  w.RunSeconds(0.1);
  EXPECT_EQ(StateName(), "idle");
  EXPECT_TRUE(rig.Walks());
  EXPECT_FALSE(rig.FacesLeft()) << "home lies to its right";
  w.RunSeconds(1);
  EXPECT_EQ(rig.position(), Vec3(0, 3, 0));
  EXPECT_FALSE(rig.Walks());
  EXPECT_TRUE(rig.FacesLeft()) << "the landing step ends level with home: not smaller, so turned left";
  w.RunSeconds(0.5);
  EXPECT_TRUE(rig.FacesLeft()) << "and that facing stays while it waits";
}

TEST_F(Flyer, IsOverFreezesItAndTheSameStateResumes) {
  w.Begin();
  player->transform().SetPosition({4, 3, 0});
  w.Frame();
  rig.controller->IsOver = true;
  const Vec3 at = rig.position();
  // The player changes sides during the stop, so a turn made while frozen would show.
  player->transform().SetPosition({-4, 3, 0});
  w.RunSeconds(0.5);
  EXPECT_EQ(rig.position(), at);
  EXPECT_FALSE(rig.Walks());
  EXPECT_FALSE(rig.FacesLeft());
  // The flag survives the stop although nothing moves, and the chase goes on from it.
  EXPECT_EQ(StateName(), "move");
  rig.controller->IsOver = false;
  w.Frame();
  EXPECT_TRUE(rig.FacesLeft());
  EXPECT_LT(rig.position().x, at.x);
}

TEST_F(Flyer, DeathDisablesIt) {
  w.Begin();
  player->transform().SetPosition({4, 3, 0});
  w.Frame();
  rig.enemy->TakeDamage(10);
  // The position is taken before another frame runs, so even one more step after the death would
  // fail the test.
  const Vec3 at = rig.position();
  w.RunSeconds(0.5);
  EXPECT_FALSE(fly->enabled());
  EXPECT_EQ(rig.position(), at);
}

}  // namespace
