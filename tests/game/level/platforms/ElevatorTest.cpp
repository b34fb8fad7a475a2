#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "game/level/platforms/Elevator.h"
#include "game/level/triggers/Lever.h"
#include "game/level/triggers/TriggerAction.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// An elevator at `start` between two end points, driven by one lever.
class ElevatorFixture : public ::testing::Test {
 protected:
  void Build(Vec3 start, Vec3 end1, Vec3 end2, float speed) {
    GameObject& leverObject = w.Object("Lever");
    leverObject.AddComponent<BoxCollider>();
    lever = &leverObject.AddComponent<Lever>();
    point1 = &w.Object("End1", nullptr, end1).transform();
    point2 = &w.Object("End2", nullptr, end2).transform();
    GameObject& g = w.Object("Elevator", nullptr, start);
    animator = &g.AddComponent<Animator>();
    elevator = &g.AddComponent<Elevator>();
    SetField(*elevator, "_lever", Value(static_cast<Component*>(lever)));
    SetField(*elevator, "_movePoint1", Value(point1));
    SetField(*elevator, "_movePoint2", Value(point2));
    SetField(*elevator, "_animator", Value(static_cast<Component*>(animator)));
    SetField(*elevator, "_speed", speed);
    w.Begin();
    w.Frame();
  }
  Vec3 Position() const { return elevator->transform().position(); }
  bool MovingRight() const { return animator->GetBool(Elevator::MoveRight) && !animator->GetBool(Elevator::MoveLeft); }
  bool MovingLeft() const { return animator->GetBool(Elevator::MoveLeft) && !animator->GetBool(Elevator::MoveRight); }
  Transform* Target() const { return Registry::GetField(*elevator, "_movePoint2")->get<Transform*>()[0]; }

  TestWorld w;
  Lever* lever = nullptr;
  Transform* point1 = nullptr;
  Transform* point2 = nullptr;
  Animator* animator = nullptr;
  Elevator* elevator = nullptr;
};

TEST_F(ElevatorFixture, StandsStillUntilItsLeverIsUsed) {
  Build({0, 0, 0}, {0, 0, 0}, {0, 5, 0}, 2);
  w.RunSeconds(3);
  EXPECT_EQ(Position(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(animator->GetBool(Elevator::MoveRight));
  lever->TryUseLever();
  EXPECT_TRUE(MovingRight());  // the lever's use sets MoveRight at once
  w.Frames(30);                // 0.5 s at 2 units per second
  EXPECT_NEAR(Position().y, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Position().x, 0);
}

TEST_F(ElevatorFixture, LandsExactlyOnTheEndAndTurnsInTheSameFrame) {
  // 0.1 units away, a step of 6 / 60 = 0.1 and a bit more: it arrives in the first frame.
  Build({0, 4.9f, 0}, {0, 0, 0}, {0, 5, 0}, 6.5f);
  lever->TryUseLever();
  w.Frame();
  EXPECT_EQ(Position(), (Vec3{0, 5, 0}));
  EXPECT_EQ(Target(), point1);  // the ends have swapped
  EXPECT_TRUE(MovingLeft());    // the first arrival sets MoveLeft
  w.Frame();
  EXPECT_NEAR(Position().y, 5 - 6.5f / 60, 1e-4f);  // and it heads back at once
  w.RunSeconds(1);              // reaches the lower end, turns again
  EXPECT_EQ(Target(), point2);
  EXPECT_TRUE(MovingRight());
}

TEST_F(ElevatorFixture, CoincidingEndsSwapAndFlipEveryFrame) {
  Build({2, 2, 0}, {2, 2, 0}, {2, 2, 0}, 1);
  lever->TryUseLever();
  ASSERT_TRUE(MovingRight());
  for (int frame = 1; frame <= 4; ++frame) {
    w.Frame();
    EXPECT_EQ(Target(), frame % 2 ? point1 : point2) << "frame " << frame;
    EXPECT_EQ(frame % 2 ? MovingLeft() : MovingRight(), true) << "frame " << frame;
  }
  EXPECT_EQ(Position(), (Vec3{2, 2, 0}));
}

TEST_F(ElevatorFixture, AnEndOffThePlaneIsReachedOverButNeverTurnsIt) {
  Build({0, 0, 0}, {0, 0, 0}, {1, 0, 3}, 4);
  lever->TryUseLever();
  w.RunSeconds(2);
  EXPECT_EQ(Position(), (Vec3{1, 0, 0}));  // at rest over the end, depth 0
  EXPECT_EQ(Target(), point2);
  EXPECT_TRUE(MovingRight());
}

TEST_F(ElevatorFixture, FollowsAnEndPointThatMoves) {
  Build({0, 0, 0}, {0, 0, 0}, {4, 0, 0}, 1);
  lever->TryUseLever();
  w.Frames(60);
  point2->SetPosition({-4, 0, 0});  // the track is read every frame
  const float before = Position().x;
  w.Frames(30);
  EXPECT_NEAR(Position().x, before - 0.5f, 1e-4f);
}

// Coming down onto the player (in its underside's area) the elevator turns back up, as at an
// end; going up, or with the player gone from under it, it runs its course.
TEST_F(ElevatorFixture, ComingDownOntoThePlayerItTurnsBackUp) {
  TriggerAction& underside = w.Object("Underside").AddComponent<TriggerAction>();
  Build({0, 5, 0}, {0, 5, 0}, {0, 0, 0}, 2);
  SetField(*elevator, "_underside", Value(static_cast<Component*>(&underside)));
  elevator->gameObject().SetActive(false);  // subscribes again, now to its underside
  elevator->gameObject().SetActive(true);
  lever->TryUseLever();
  w.Frames(30);  // down to 4
  underside.PlayerEnter.Raise();
  w.Frame();
  EXPECT_EQ(Target(), point1);  // heading up again
  w.Frames(30);
  EXPECT_GT(Position().y, 4.5f);
  underside.PlayerExit.Raise();
  w.RunSeconds(2.52);           // up to its end, then all the way down: 5 units at 2 per second
  EXPECT_NEAR(Position().y, 0.f, 0.2f);
}

}  // namespace
