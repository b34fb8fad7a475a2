// Walking enemies: the fighter's reach of 0.2 against the patroller's exact arrival, the
// attack cadence strictly after the next time and the alternation of the two attacks, the
// stop by IsOver, and the death that ends both.
#include "game/enemies/EnemyMover.h"

#include <gtest/gtest.h>

#include "game/enemies/EnemyPatrol.h"
#include "tests/game/enemies/WalkerKit.h"

using namespace ek;
using namespace ek::test;

namespace {

constexpr float kMoverSpeed = 3;

class Fighter : public ::testing::Test {
 protected:
  // The goblin starts midway between two points at x = 4 and x = -4 and heads for the first. The
  // player is 100 units away, so the goblin patrols until a test brings the player closer.
  Fighter() {
    player = &w.Object("Player", nullptr, {100, 0, 0});
    player->AddComponent<Player>();
    a = &w.Object("PointA", nullptr, {4, 0, 0});
    b = &w.Object("PointB", nullptr, {-4, 0, 0});
    mover = &rig.object->AddComponent<EnemyMover>();
    SetField(*mover, "_enemy", Ref(*rig.enemy));
    SetField(*mover, "_movePoint", Refs({a, b}));
    SetField(*mover, "_speed", kMoverSpeed);
    SetField(*mover, "_distToAttack", 2.0f);
    // The interval is halved in use: 3 here means a swing about every 1.5 s.
    SetField(*mover, "_timeBetwenAttack", 3.0f);
  }
  // Reads the component's own field by its registered name. The result is dereferenced without a
  // check, so the name and the type here must match the registration.
  int PointIndex() const { return *Registry::GetField(*mover, "i")->get<int>(); }

  TestWorld w{FightLayers()};
  GameObject* player = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  EnemyRig rig{w, "Goblin", {0, 0, 0}};
  EnemyMover* mover = nullptr;
};

TEST_F(Fighter, WalksTheRouteInOrderCountingAPointWithinPointTwo) {
  w.Begin();
  w.Frame();
  EXPECT_TRUE(rig.Walks());
  EXPECT_FALSE(rig.FacesLeft());
  // 4 units at 3 per second: the point counts 0.2 short of it, after 3.8 units.
  w.RunSeconds(3.8 / kMoverSpeed - 0.02);
  EXPECT_EQ(PointIndex(), 0);
  // Two frames add about 0.1 units, enough to cross the mark at 3.8.
  w.Frames(2);
  EXPECT_EQ(PointIndex(), 1);
  EXPECT_LT(rig.position().x, 4.0f) << "turned before standing on the point";
  w.Frame();
  EXPECT_TRUE(rig.FacesLeft());
  // From about 3.8 to -3.8 are 7.6 units, the way to the second point less the 0.2 at its end.
  w.RunSeconds(7.6 / kMoverSpeed);
  EXPECT_EQ(PointIndex(), 0) << "after the last point the first comes again";
  EXPECT_LT(rig.position().x, -3.7f);
}

TEST_F(Fighter, AStepLandsExactlyOnThePointAndZIsAlwaysZero) {
  rig.object->transform().SetPosition({0, 0, 5});
  SetField(*mover, "_movePoint", Refs({a}));
  // One step would be 1000 / 60, about 16.7 units, far past the point at 4, so the step has to be
  // cut to the remaining distance. The depth of 5 set above must be gone after the same frame.
  SetField(*mover, "_speed", 1000.0f);
  w.Begin();
  w.Frame();
  EXPECT_EQ(rig.position(), Vec3(4, 0, 0));
  w.RunSeconds(0.5);
  EXPECT_EQ(rig.position(), Vec3(4, 0, 0)) << "a route of one point: it stands on it";
  EXPECT_TRUE(rig.Walks()) << "and keeps walking on the spot";
}

// 3 s between attacks halved: a swing at once, then every 1.5 s and never at exactly the
// next time; "Attack1" and "Attack2" take turns.
TEST_F(Fighter, SwingsAtOnceThenStrictlyAfterHalfTheIntervalInTurns) {
  player->transform().SetPosition({2, 0, 0});  // exactly at the attack distance: in range
  w.Begin();
  SwingLog swings(w, *mover);
  swings.Run(5, *rig.animator);
  // Swings fall near 0, 1.5, 3 and 4.5 s. Waiting for the next frame adds at most 1/60 s each
  // time, so the fourth still fits into 5 s and a fifth does not.
  ASSERT_EQ(swings.states, (std::vector<std::string>{"Attack1", "Attack2", "Attack1", "Attack2"}));
  EXPECT_LE(swings.times[0], TestWorld::kFrame + 1e-6);
  for (std::size_t k = 1; k < swings.times.size(); ++k) {
    // The upper limit allows one extra frame, since a swing can only happen on the first frame
    // after its time.
    EXPECT_GT(swings.times[k] - swings.times[k - 1], 1.5 - 1e-6);
    EXPECT_LT(swings.times[k] - swings.times[k - 1], 1.5 + TestWorld::kFrame + 1e-6);
  }
  EXPECT_FALSE(rig.Walks());
  EXPECT_EQ(rig.position(), Vec3(0, 0, 0)) << "it does not move while it attacks";
}

// The clock is set by hand and the frames have zero length, so the comparison meets the stored
// time itself and not a value near it.
TEST_F(Fighter, AFrameExactlyAtTheNextAttackTimeDoesNotSwing) {
  player->transform().SetPosition({1, 0, 0});
  w.Begin();
  w.Frame();
  // Written by the first swing, which the frame above has just made.
  const float next = *Registry::GetField(*mover, "_nextAttackTime")->get<float>();
  w.engine.time.time = next;
  w.engine.Frame(0);
  EXPECT_EQ(*Registry::GetField(*mover, "_stepAttack")->get<int>(), 1) << "still waiting for Attack2";
  // The smallest float above the stored time is already enough, which shows that the comparison is
  // strict.
  w.engine.time.time = std::nextafter(next, 1e9f);
  w.engine.Frame(0);
  EXPECT_EQ(rig.animator->state(), "Attack2");
}

TEST_F(Fighter, TheAlternationAndCadenceCarryOnAcrossLeavingTheRange) {
  player->transform().SetPosition({1, 0, 0});
  w.Begin();
  SwingLog swings(w, *mover);
  swings.Run(0.1, *rig.animator);
  player->transform().SetPosition({50, 0, 0});  // away: patrolling again
  // The goblin walks during this time, so its return position is taken from where it stands then
  // and not from the origin.
  w.RunSeconds(0.2);
  EXPECT_TRUE(rig.Walks());
  player->transform().SetPosition(rig.position() + Vec3(-1, 0, 0));  // back, on its left
  // Only about 0.5 s have passed since the first swing. The 1.5 s that follow bring it to about 2
  // s, past the interval.
  swings.Run(0.2, *rig.animator);
  EXPECT_EQ(swings.states, (std::vector<std::string>{"Attack1"})) << "the interval has not passed yet";
  EXPECT_TRUE(rig.FacesLeft()) << "but it turns to the player at once";
  // Had the return started the sequence afresh, this swing would be Attack1 again.
  swings.Run(1.5, *rig.animator);
  EXPECT_EQ(swings.states, (std::vector<std::string>{"Attack1", "Attack2"}));
}

TEST_F(Fighter, DistanceToThePlayerCountsDepth) {
  // Without depth the distance would be 0 and the goblin would attack. The flying enemy differs
  // here, as it measures in x and y only.
  player->transform().SetPosition({0, 0, 2.5f});  // 2.5 away in z alone: out of range
  w.Begin();
  w.Frames(3);
  EXPECT_TRUE(rig.Walks());
  EXPECT_EQ(rig.animator->state(), "");
}

TEST_F(Fighter, IsOverStopsEverythingAndResumesWithTheSamePointAndCadence) {
  player->transform().SetPosition({1, 0, 0});
  w.Begin();
  w.Frame();
  rig.controller->IsOver = true;
  // The player goes to the other side during the stop, so that a forbidden turn would be seen.
  player->transform().SetPosition({-1, 0, 0});
  // 2 s is longer than the interval of 1.5 s: the next swing comes due during the stop but is held
  // back until it ends.
  w.RunSeconds(2);
  EXPECT_FALSE(rig.Walks());
  EXPECT_FALSE(rig.FacesLeft()) << "no turn while stopped";
  EXPECT_EQ(rig.animator->state(), "Attack1");
  rig.controller->IsOver = false;
  w.Frame();
  EXPECT_EQ(rig.animator->state(), "Attack2") << "a long stop lets the next swing come at once";
  EXPECT_TRUE(rig.FacesLeft());
}

TEST_F(Fighter, DeathDisablesItWhereItStands) {
  w.Begin();
  w.RunSeconds(0.5);
  const Vec3 at = rig.position();
  rig.enemy->TakeDamage(10);
  w.RunSeconds(1);
  EXPECT_FALSE(mover->enabled());
  EXPECT_EQ(rig.position(), at);
  // The disabled mover no longer writes the parameter, so the value from its last frame remains.
  EXPECT_TRUE(rig.Walks()) << "Walk keeps its last value while the death plays";
}

class Patroller : public ::testing::Test {
 protected:
  // No player is created here: the patroller follows its route without one.
  Patroller() {
    a = &w.Object("PointA", nullptr, {4, 0, 0});
    b = &w.Object("PointB", nullptr, {-4, 0, 0});
    patrol = &rig.object->AddComponent<EnemyPatrol>();
    SetField(*patrol, "_enemy", Ref(*rig.enemy));
    SetField(*patrol, "_movePoint", Refs({a, b}));
    SetField(*patrol, "_speed", kMoverSpeed);
  }
  int PointIndex() const { return *Registry::GetField(*patrol, "_i")->get<int>(); }

  TestWorld w{FightLayers()};
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  EnemyRig rig{w, "Slime", {0, 0, 0}};
  EnemyPatrol* patrol = nullptr;
};

// Where the fighter turns 0.2 short of a point, the patroller walks onto it first.
TEST_F(Patroller, CountsAPointOnlyOnExactArrival) {
  w.Begin();
  // 1.3 s at 3 units per second is 3.9 of the 4 units, a place where the fighter would already
  // have turned.
  w.RunSeconds(3.9 / kMoverSpeed);
  EXPECT_EQ(PointIndex(), 0) << "0.1 short still walks on";
  // 0.1 s covers up to 0.3 units, more than the 0.1 still to go, so the arrival falls within it.
  w.RunSeconds(0.1);
  EXPECT_EQ(PointIndex(), 1);
  w.Frame();
  EXPECT_LT(rig.position().x, 4.0f);
  EXPECT_FALSE(rig.FacesLeft()) << "a turn about the vertical axis alone reads as facing right";
}

// The walk covers x and y only, while the arrival test also sees the depth. At (4, 0, 0) the point
// is still 1 away in z, so the index never moves on.
TEST_F(Patroller, APointWithDepthIsNeverReached) {
  a->transform().SetPosition({4, 0, 1});
  w.Begin();
  w.RunSeconds(3);
  EXPECT_EQ(PointIndex(), 0);
  EXPECT_EQ(rig.position(), Vec3(4, 0, 0)) << "it stays at the point's x-y position";
  EXPECT_TRUE(rig.Walks());
}

TEST_F(Patroller, IsOverAndDeathStopIt) {
  w.Begin();
  w.Frame();
  rig.controller->IsOver = true;
  const Vec3 at = rig.position();
  w.RunSeconds(0.5);
  EXPECT_EQ(rig.position(), at);
  EXPECT_FALSE(rig.Walks());
  rig.controller->IsOver = false;
  // The stop is lifted and the death comes before another frame, so the patroller gets no step in
  // between and must still be at the place noted above.
  rig.enemy->TakeDamage(10);
  w.RunSeconds(0.5);
  EXPECT_FALSE(patrol->enabled());
  EXPECT_EQ(rig.position(), at);
}

}  // namespace
