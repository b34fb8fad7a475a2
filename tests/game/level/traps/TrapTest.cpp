#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint.h"
#include "game/level/traps/ArrowTrap.h"
#include "game/level/traps/AvtomaticFire.h"
#include "game/level/traps/Axe.h"
#include "game/level/traps/Pikes.h"
#include "game/level/triggers/TriggerAction.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

TriggerAction& Area(TestWorld& w) {
  GameObject& area = w.Object("Area");
  area.AddComponent<BoxCollider>().SetIsTrigger(true);
  return area.AddComponent<TriggerAction>();
}

// An arrow trap facing left, resting 1 s after each arrow.
class ArrowTrapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    trigger = &Area(w);
    GameObject& g = w.Object("Trap", nullptr, {5, 1, 0});
    g.transform().SetEulerAngles({0, 180, 0});
    animator = &g.AddComponent<Animator>();
    trap = &g.AddComponent<ArrowTrap>();
    Transform& muzzle = w.Object("Muzzle", &g.transform(), {0.5f, 0, 0}).transform();
    SetField(*trap, "_trigger", Value(static_cast<Component*>(trigger)));
    SetField(*trap, "_arrowTemplate", Value(MakeTemplate("TrapArrow")));
    SetField(*trap, "_spawnPoint", Value(&muzzle));
    SetField(*trap, "_spawnTime", 1.0f);
    SetField(*trap, "_animator", Value(static_cast<Component*>(animator)));
    w.Begin();
    w.Frame();
  }
  std::size_t Arrows() const { return ObjectsNamed(*w.scene, "TrapArrow").size(); }

  TestWorld w;
  TriggerAction* trigger = nullptr;
  Animator* animator = nullptr;
  ArrowTrap* trap = nullptr;
};

TEST_F(ArrowTrapFixture, ShootsTwoSecondsAfterTheEntryAndEveryThreeWhileThePlayerStays) {
  trigger->PlayerEnter.Raise();
  w.Frame();
  EXPECT_TRUE(animator->GetBool(ArrowTrap::Action));  // winding up
  w.RunSeconds(1.9);
  EXPECT_EQ(Arrows(), 0u);
  w.RunSeconds(0.15);
  ASSERT_EQ(Arrows(), 1u);
  EXPECT_FALSE(animator->GetBool(ArrowTrap::Action));
  GameObject* arrow = ObjectsNamed(*w.scene, "TrapArrow")[0];
  // From the muzzle (which sits to the left, the trap being turned), turned as the trap.
  EXPECT_NEAR(arrow->transform().position().x, 4.5f, 1e-4f);
  EXPECT_NEAR(arrow->transform().eulerAngles().y, 180.0f, 1e-3f);
  w.RunSeconds(3);  // rest 1 s, wind up 2 s
  EXPECT_EQ(Arrows(), 2u);
  w.RunSeconds(3);
  EXPECT_EQ(Arrows(), 3u);
}

TEST_F(ArrowTrapFixture, ACycleBegunFinishesWithItsArrowAfterThePlayerLeaves) {
  trigger->PlayerEnter.Raise();
  w.RunSeconds(0.5);
  trigger->PlayerExit.Raise();
  EXPECT_FALSE(trap->IsCanShoot);
  w.RunSeconds(1.6);
  EXPECT_EQ(Arrows(), 1u);  // 2 s after the entry
  w.RunSeconds(6);
  EXPECT_EQ(Arrows(), 1u);  // and no second
  EXPECT_EQ(Registry::GetField(*trap, "_isShoot")->ToString(), "true");
}

TEST_F(ArrowTrapFixture, OutAndInAgainDuringACycleStartsNoSecondOne) {
  trigger->PlayerEnter.Raise();
  w.RunSeconds(0.5);
  trigger->PlayerExit.Raise();
  w.RunSeconds(0.5);
  trigger->PlayerEnter.Raise();
  w.RunSeconds(2.05);  // the first arrow at 2 s, then the rest until 3 s
  EXPECT_EQ(Arrows(), 1u);
  w.RunSeconds(1.0);  // rest over at 3 s: the next cycle starts then, its arrow at 5 s
  EXPECT_EQ(Arrows(), 1u);
  w.RunSeconds(2.0);
  EXPECT_EQ(Arrows(), 2u);
}

TEST_F(ArrowTrapFixture, TheFirstOfTwoCollidersToLeaveDisarmsIt) {
  trigger->PlayerEnter.Raise();
  trigger->PlayerEnter.Raise();  // body and feet
  w.Frame();                     // a cycle starts
  trigger->PlayerExit.Raise();   // one leaves, the other stays
  EXPECT_FALSE(trap->IsCanShoot);
  w.RunSeconds(8);
  EXPECT_EQ(Arrows(), 1u);
}

TEST_F(ArrowTrapFixture, ASwitchedOffTrapShootsAgainWhenItComesBack) {
  trigger->PlayerEnter.Raise();
  w.RunSeconds(1);
  trap->gameObject().SetActive(false);  // mid-cycle: its routine ends with it
  w.RunSeconds(3);
  EXPECT_EQ(Arrows(), 0u);
  trap->gameObject().SetActive(true);
  trigger->PlayerEnter.Raise();
  w.RunSeconds(2.1);
  EXPECT_EQ(Arrows(), 1u);
}

// A fire burning for 1 s after every 1 s off.
class FireFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    trigger = &Area(w);
    flame = &w.Object("Flame");
    flame->SetActive(false);
    fire = &w.Object("Fire").AddComponent<AvtomaticFire>();
    SetField(*fire, "_trigger", Value(static_cast<Component*>(trigger)));
    SetField(*fire, "_timeToClose", 1.0f);
    SetField(*fire, "_obgectToClose", Value(flame));
    w.Begin();
    w.Frame();
  }
  TestWorld w;
  TriggerAction* trigger = nullptr;
  GameObject* flame = nullptr;
  AvtomaticFire* fire = nullptr;
};

TEST_F(FireFixture, OffThenOnWhileThePlayerStays) {
  trigger->PlayerEnter.Raise();
  w.Frame();
  EXPECT_FALSE(fire->IsOpen);
  const bool expected[] = {false, true, false, true, false, true};  // at 0.5 s, 1.5 s, ...
  w.RunSeconds(0.5);
  for (bool burning : expected) {
    EXPECT_EQ(flame->activeSelf(), burning) << "at " << w.engine.time.time;
    w.RunSeconds(1);
  }
}

TEST_F(FireFixture, TheFireIsOutWheneverACycleHasEndedWhateverThePlayerDid) {
  trigger->PlayerEnter.Raise();
  w.RunSeconds(1.5);
  ASSERT_TRUE(flame->activeSelf());
  trigger->PlayerExit.Raise();  // left while it burns
  w.RunSeconds(0.6);
  EXPECT_FALSE(flame->activeSelf());
  EXPECT_TRUE(fire->IsOpen);
  w.RunSeconds(3);
  EXPECT_FALSE(flame->activeSelf());  // and no new cycle
}

TEST_F(FireFixture, SwitchedOffWhileBurningItGoesOut) {
  trigger->PlayerEnter.Raise();
  w.RunSeconds(1.5);
  ASSERT_TRUE(flame->activeSelf());
  fire->gameObject().SetActive(false);
  EXPECT_FALSE(flame->activeSelf());
  EXPECT_TRUE(fire->IsOpen);
}

// What falls once: the axe on its hinge, the spikes.
struct Hanging {
  TriggerAction* trigger;
  Body* body;
  AudioSource* source;
  Component* trap;
  HingeJoint* hinge = nullptr;
};

Hanging HangAxe(TestWorld& w) {
  TriggerAction& trigger = Area(w);
  GameObject& g = w.Object("Axe", nullptr, {0, 4, 0});
  auto& body = g.AddComponent<Body>();
  body.SetBodyType(BodyType::Kinematic);
  g.AddComponent<BoxCollider>();
  auto& hinge = g.AddComponent<HingeJoint>();
  SetField(hinge, "anchor", Vec2{0, 1.5f});  // the blade hangs below its pin
  hinge.SetEnabled(false);
  auto& source = g.AddComponent<AudioSource>();
  auto& axe = g.AddComponent<Axe>();
  SetField(axe, "_trigger", Value(static_cast<Component*>(&trigger)));
  SetField(axe, "_soundAction", "axe_swing");
  return {&trigger, &body, &source, &axe, &hinge};
}

Hanging HangSpikes(TestWorld& w) {
  TriggerAction& trigger = Area(w);
  GameObject& g = w.Object("Spikes", nullptr, {0, 4, 0});
  auto& body = g.AddComponent<Body>();
  body.SetBodyType(BodyType::Kinematic);
  g.AddComponent<BoxCollider>();
  auto& source = g.AddComponent<AudioSource>();
  auto& pikes = g.AddComponent<Pikes>();
  SetField(pikes, "_trigger", Value(static_cast<Component*>(&trigger)));
  SetField(pikes, "_clip", "spikes");
  return {&trigger, &body, &source, &pikes};
}

TEST(FallsOnce, TheFirstEntryReleasesItAndASecondDoesNothing) {
  for (auto hang : {HangAxe, HangSpikes}) {
    TestWorld w;
    Hanging h = hang(w);
    w.Begin();
    w.Frame();
    const std::string name = h.trap->gameObject().name();
    h.trigger->PlayerEnter.Raise();
    EXPECT_EQ(h.body->bodyType(), BodyType::Dynamic) << name;
    EXPECT_EQ(h.source->playCount(), 1) << name;
    EXPECT_FALSE(h.trap->enabled()) << name;
    if (h.hinge) {
      EXPECT_TRUE(h.hinge->enabled());
      EXPECT_FALSE(h.trigger->enabled());  // the axe also switches its area off
    }
    h.body->SetBodyType(BodyType::Kinematic);  // caught again, say
    h.trigger->PlayerEnter.Raise();
    EXPECT_EQ(h.body->bodyType(), BodyType::Kinematic) << name;
    EXPECT_EQ(h.source->playCount(), 1) << name;
    w.Frame();
  }
}

TEST(FallsOnce, AReleasedAxeSwingsDownAboutItsHinge) {
  TestWorld w;
  Hanging h = HangAxe(w);
  h.body->gameObject().transform().SetEulerAngles({0, 0, 90});  // held up to the side
  w.Begin();
  w.Frame();
  h.trigger->PlayerEnter.Raise();
  w.RunSeconds(0.5);
  // Held out to the side with its pin at (-1.5, 4), it swings down: it turns about the pin
  // and keeps its distance from it.
  const Vec3 at = h.body->transform().position();
  EXPECT_LT(at.y, 3.5f);
  EXPECT_NEAR(Distance(at.xy(), Vec2{-1.5f, 4}), 1.5f, 0.05f);
  EXPECT_GT(std::abs(h.body->angularVelocity()), 1.0f);
}

}  // namespace
