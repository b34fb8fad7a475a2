// How colliders touch: friction on floors and on walls, set per collider, and bodies that let
// dynamic bodies pass through them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace ek;
using namespace ek::test;

namespace {

// Sets its body's horizontal velocity every physics step and leaves the vertical one to the
// world, as a platformer's mover does.
class SidewaysDrive : public Component {
  EK_COMPONENT(SidewaysDrive)
 public:
  void FixedUpdate() override {
    Body* body = GetComponent<Body>();
    // Reading the vertical speed back keeps the fall that gravity has built up; writing 0 there
    // would restart the fall on each step.
    body->SetVelocity({speed, body->velocity().y});
  }
  float speed = 0;
};

// A platform that code slides every frame, as moving platforms do.
class Slide : public Component {
  EK_COMPONENT(Slide)
 public:
  void Update() override { transform().SetPosition(transform().position() + Vec3(1.5f * time().deltaTime, 0, 0)); }
};

// mover stays null until Mover() has run, and At() dereferences it, so a build function has to
// call Mover(). The pointer refers to an object made through w and is used only while w lives.
struct Arena {
  TestWorld w;
  GameObject* mover = nullptr;

  void Ground(Vec3 at, Vec2 size, float turn = 0) {
    GameObject& g = w.Object("Ground", nullptr, at);
    g.transform().SetLocalEulerAngles({0, 0, turn});
    AddBox(g, size);
  }
  void Wall(float x) { AddBox(w.Object("Wall", nullptr, {x, 3, 0}), {1, 8}); }
  void Mover(Vec3 at, float speed, float wallFriction) {
    mover = &w.Object("Mover", nullptr, at);
    // Gravity is doubled, and the fixed rotation keeps the box upright: its half width of 0.375
    // and half height of 0.75 then give the resting places that the cases expect.
    AddBody(*mover, BodyType::Dynamic, 2).SetFixedRotation(true);
    AddBox(*mover, {0.75f, 1.5f}).SetWallFriction(wallFriction);
    mover->AddComponent<SidewaysDrive>().speed = speed;
  }
  Vec3 At() const { return mover->transform().position(); }
};

// One scene, run twice with different wall friction. build fills an empty arena and hands the
// friction on to the mover; expect gets both end positions and makes the checks itself.
struct FrictionCase {
  std::string name;
  std::function<void(Arena&, float wallFriction)> build;
  float seconds;
  // Given where the mover ends with the default wall friction and with none.
  std::function<void(Vec3 gripping, Vec3 sliding)> expect;
};

void ExpectSame(Vec3 gripping, Vec3 sliding) {
  EXPECT_NEAR(sliding.x, gripping.x, 1e-4f);
  EXPECT_NEAR(sliding.y, gripping.y, 1e-4f);
}

std::vector<FrictionCase> FrictionCases() {
  return {
      {"PressedIntoAWallInTheAirSlidesDown",
       [](Arena& a, float f) {
         a.Ground({0, -0.5f, 0}, {20, 1});
         a.Wall(1);
         // The mover's right side starts at 0.1 + 0.375 = 0.475, just short of the wall's face at
         // 0.5, so the drive presses it on while it is still in the air.
         a.Mover({0.1f, 3, 0}, 5, f);
       },
       1,
       [](Vec3 gripping, Vec3 sliding) {
         EXPECT_GT(gripping.y, 2.5f) << "the fault: a full grip holds the body on the wall";
         // 0.75 is the mover's half height above the ground's top at y = 0, and 0.125 is the
         // wall's face at 0.5 less the half width of 0.375.
         EXPECT_NEAR(sliding.y, 0.75f, 0.05f) << "slid down to the ground";
         EXPECT_NEAR(sliding.x, 0.125f, 0.05f) << "still against the wall";
       }},
      {"StandingStillOnASlope",
       [](Arena& a, float f) {
         a.Ground({0, 0, 0}, {10, 0.5f}, 20);
         a.Mover({0, 1.3f, 0}, 0, f);
       },
       2,
       [](Vec3 gripping, Vec3 sliding) {
         ExpectSame(gripping, sliding);
         EXPECT_NEAR(gripping.x, 0, 0.2f) << "friction holds it on the slope";
       }},
      {"WalkingOnTheGround",
       [](Arena& a, float f) {
         a.Ground({0, -0.5f, 0}, {40, 1});
         a.Mover({0, 0.75f, 0}, 5, f);
       },
       1.5f,
       [](Vec3 gripping, Vec3 sliding) {
         ExpectSame(gripping, sliding);
         EXPECT_GT(gripping.x, 6.5f);
       }},
      {"WalkingIntoAWallOnTheGround",
       [](Arena& a, float f) {
         a.Ground({0, -0.5f, 0}, {20, 1});
         a.Wall(2);
         a.Mover({0, 0.75f, 0}, 5, f);
       },
       1,
       [](Vec3 gripping, Vec3 sliding) {
         ExpectSame(gripping, sliding);
         // The wall centred on x = 2 has its face at 1.5, and 1.5 - 0.375 = 1.125.
         EXPECT_NEAR(gripping.x, 1.125f, 0.05f);
       }},
      {"RidingAPlatformThatCodeSlides",
       [](Arena& a, float f) {
         GameObject& platform = a.w.Object("Platform", nullptr, {0, 0, 0});
         AddBody(platform, BodyType::Kinematic);
         AddBox(platform, {6, 0.5f});
         platform.AddComponent<Slide>();
         a.Mover({0, 1.05f, 0}, 0, f);
         // Left on, the drive would set the sideways velocity to 0 on each step and work against
         // the carrying.
         a.mover->GetComponent<SidewaysDrive>()->SetEnabled(false);  // idle: friction carries it
       },
       1.5f,
       [](Vec3 gripping, Vec3 sliding) {
         ExpectSame(gripping, sliding);
         EXPECT_GT(gripping.x, 1.5f) << "carried along";
       }},
  };
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failure would print the raw bytes of the case.
void PrintTo(const FrictionCase& c, std::ostream* os) { *os << c.name; }

class WallFrictionTest : public ::testing::TestWithParam<FrictionCase> {};

// Each call builds a new arena, so two runs of a case share no state and differ only in the wall
// friction given to build.
Vec3 RunCase(const FrictionCase& c, float wallFriction) {
  Arena a;
  c.build(a, wallFriction);
  a.w.Begin();
  a.w.RunSeconds(c.seconds);
  return a.At();
}

TEST_P(WallFrictionTest, OnlyWallsLoseTheirGrip) {
  const FrictionCase& c = GetParam();
  c.expect(RunCase(c, Collider2D::kDefaultFriction), RunCase(c, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, WallFrictionTest, ::testing::ValuesIn(FrictionCases()),
                         [](const auto& info) { return info.param.name; });

// A collider's friction, changed while it rests on a slope, reaches the contact it already
// has, whether or not its wall friction differs from it.
TEST(ColliderFriction, AChangeReachesContactsThatAlreadyTouch) {
  for (bool wallsToo : {false, true}) {
    Arena a;
    a.Ground({0, 0, 0}, {10, 0.5f}, 20);
    a.Mover({0, 1.3f, 0}, 0, Collider2D::kDefaultFriction);
    // With the drive off nothing resets the sideways velocity, so friction alone decides whether
    // the mover slides.
    a.mover->GetComponent<SidewaysDrive>()->SetEnabled(false);
    auto& box = *a.mover->GetComponent<BoxCollider>();
    a.w.Begin();
    a.w.RunSeconds(1);
    const float restX = a.At().x;
    a.w.RunSeconds(0.5);
    EXPECT_NEAR(a.At().x, restX, 0.01f) << "a 20 degree slope holds a grip of 0.4";
    box.SetFriction(0);
    if (wallsToo) box.SetWallFriction(0);
    a.w.RunSeconds(0.5);
    // A turn of +20 degrees raises the right end, so downhill is towards smaller x. Without grip
    // the pull along the slope is 2 * 9.81 * sin 20, about 6.7 units/s², which gives roughly 0.8
    // units in half a second, well past the 0.3 asked for.
    EXPECT_LT(a.At().x, restX - 0.3f) << "no grip: it slides down the slope; walls too: " << wallsToo;
  }
  // This world never begins, so the clamping has to show in the collider's getters without a
  // physics step.
  Arena a;
  a.Mover({0, 0, 0}, 0, -2);
  a.mover->GetComponent<BoxCollider>()->SetFriction(-3);
  EXPECT_EQ(a.mover->GetComponent<BoxCollider>()->friction(), 0) << "below 0 counts as 0";
  EXPECT_EQ(a.mover->GetComponent<BoxCollider>()->wallFriction(), 0);
}

// ---- bodies that dynamic bodies pass -----------------------------------------------------

struct PassCase {
  std::string name;
  BodyType otherType;
  bool otherIsTrigger;
  bool blocked;  // with the default: does the corpse stop or touch it
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class MeetsDynamicBodiesTest : public ::testing::TestWithParam<PassCase> {};

// A "corpse" stands on the ground at x = 2; the other thing comes at it from the left.
TEST_P(MeetsDynamicBodiesTest, DynamicBodiesPassWhatEverElseStillMeets) {
  const PassCase& c = GetParam();
  for (bool meets : {true, false}) {
    TestWorld w;
    std::vector<std::string> log;
    AddBox(w.Object("Ground", nullptr, {0, -0.5f, 0}), {40, 1});
    GameObject& corpse = w.Object("Corpse", nullptr, {2, 0.5f, 0});
    AddBody(corpse, BodyType::Dynamic).SetMeetsDynamicBodies(meets);
    AddBox(corpse, {1, 1});
    corpse.AddComponent<TriggerProbe>(&log);
    GameObject& other = w.Object("Other", nullptr, {0, 0.5f, 0});
    // Without gravity or rotation it travels level at y = 0.5, its bottom 0.1 above the ground, so
    // only the corpse is in its way.
    AddBody(other, c.otherType, 0).SetFixedRotation(true);
    AddBox(other, {0.8f, 0.8f}, c.otherIsTrigger);
    w.Begin();
    w.Frame();
    other.GetComponent<Body>()->SetVelocity({3, 0});
    w.RunSeconds(1.5);
    // Position alone is not enough: a kinematic body is not stopped by the corpse but pushes it
    // along, so passing also requires that the corpse stayed at x = 2.
    const bool passedThrough = other.transform().position().x > 3.5f && std::fabs(corpse.transform().position().x - 2) < 0.01f;
    const bool touched = !log.empty();
    // The case's blocked value counts only with the setting off; with it on, contact is expected
    // whatever the other thing is.
    const bool expectBlocked = meets ? true : c.blocked;
    // A trigger stops nothing, so it is judged by the events the corpse logged and not by
    // positions.
    if (c.otherIsTrigger) EXPECT_EQ(touched, expectBlocked) << c.name << " meets " << meets;
    else EXPECT_EQ(!passedThrough, expectBlocked) << c.name << " meets " << meets;
    EXPECT_NEAR(corpse.transform().position().y, 0.5f, 0.05f) << "it still rests on the static ground";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeetsDynamicBodiesTest,
                         ::testing::Values(PassCase{"ADynamicBody", BodyType::Dynamic, false, false},
                                           PassCase{"ADynamicTrigger", BodyType::Dynamic, true, false},
                                           PassCase{"AKinematicBody", BodyType::Kinematic, false, true},
                                           PassCase{"AKinematicTrigger", BodyType::Kinematic, true, true}),
                         [](const auto& info) { return info.param.name; });

// Turned off while a dynamic body stands on it and a dynamic trigger covers it: the body
// falls through, the trigger's pair ends once; turned on again, the pair comes back.
TEST(MeetsDynamicBodies, SwitchedWhileTouchingEndsAndRestoresThePairs) {
  TestWorld w;
  std::vector<std::string> log;
  AddBox(w.Object("Ground", nullptr, {0, -0.5f, 0}), {40, 1});
  GameObject& block = w.Object("Block", nullptr, {0, 1, 0});
  AddBody(block, BodyType::Kinematic);
  AddBox(block, {4, 1});
  block.AddComponent<TriggerProbe>(&log);
  GameObject& rider = w.Object("Rider", nullptr, {0, 2, 0});
  AddBody(rider, BodyType::Dynamic);
  AddBox(rider, {0.5f, 0.5f});
  GameObject& area = w.Object("Area", nullptr, {1, 1, 0});
  // Without gravity the area stays inside the block. It spans x = 0.75 to 1.25, clear of the rider
  // at -0.25 to 0.25.
  AddBody(area, BodyType::Dynamic, 0);
  AddBox(area, {0.5f, 0.5f}, true);
  w.Begin();
  w.RunSeconds(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"Block.Enter(Area)"}));
  EXPECT_NEAR(rider.transform().position().y, 1.75f, 0.05f) << "resting on the block";
  block.GetComponent<Body>()->SetMeetsDynamicBodies(false);
  w.RunSeconds(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"Block.Enter(Area)", "Block.Exit(Area)"}));
  EXPECT_LT(rider.transform().position().y, 0.5f) << "fell through to the ground";
  // The area has not left the block, so the second Enter can come only from the switch, not from a
  // new approach.
  block.GetComponent<Body>()->SetMeetsDynamicBodies(true);
  w.RunSeconds(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"Block.Enter(Area)", "Block.Exit(Area)", "Block.Enter(Area)"}));
}

}  // namespace
