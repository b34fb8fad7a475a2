/*
 * Checks scenery that moves or reacts without being struck: an animal pacing between points,
 * layers that shift with the camera, a label that turns with the camera's position, and a panel
 * opened by a trigger. Each test wires its objects before Begin, then steps frames and reads back
 * transforms, animator flags or private fields. The animal's timings depend on one another, since
 * every arrival adds a pause before the next walk.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/level/scenery/Animals.h"
#include "game/level/scenery/AvtomaticPanel.h"
#include "game/level/scenery/ParallaxBackground.h"
#include "game/level/scenery/ParallaxLayer.h"
#include "game/level/scenery/UiFollow.h"
#include "game/level/triggers/TriggerAction.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// A hen walking between two points 2 units apart at 1 unit per second, pausing 0.5 s.
class AnimalFixture : public ::testing::Test {
 protected:
  void Build(Vec3 start) {
    a = &w.Object("A", nullptr, {0, 0, 0}).transform();
    b = &w.Object("B", nullptr, {2, 0, 0}).transform();
    GameObject& g = w.Object("Hen", nullptr, start);
    animator = &g.AddComponent<Animator>();
    hen = &g.AddComponent<Animals>();
    SetField(*hen, "_movePoint", Value(ValueList{Value(a), Value(b)}));
    SetField(*hen, "_speed", 1.0f);
    SetField(*hen, "_moveDelay", 0.5f);
    // No frame is run here, so each test counts the hen's time from its very start.
    w.Begin();
  }
  float X() const { return hen->transform().position().x; }
  // Index of the point the hen is heading for: 0 is A and 1 is B.
  int Heading() const { return static_cast<int>(*Registry::GetField(*hen, "_numberPoints")->AsNumber()); }

  TestWorld w;
  Transform* a = nullptr;
  Transform* b = nullptr;
  Animator* animator = nullptr;
  Animals* hen = nullptr;
};

TEST_F(AnimalFixture, PlacedOnItsFirstPointItTurnsPausesAndHeadsForTheSecond) {
  Build({0, 0, 0});
  w.Frames(2);  // one physics step
  EXPECT_FALSE(hen->IsRight);
  // Turning mirrors the sprite through the sign of its x scale, so IsRight and the scale have to
  // change together.
  EXPECT_FLOAT_EQ(hen->transform().localScale().x, -1);
  EXPECT_FALSE(hen->IscanMove);
  EXPECT_FALSE(animator->GetBool(Animals::Move));
  EXPECT_EQ(Heading(), 1);
  // Two frames and 0.4 s come to about 0.43 s, inside the 0.5 s pause; the next 0.3 s goes past
  // it.
  w.RunSeconds(0.4);
  EXPECT_FLOAT_EQ(X(), 0);  // still pausing
  w.RunSeconds(0.3);
  EXPECT_TRUE(animator->GetBool(Animals::Move));
  EXPECT_GT(X(), 0);
}

TEST_F(AnimalFixture, WalksBackAndForthTurningAndPausingAtEachEnd) {
  Build({1, 0, 0});
  w.RunSeconds(0.5);
  EXPECT_TRUE(animator->GetBool(Animals::Move));
  EXPECT_NEAR(X(), 0.5f, 0.03f);  // heading for A first
  w.RunSeconds(0.55);             // arrived at A (within the arrival distance): turned, pausing
  EXPECT_NEAR(X(), 0, 1e-5f);
  EXPECT_FALSE(animator->GetBool(Animals::Move));
  EXPECT_FALSE(hen->IsRight);
  EXPECT_EQ(Heading(), 1);
  // The hen reaches A at about 1 s, leaves at 1.5 s and gets to B at 3.5 s. This run ends at 3.65
  // s, inside the pause at B, so the position is steady when read.
  w.RunSeconds(2.6);  // pause, 2 units to B
  EXPECT_NEAR(X(), 2, 1e-5f);
  EXPECT_TRUE(hen->IsRight);
  EXPECT_FLOAT_EQ(hen->transform().localScale().x, 1);
  EXPECT_EQ(Heading(), 0);  // after the last point, the first again
}

// A camera, a background after it with two layers, and the camera's x stepped by hand.
TEST(Parallax, LayersFollowTheirFractionOfTheCamerasStep) {
  TestWorld w;
  GameObject& cameraObject = w.Object("Main Camera", nullptr, {0, 0, -10});
  cameraObject.AddComponent<Camera>();
  GameObject& background = w.Object("Background");
  background.AddComponent<ParallaxBackground>();
  GameObject& far = w.Object("Far", &background.transform(), {0, 1, 5});
  auto& farLayer = far.AddComponent<ParallaxLayer>();
  farLayer.parallaxFactor = 0.5f;
  GameObject& still = w.Object("Still", &background.transform(), {3, 0, 0});
  still.AddComponent<ParallaxLayer>().parallaxFactor = 0;
  w.Begin();
  w.Frame();
  cameraObject.transform().SetPosition({2, 0, -10});
  w.Frame();
  EXPECT_FLOAT_EQ(far.transform().localPosition().x, 1);  // half the camera's 2 units, same way
  EXPECT_FLOAT_EQ(far.transform().localPosition().y, 1);
  EXPECT_FLOAT_EQ(far.transform().localPosition().z, 5);
  EXPECT_FLOAT_EQ(still.transform().localPosition().x, 3);
  cameraObject.transform().SetPosition({2, 4, -10});  // up only: no horizontal step
  // Several frames show that a resting camera causes no drift and that height has no effect on x.
  w.Frames(3);
  EXPECT_FLOAT_EQ(far.transform().localPosition().x, 1);
  // The camera steps from 2 to -1, which is -3; half of that is -1.5, and 1 - 1.5 = -0.5.
  cameraObject.transform().SetPosition({-1, 4, -10});
  w.Frame();
  EXPECT_FLOAT_EQ(far.transform().localPosition().x, -0.5f);
}

TEST(ParallaxLayer, MoveShiftsByItsFractionOfPreviousMinusCurrent) {
  TestWorld w;
  auto& layer = w.Object("Layer", nullptr, {4, 2, 1}).AddComponent<ParallaxLayer>();
  layer.parallaxFactor = 0.25f;
  // The argument is previous minus current, so a move to the right is negative and the layer
  // subtracts its share: 4 - (-8 x 0.25) = 6.
  layer.Move(-8);  // the camera went 8 units right
  EXPECT_FLOAT_EQ(layer.transform().localPosition().x, 6);
}

TEST(UiFollow, ALabelTurnsTowardsTheCamera) {
  struct Case {
    Vec3 forward;
    Vec3 euler;
  };
  // The angles are in degrees as pitch, yaw and roll. A forward that points upwards gives a
  // negative pitch, and the roll stays 0 in each case.
  for (const Case& c : {Case{{0, 0, 1}, {0, 0, 0}}, Case{{1, 0, 0}, {0, 90, 0}}, Case{{0, 1, 1}, {-45, 0, 0}},
                        Case{{-1, 0, -1}, {0, -135, 0}}}) {
    const Vec3 e = UiFollow::LookRotation(c.forward);
    EXPECT_NEAR(e.x, c.euler.x, 1e-3f);
    EXPECT_NEAR(e.y, c.euler.y, 1e-3f);
    EXPECT_NEAR(e.z, c.euler.z, 1e-3f);
  }
  TestWorld w;
  w.Object("Main Camera", nullptr, {0, 0, -10}).AddComponent<Camera>();
  GameObject& label = w.Object("Label", nullptr, {0, 10, 0});
  auto& follow = label.AddComponent<UiFollow>();
  w.Begin();
  w.Frame();
  // The forward runs from the camera to the label, (0, 10, 10), and not back at the camera, hence
  // a pitch of -45 with no half turn.
  EXPECT_NEAR(label.transform().eulerAngles().x, -45, 1e-3f);
  EXPECT_NE(Registry::GetField(follow, "_obgecttoFollow")->get<Transform*>(), nullptr);
}

TEST(AvtomaticPanel, OpensAtTheEntryAndClosesAtTheFirstExit) {
  TestWorld w;
  auto& trigger = w.Object("Area").AddComponent<TriggerAction>();
  GameObject& sign = w.Object("Sign");
  auto& animator = sign.AddComponent<Animator>();
  auto& panel = sign.AddComponent<AvtomaticPanel>();
  SetField(panel, "_trigger", Value(static_cast<Component*>(&trigger)));
  w.Begin();
  w.Frame();
  trigger.PlayerEnter.Raise();
  // A repeated entry must leave the panel open, not toggle it; entries are not counted either, so
  // a single exit closes it.
  trigger.PlayerEnter.Raise();
  EXPECT_TRUE(animator.GetBool(AvtomaticPanel::Action));
  trigger.PlayerExit.Raise();  // another collider may still be inside
  EXPECT_FALSE(animator.GetBool(AvtomaticPanel::Action));
}

}  // namespace
