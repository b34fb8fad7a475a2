// Player movement: walking and facing, jumping, ladders (the 0.4 threshold and the frozen
// hang after the first climb) and the hold that dialogs and pause put on the player.
#include "game/player/PlayerMover.h"

#include <gtest/gtest.h>

#include "tests/game/player/PlayerRig.h"

namespace ek::test {
namespace {

constexpr float kLadderSpeed = 3;
constexpr float kMoveSpeed = 5;

class PlayerMovement : public ::testing::Test {
 protected:
  void Hold(float x, float y) { w.engine.input.scriptedAxes = Vec2{x, y}; }
  // Enough frames for at least one physics step.
  void Step() { w.Frames(2); }
  PlayerMover& mover() { return *rig.mover; }

  TestWorld w{GameLayers()};
  PlayerRig rig{w, {0, 5, 0}};  // in the air unless a test adds ground
};

// A ladder is climbed from a push of 0.4 up or down; 0.39 leaves velocity and gravity alone.
TEST_F(PlayerMovement, LadderClimbsFromAPushOfPointFourEitherWay) {
  struct Case { float axis; bool climbs; };
  for (Case c : {Case{0.4f, true}, Case{-0.4f, true}, Case{1.0f, true}, Case{0.39f, false}, Case{-0.39f, false}}) {
    TestWorld world{GameLayers()};
    PlayerRig r{world, {0, 5, 0}};
    r.body->SetGravityScale(1);  // so that "unchanged" is not the value a step would set
    r.mover->IsLadder = true;
    world.engine.input.scriptedAxes = Vec2{0, c.axis};
    world.Begin();
    world.Frames(2);
    EXPECT_EQ(r.mover->IsLadderMove, c.climbs) << "axis " << c.axis;
    EXPECT_EQ(r.animator->GetBool(PlayerMover::Ladder), c.climbs) << "axis " << c.axis;
    if (c.climbs) {
      EXPECT_FLOAT_EQ(r.body->gravityScale(), 0) << "axis " << c.axis;
      EXPECT_NEAR(r.body->velocity().y, c.axis * kLadderSpeed, 1e-4) << "axis " << c.axis;
      EXPECT_FLOAT_EQ(r.animator->speed(), 1);
    } else {
      EXPECT_FLOAT_EQ(r.body->gravityScale(), 1) << "axis " << c.axis;
      EXPECT_LT(r.body->velocity().y, 0) << "axis " << c.axis << ": the player falls";
    }
  }
}

TEST_F(PlayerMovement, ClimbingDriftsSidewaysByTheRawAxis) {
  mover().IsLadder = true;
  Hold(1, 0.5f);
  w.Begin();
  Step();
  EXPECT_NEAR(rig.body->velocity().x, 1.0f, 1e-4) << "not " << kMoveSpeed << " times the axis";
  EXPECT_NEAR(rig.body->velocity().y, 0.5f * kLadderSpeed, 1e-4);
}

TEST_F(PlayerMovement, ReleasingTheStickOnALadderFallsBeforeTheFirstClimb) {
  mover().IsLadder = true;
  Hold(0, 0);
  w.Begin();
  w.RunSeconds(0.5);
  EXPECT_FALSE(mover().IsLadderMove);
  EXPECT_FLOAT_EQ(rig.animator->speed(), 1);
  EXPECT_LT(rig.body->velocity().y, -3) << "gravity pulls as usual";
}

// After one climb, any ladder area holds a released player still with the animation frozen,
// even a ladder that was never climbed.
TEST_F(PlayerMovement, AfterTheFirstClimbAReleasedStickHangsOnAnyLadder) {
  mover().IsLadder = true;
  Hold(0, 1);
  w.Begin();
  w.RunSeconds(0.2);
  Hold(0, 0);
  Step();
  EXPECT_FLOAT_EQ(rig.animator->speed(), 0);
  const float hangY = rig.object->transform().position().y;
  w.RunSeconds(0.5);
  EXPECT_NEAR(rig.object->transform().position().y, hangY, 1e-3);

  mover().IsLadder = false;  // off this ladder: falling again
  Step();
  EXPECT_FLOAT_EQ(rig.body->gravityScale(), 2);
  EXPECT_FLOAT_EQ(rig.animator->speed(), 1);
  EXPECT_FALSE(rig.animator->GetBool(PlayerMover::Ladder));

  mover().IsLadder = true;  // into another ladder, stick still released
  Step();
  EXPECT_FLOAT_EQ(rig.animator->speed(), 0);
  const float secondY = rig.object->transform().position().y;
  w.RunSeconds(0.5);
  // Gravity is back at 2 here, but every step zeroes the velocity: no fall builds up (a free
  // fall would cover about 2.5 units in this half second).
  EXPECT_NEAR(rig.object->transform().position().y, secondY, 0.3);
  EXPECT_GT(rig.body->velocity().y, -1);
}

// Keys and pads give a vertical axis of exactly 0 while walking: inside a ladder already
// climbed the player still walks, and a jump from its foot leaves it as anywhere.
TEST_F(PlayerMovement, WithKeysAClimbedLadderLetsThePlayerWalkAndJumpOut) {
  rig.object->transform().SetPosition({0, 0.8f, 0});
  AddGround(w);
  mover().IsLadder = true;
  w.Begin();
  w.engine.input.deviceAxes = {0, 1};  // the up key: climb a little
  w.RunSeconds(0.2);
  ASSERT_TRUE(mover().IsLadderMove);
  w.engine.input.deviceAxes = {0, -1};  // back down to the ground
  w.RunSeconds(0.6);
  w.engine.input.deviceAxes = {1, 0};  // the right key only
  Step();
  EXPECT_NEAR(rig.body->velocity().x, kMoveSpeed, 1e-4) << "walks out of the ladder";
  EXPECT_FLOAT_EQ(rig.animator->speed(), 1);
  const float x = rig.object->transform().position().x;
  w.RunSeconds(0.3);
  EXPECT_GT(rig.object->transform().position().x, x + 1);

  w.engine.input.deviceAxes = {0, 0};  // released: hangs still again
  Step();
  EXPECT_EQ(rig.body->velocity(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(rig.animator->speed(), 0);
  ASSERT_TRUE(mover().IsGrounds);
  const float y = rig.object->transform().position().y;
  w.engine.input.PressKey(Key::Space);
  w.RunSeconds(0.2);
  EXPECT_GT(rig.object->transform().position().y, y + 1) << "the jump is not held on the ladder";
  EXPECT_FLOAT_EQ(rig.body->gravityScale(), 2);
  w.RunSeconds(1.5);
  EXPECT_NEAR(rig.object->transform().position().y, y, 0.1) << "and it lands again";
}

TEST_F(PlayerMovement, LeavingALadderRestoresGravityAndTheWalkingAnimation) {
  mover().IsLadder = true;
  Hold(0, 1);
  w.Begin();
  Step();
  ASSERT_FLOAT_EQ(rig.body->gravityScale(), 0);
  mover().IsLadder = false;
  Step();
  EXPECT_FLOAT_EQ(rig.body->gravityScale(), 2);
  EXPECT_FALSE(rig.animator->GetBool(PlayerMover::Ladder));
  EXPECT_FLOAT_EQ(rig.animator->speed(), 1);
}

TEST_F(PlayerMovement, WalkingFacesTheWayOfTravelAndKeepsItAtRest) {
  AddGround(w);
  w.Begin();
  Hold(-1, 0);
  Step();
  EXPECT_EQ(rig.object->transform().eulerAngles(), Vec3(0, 180, 0));
  EXPECT_NEAR(rig.body->velocity().x, -kMoveSpeed, 1e-4);
  EXPECT_TRUE(rig.animator->GetBool(PlayerMover::Walk));
  Hold(0, 0);
  Step();
  EXPECT_EQ(rig.object->transform().eulerAngles(), Vec3(0, 180, 0));
  EXPECT_FALSE(rig.animator->GetBool(PlayerMover::Walk));
  Hold(0.3f, 0);
  Step();
  EXPECT_EQ(rig.object->transform().eulerAngles(), Vec3(0, 0, 0));
  EXPECT_NEAR(rig.body->velocity().x, 0.3f * kMoveSpeed, 1e-4);
}

TEST_F(PlayerMovement, AJumpInTheAirDoesNothing) {
  int jumps = 0;
  mover().JumpEvent.Subscribe([&] { ++jumps; });
  w.Begin();
  Step();
  ASSERT_FALSE(mover().IsGrounds);
  w.engine.input.PressKey(Key::Space);
  w.Frame();
  mover().Jumping();
  EXPECT_EQ(jumps, 0);
  EXPECT_FALSE(rig.animator->IsTriggerSet(PlayerMover::Jump));
}

class PlayerOnGround : public PlayerMovement {
 protected:
  void SetUp() override {
    rig.object->transform().SetPosition({0, 0.8f, 0});
    AddGround(w);
    mover().JumpEvent.Subscribe([this] { ++jumps; });
    w.Begin();
    w.RunSeconds(0.3);
    ASSERT_TRUE(mover().IsGrounds);
    ASSERT_FALSE(mover().IsJump);
  }
  int jumps = 0;
};

TEST_F(PlayerOnGround, SpaceKeyJumpsStraightUp) {
  Hold(1, 0);
  Step();
  w.engine.input.PressKey(Key::Space);
  w.Frame();
  EXPECT_EQ(jumps, 1);
  EXPECT_TRUE(rig.animator->IsTriggerSet(PlayerMover::Jump));
  w.RunSeconds(0.3);
  EXPECT_GT(rig.object->transform().position().y, 1.5f);
}

// Both presses pass the last physics step's ground test.
TEST_F(PlayerOnGround, TwoPressesBetweenPhysicsStepsBothJump) {
  mover().Jumping();
  mover().Jumping();
  EXPECT_EQ(jumps, 2);
  EXPECT_EQ(rig.body->velocity(), Vec2(0, 9));
}

TEST_F(PlayerOnGround, HeldStillEveryStepWhileMovementIsOff) {
  mover().IsCanMove = false;
  Hold(1, 0);
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_FLOAT_EQ(rig.body->velocity().x, 0);
    EXPECT_FALSE(rig.animator->GetBool(PlayerMover::Walk));
  }
  EXPECT_NEAR(rig.object->transform().position().x, 0, 1e-3);
  // Held, the knight does not jump at all: neither the button nor Space starts one.
  mover().Jumping();
  w.engine.input.PressKey(Key::Space);
  Step();
  w.engine.input.ReleaseKey(Key::Space);
  EXPECT_EQ(jumps, 0);
  EXPECT_NEAR(rig.body->velocity().y, 0, 0.5);
  mover().IsCanMove = true;
  Step();
  EXPECT_GT(rig.body->velocity().x, 0.9f * kMoveSpeed) << "walking again (less ground friction)";
}

TEST_F(PlayerOnGround, ResetVectorStopsTheBodyAndHoldsThePlayer) {
  Hold(1, 0);
  Step();
  rig.body->SetGravityScale(0);
  mover().ResetVector();
  EXPECT_EQ(rig.body->velocity(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(rig.body->gravityScale(), 2);
  EXPECT_FALSE(rig.animator->GetBool(PlayerMover::Walk));
  EXPECT_FALSE(mover().IsCanMove);
}

}  // namespace
}  // namespace ek::test
