/*
 * Checks a breakable crate from its first hit to its disappearance. TakeDamage on Box lowers the
 * health, raises the events and shows the health bar, while BonusSmall, which is given the box,
 * holds the sounds, the particles and the coin. The tests hit the crate, then advance the world by
 * exact times, because the bar hides and the crate goes through delayed calls. Sixty frames make
 * one second throughout.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/BonusSmall.h"
#include "game/enemies/Box.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// A crate with 10 health, its bar, its sounds and a coin inside.
class BoxFixture : public ::testing::Test {
 protected:
  // Positions of children are relative to the parent: the shelf at x = -3 and the crate at 1 put
  // the crate at x = -2 in the world. The fields must be set before Begin, since the component
  // reads its maximum health when it starts.
  void SetUp() override {
    shelf = &w.Object("Shelf", nullptr, {-3, 0, 0});
    crate = &w.Object("Crate", &shelf->transform(), {1, 0.5f, 0});
    crate->SetTag("Box");
    collider = &crate->AddComponent<BoxCollider>();
    animator = &crate->AddComponent<Animator>();
    source = &crate->AddComponent<AudioSource>();
    particles = &crate->AddComponent<ParticleSystem>();
    box = &crate->AddComponent<Box>();
    bonus = &crate->AddComponent<BonusSmall>();
    bar = &w.Object("HealthBar", &crate->transform());
    auto& canvas = bar->AddComponent<Canvas>();
    // The bar begins hidden, so a visible bar in a test can only be the result of a hit.
    bar->SetActive(false);

    SetField(*box, "_maxHealth", 10);
    SetField(*box, "_canvas", Value(static_cast<Component*>(&canvas)));
    SetField(*bonus, "_bonus", Value(static_cast<Component*>(box)));
    SetField(*bonus, "_reward", Value(MakeTemplate("CrateCoin", "Coins")));
    SetField(*bonus, "_clip", "crate_break");
    SetField(*bonus, "_hitClip", "crate_hit");
    SetField(*bonus, "_hitParticle", Value(static_cast<Component*>(particles)));
    w.Begin();
    w.Frame();
  }

  TestWorld w{{"Default", "Ground", "Player", "Box"}};
  GameObject* shelf = nullptr;
  GameObject* crate = nullptr;
  GameObject* bar = nullptr;
  BoxCollider* collider = nullptr;
  Animator* animator = nullptr;
  AudioSource* source = nullptr;
  ParticleSystem* particles = nullptr;
  Box* box = nullptr;
  BonusSmall* bonus = nullptr;
};

TEST_F(BoxFixture, ThreeHitsOfFourBreakItOnTheThird) {
  Journal j;
  box->HitEvent.Subscribe([&] { j.Add("Hit"); });
  box->ChangeHealthValue.Subscribe([&](int c, int) { j.Add("Health " + std::to_string(c)); });
  // The bar is read inside the callback because its state at the moment of the event can't be
  // recovered after TakeDamage returns.
  box->DeiEvent.Subscribe([&] { j.Add(std::string("Dei bar=") + (bar->activeSelf() ? "on" : "off")); });

  box->TakeDamage(4);
  box->TakeDamage(4);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_TRUE(collider->enabled());
  box->TakeDamage(4);

  // 10 health goes to 6, 2 and then -2: the overshoot is reported as it is and not clamped to
  // zero. Hit comes before Health each time, also on the breaking hit.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"Hit", "Health 6", "Hit", "Health 2", "Hit", "Health -2",
                                               "Dei bar=off"}));  // the bar hides before DeiEvent
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_TRUE(animator->GetBool("Die"));
  EXPECT_FALSE(collider->enabled());
  // The breaking hit plays the hit sound first and the break sound after it.
  EXPECT_EQ(source->played(), (std::vector<std::string>{"crate_hit", "crate_hit", "crate_hit", "crate_break"}));
  EXPECT_EQ(particles->playCount(), 3);

  // 179 frames are 2.983 s, one frame short of the delay.
  w.Frames(179);
  EXPECT_TRUE(crate->activeSelf());
  w.Frames(1);  // 3 s after the break
  EXPECT_FALSE(crate->activeSelf());
  EXPECT_FALSE(animator->enabled());
}

// Each hit schedules its own hide call 3 s later, and a later hit does not extend the earlier one.
// Hits at 0 s and 2 s therefore hide the bar at 3 s and again at 5 s.
TEST_F(BoxFixture, EveryHitsCanvasCallRunsAndNoneIsCancelled) {
  box->TakeDamage(1);  // at 0
  EXPECT_TRUE(bar->activeSelf());
  w.RunSeconds(2);
  box->TakeDamage(1);  // at 2
  EXPECT_TRUE(bar->activeSelf());
  w.Frames(59);  // 2.983 s
  EXPECT_TRUE(bar->activeSelf());
  w.Frames(1);  // 3 s: the first hit's call hides it although the second came later
  EXPECT_FALSE(bar->activeSelf());
  w.RunSeconds(2.1);  // the second hit's call at 5 s changes nothing
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(box->currentHealth(), 8);
}

// The hit at 0 s leaves a hide call due at 3 s, and the break at 1 s makes the crate go at 4 s.
// The checks fall at 3.5 s and 4.5 s, either side of that second moment.
TEST_F(BoxFixture, PendingCanvasCallsAfterTheBreakChangeNothing) {
  box->TakeDamage(3);
  w.RunSeconds(1);
  box->TakeDamage(30);
  w.RunSeconds(2.5);  // the first hit's call has run on the broken box
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_TRUE(crate->activeSelf());
  w.RunSeconds(1);
  EXPECT_FALSE(crate->activeSelf());
  EXPECT_FALSE(bar->activeSelf());
}

TEST_F(BoxFixture, AHitOfZeroShowsTheBarForThreeSecondsAndBreaksNothing) {
  std::vector<int> values;
  int hits = 0, breaks = 0;
  box->HitEvent.Subscribe([&] { ++hits; });
  box->DeiEvent.Subscribe([&] { ++breaks; });
  box->ChangeHealthValue.Subscribe([&](int c, int) { values.push_back(c); });
  box->TakeDamage(0);
  EXPECT_EQ(hits, 1);
  // The health event is raised even though the value stays at 10.
  EXPECT_EQ(values, std::vector<int>{10});
  EXPECT_TRUE(bar->activeSelf());
  w.RunSeconds(3);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(breaks, 0);
  EXPECT_TRUE(collider->enabled());
}

TEST_F(BoxFixture, TheRewardDropsOnceWhereTheBoxBroke) {
  box->TakeDamage(10);
  auto coins = ObjectsNamed(*w.scene, "CrateCoin");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_FLOAT_EQ(coins[0]->transform().position().x, -2.0f);
  EXPECT_FLOAT_EQ(coins[0]->transform().position().y, 0.5f);
  // The coin hangs under the shelf and not under the crate, which becomes inactive 3 s later and
  // would take the coin with it.
  EXPECT_EQ(coins[0]->transform().parent(), &shelf->transform());
}

TEST_F(BoxFixture, AHitThatStillReachesABrokenBoxDoesNotBreakItAgain) {
  int breaks = 0;
  box->DeiEvent.Subscribe([&] { ++breaks; });
  box->TakeDamage(10);
  box->TakeDamage(10);  // an arrow whose contact was recorded before the collider went off
  EXPECT_EQ(breaks, 1);
  // Health stays at 0 and not -10, so the second hit is dropped before it is subtracted.
  EXPECT_EQ(box->currentHealth(), 0);
  EXPECT_EQ(ObjectsNamed(*w.scene, "CrateCoin").size(), 1u);
}

}  // namespace
