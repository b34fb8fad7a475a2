/*
 * Hinges a dynamic box, first with no connected body and then to a static one, and checks
 * distances to the pin after seconds of swinging, because these must hold whatever angle the swing
 * has reached.
 */
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint.h"
#include "engine/scene/Registry.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace ek;
using namespace ek::test;

TEST(HingeJointTest, EnabledLaterPinsTheBodyWhereTheAnchorIsThen) {
  TestWorld w;
  GameObject& plank = w.Object("Plank", nullptr, {0, 0, 0});
  AddBody(plank, BodyType::Dynamic);
  AddBox(plank, {1, 0.2f});
  HingeJoint& hinge = plank.AddComponent<HingeJoint>();
  ASSERT_TRUE(Registry::SetField(hinge, "anchor", Value(Vec2{0.5f, 0})));  // its right end
  // Off before the scene begins, or the plank would hang from (0.5, 0) and never fall.
  hinge.SetEnabled(false);
  w.Begin();
  w.RunSeconds(0.5);
  const float fallen = plank.transform().position().y;
  // Half of 9.81 * 0.5 * 0.5 is a drop of about 1.23.
  EXPECT_LT(fallen, -1.0f);  // free fall while the hinge is off
  hinge.SetEnabled(true);
  // Read before the next step, while the anchor is still where the hinge was enabled.
  const Vec3 pin = plank.transform().TransformPoint({0.5f, 0, 0});
  w.RunSeconds(2);
  // It swings about the pin: the right end stays put, the centre hangs half a length away.
  EXPECT_NEAR(Distance(plank.transform().TransformPoint({0.5f, 0, 0}).xy(), pin.xy()), 0.0f, 0.05f);
  EXPECT_NEAR(Distance(plank.transform().position().xy(), pin.xy()), 0.5f, 0.05f);
  EXPECT_NE(plank.transform().localEulerAngles().z, 0.0f);
}

TEST(HingeJointTest, ConnectedBodyHoldsTwoBodiesTogether) {
  TestWorld w;
  GameObject& post = w.Object("Post", nullptr, {0, 0, 0});
  Body& postBody = AddBody(post, BodyType::Static);
  AddBox(post, {0.2f, 0.2f});
  GameObject& door = w.Object("Door", nullptr, {1, 0, 0});
  AddBody(door, BodyType::Dynamic);
  AddBox(door, {1, 0.2f});
  HingeJoint& hinge = door.AddComponent<HingeJoint>();
  // From the door's centre at x = 1 this reaches x = 0, the post's centre, so the door circles it
  // at radius 1.
  Registry::SetField(hinge, "anchor", Value(Vec2{-1, 0}));
  Registry::SetField(hinge, "connectedBody", Value(static_cast<Component*>(&postBody)));
  EXPECT_EQ(hinge.connectedBody(), &postBody);
  w.Begin();
  w.RunSeconds(2);
  EXPECT_NEAR(Distance(door.transform().position().xy(), {0, 0}), 1.0f, 0.05f);
  EXPECT_LT(door.transform().position().y, -0.5f);  // it swung down
}
