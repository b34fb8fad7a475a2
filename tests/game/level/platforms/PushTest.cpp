/*
 * Compares two components that push a body at the start by reading its velocity after one physics
 * step. The fixed push is scaled by the step length, the random one is not, and both are divided
 * by the mass. A second test checks that the random push stays in its ranges and is stored in the
 * component's fields.
 */
#include <gtest/gtest.h>

#include "engine/base/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "game/level/platforms/JumpObgect.h"
#include "game/level/platforms/JumpToRandomPosition.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

Body& Pushed(TestWorld& w, float mass) {
  GameObject& g = w.Object("Thing");
  auto& body = g.AddComponent<Body>();
  // With gravity off, the velocity read later comes from the push alone.
  body.SetGravityScale(0);
  body.SetMass(mass);
  g.AddComponent<CircleCollider>().SetRadius(0.2f);
  return body;
}

// Equal numbers, the two modes: the fixed push acts as a force for one step, the random one
// as an impulse.
TEST(Push, TheFixedPushIsAForceForOneStepTheRandomOneAnImpulse) {
  struct Case {
    const char* name;
    bool random;
    float mass;
    Vec2 expected;
  };
  // At mass 2 the impulse case expects (15, 20), while the force case expects that multiplied by
  // the fixed step.
  const Case cases[] = {
      {"force", false, 2, Vec2{3, 4} * 10 * (Time::kFixedStep / 2)},  // force x step / mass
      {"impulse", true, 2, Vec2{3, 4} * 10 * (1.0f / 2)},             // impulse / mass
  };
  for (const Case& c : cases) {
    TestWorld w;
    Body& body = Pushed(w, c.mass);
    if (c.random) {
      auto& push = body.gameObject().AddComponent<JumpToRandomPosition>();
      // Equal limits pin the draw to (30, 40), the same as the fixed push's 10 times (3, 4).
      for (const char* f : {"_minX", "_maxX"}) SetField(push, f, 30.0f);
      for (const char* f : {"_minY", "_maxY"}) SetField(push, f, 40.0f);
    } else {
      auto& push = body.gameObject().AddComponent<JumpObgect>();
      SetField(push, "_jumpForse", 10.0f);
      SetField(push, "_jumpVector", Vec2{3, 4});
    }
    w.Begin();
    w.Frames(2);  // one physics step
    EXPECT_NEAR(body.velocity().x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(body.velocity().y, c.expected.y, 1e-3f) << c.name;
  }
}

TEST(Push, TheRandomPushIsDrawnWithinItsRangesAndKept) {
  TestWorld w;
  Body& body = Pushed(w, 1);
  auto& push = body.gameObject().AddComponent<JumpToRandomPosition>();
  SetField(push, "_minX", -2.0f);
  SetField(push, "_maxX", 2.0f);
  SetField(push, "_minY", 5.0f);
  SetField(push, "_maxY", 6.0f);
  w.Begin();
  w.Frame();
  // The fallback of 99 lies outside both ranges, so a field without a number fails the upper
  // limits below.
  const float x = Registry::GetField(push, "_randomX")->AsNumber().value_or(99);
  const float y = Registry::GetField(push, "_randomY")->AsNumber().value_or(99);
  EXPECT_GE(x, -2.0f);
  EXPECT_LE(x, 2.0f);
  EXPECT_GE(y, 5.0f);
  EXPECT_LE(y, 6.0f);
  EXPECT_EQ(*Registry::GetField(push, "_jumpVector")->get<Vec2>(), (Vec2{x, y}));
  // At mass 1 an impulse changes the velocity by its own value, so the velocity equals the draw.
  EXPECT_NEAR(body.velocity().x, x, 1e-3f);
  EXPECT_NEAR(body.velocity().y, y, 1e-3f);
}

}  // namespace
