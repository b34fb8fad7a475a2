/*
 * Checks the flight of a bullet that joins a running world: BulletMove sets the velocity of its
 * Body once, at the start, from the facing and the speed, and removes the bullet two seconds
 * later. Each test begins the world first, builds the bullet, makes it live and runs one frame for
 * the launch before it measures.
 */
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "game/enemies/BulletMove.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

struct FlightCase {
  const char* name;
  Vec3 rotation;     // of the spawned bullet: the shooter's facing
  float speed;
  Vec2 velocity;     // expected at launch
  // GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
  // the struct.
  friend void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }
};

class BulletFlight : public ::testing::TestWithParam<FlightCase> {};

TEST_P(BulletFlight, FliesStraightAlongItsRightHandAtItsSpeed) {
  const FlightCase& c = GetParam();
  TestWorld w;
  w.Begin();
  w.Frame();
  GameObject& bullet = w.scene->CreateObject("Bullet");
  bullet.transform().SetPosition({0, 3, 0});
  bullet.transform().SetEulerAngles(c.rotation);
  auto& body = bullet.AddComponent<Body>();
  // With gravity on, the vertical speed would drift from the launch value.
  body.SetGravityScale(0);
  auto& move = bullet.AddComponent<BulletMove>();
  // The speed has to be set before GoLive, because the launch reads it.
  SetField(move, "_speed", c.speed);
  w.scene->GoLive(bullet);
  w.Frame();  // Start: the launch

  EXPECT_NEAR(body.velocity().x, c.velocity.x, 1e-4);
  EXPECT_NEAR(body.velocity().y, c.velocity.y, 1e-4);
  // Taken after the launch frame, so the way covered in the next second equals the velocity in
  // numbers.
  const Vec3 start = bullet.transform().position();
  w.RunSeconds(1);
  const Vec3 end = bullet.transform().position();
  EXPECT_NEAR(end.x - start.x, c.velocity.x, 0.05);
  EXPECT_NEAR(end.y - start.y, c.velocity.y, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Facings, BulletFlight,
                         ::testing::Values(FlightCase{"Right", {0, 0, 0}, 8, {8, 0}},
                                           FlightCase{"Left", {0, 180, 0}, 8, {-8, 0}},
                                           FlightCase{"Up", {0, 0, 90}, 5, {0, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BulletMove, TheBulletIsGoneTwoSecondsAfterItsLaunch) {
  TestWorld w;
  w.Begin();
  w.Frame();
  GameObject& bullet = w.scene->CreateObject("Bullet");
  bullet.AddComponent<Body>().SetGravityScale(0);
  bullet.AddComponent<BulletMove>();
  Weak<GameObject> ref(&bullet);
  w.scene->GoLive(bullet);
  w.Frame();  // the launch
  w.RunSeconds(1.9);
  EXPECT_NE(ref.get(), nullptr);
  // 1.9 s and then 2.05 s enclose the two-second limit without depending on the exact frame.
  w.RunSeconds(0.15);
  EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
