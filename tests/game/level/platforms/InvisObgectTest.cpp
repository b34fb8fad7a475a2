#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "game/level/platforms/InvisObgect.h"
#include "game/player/Player.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// A vanishing platform: the touch area on the platform, the floor on its first child.
struct VanishingPlatform {
  explicit VanishingPlatform(TestWorld& w, float fade) {
    GameObject& g = w.Object("Platform");
    g.AddComponent<BoxCollider>().SetIsTrigger(true);
    animator = &g.AddComponent<Animator>();
    platform = &g.AddComponent<InvisObgect>();
    floor = &w.Object("Floor", &g.transform()).AddComponent<BoxCollider>();
    SetField(*platform, "_animator", Value(static_cast<Component*>(animator)));
    SetField(*platform, "_timeBeatwinInvis", fade);
    GameObject& p = w.Object("Player", nullptr, {20, 0, 0});
    p.AddComponent<Player>();
    player = &p.AddComponent<BoxCollider>();
    GameObject& s = w.Object("Stone", nullptr, {30, 0, 0});
    stone = &s.AddComponent<BoxCollider>();
  }
  void Touch(TestWorld& w, Collider2D& who) { w.scene->SendTriggerEnter(platform->gameObject(), who); }

  Animator* animator;
  InvisObgect* platform;
  BoxCollider* floor;
  BoxCollider* player;
  BoxCollider* stone;
};

TEST(InvisObgect, FadesOutOpensForThreeSecondsAndComesBack) {
  TestWorld w;
  VanishingPlatform v(w, 0.5f);
  w.Begin();
  w.Frame();
  v.Touch(w, *v.player);
  EXPECT_EQ(v.animator->state(), InvisObgect::InvisOnn);
  w.RunSeconds(0.45);
  EXPECT_TRUE(v.floor->enabled());
  w.RunSeconds(0.1);
  EXPECT_FALSE(v.floor->enabled());  // after the fade out
  w.RunSeconds(2.9);
  EXPECT_EQ(v.animator->state(), InvisObgect::InvisOnn);
  w.RunSeconds(0.1);
  EXPECT_EQ(v.animator->state(), InvisObgect::InvisOff);  // 3 s open, then the fade in
  EXPECT_FALSE(v.floor->enabled());
  w.RunSeconds(0.5);
  EXPECT_TRUE(v.floor->enabled());
}

TEST(InvisObgect, OnlyThePlayerStartsARun) {
  TestWorld w;
  VanishingPlatform v(w, 0.5f);
  w.Begin();
  w.Frame();
  v.Touch(w, *v.stone);
  w.RunSeconds(1);
  EXPECT_TRUE(v.floor->enabled());
  EXPECT_NE(v.animator->state(), InvisObgect::InvisOnn);
}

TEST(InvisObgect, TwoTouchesOneSecondApartGiveTwoRunsThatOverlap) {
  // Fade 1 s. The first run switches the floor off at 1 s and on at 5 s, the second at 2 s and
  // 6 s (each wait ends in the first frame after it, so a switch may come a few frames late). Between its own switches the test sets the floor the other way, so each switch of
  // each run shows.
  TestWorld w;
  VanishingPlatform v(w, 1.0f);
  w.Begin();
  w.Frame();
  const double start = w.engine.time.time;
  auto runUntil = [&](double t) {
    while (w.engine.time.time - start < t - 1e-6) w.Frame();
  };
  v.Touch(w, *v.player);
  runUntil(0.9);
  EXPECT_TRUE(v.floor->enabled());
  runUntil(1.0);
  v.Touch(w, *v.player);
  runUntil(1.1);
  EXPECT_FALSE(v.floor->enabled()) << "first run off at 1 s";
  v.floor->SetEnabled(true);
  runUntil(1.9);
  EXPECT_TRUE(v.floor->enabled());
  runUntil(2.1);
  EXPECT_FALSE(v.floor->enabled()) << "second run off at 2 s";
  runUntil(4.9);
  EXPECT_FALSE(v.floor->enabled());
  runUntil(5.15);
  EXPECT_TRUE(v.floor->enabled()) << "first run on at 5 s";
  v.floor->SetEnabled(false);
  runUntil(5.9);
  EXPECT_FALSE(v.floor->enabled());
  runUntil(6.15);
  EXPECT_TRUE(v.floor->enabled()) << "second run on at 6 s";
}

TEST(InvisObgect, TheSecondRunSwitchesTheFloorOffAgainAfterTheFirstBroughtItBack) {
  // fade 0.25 s, touches 4 s apart: the first run is back on at 3.5 s, the second switches it
  // off at 4.25 s and on at 7.5 s.
  TestWorld w;
  VanishingPlatform v(w, 0.25f);
  w.Begin();
  w.Frame();
  v.Touch(w, *v.player);
  w.RunSeconds(3.6);
  EXPECT_TRUE(v.floor->enabled());
  w.RunSeconds(0.4);
  v.Touch(w, *v.player);
  w.RunSeconds(0.3);
  EXPECT_FALSE(v.floor->enabled());
  w.RunSeconds(3.3);
  EXPECT_TRUE(v.floor->enabled());
}

}  // namespace
