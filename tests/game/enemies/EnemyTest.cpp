/*
 * Checks how an enemy takes damage and dies, with its components on one object in a small test
 * world. A test calls Begin to run start-up, then TakeDamage directly, and reads the outcome from
 * the components and from callbacks. Enemy lowers its health, swaps the sprite material and raises
 * HitEvent, ChangeHealthValue and, at zero or below, DieEvent. EnemyEvents answers with sounds,
 * particles, the reward and the falling body. Delayed effects are reached by stepping frames of
 * 1/60 s, so the frame counts are part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyEvents.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// A skeleton standing on a patrol route: health, its bar, its sounds and its reward.
class EnemyFixture : public ::testing::Test {
 protected:
  // Builds the object but does not start the world, so a test can still change a field or
  // subscribe before start-up runs. The bar begins inactive, which lets a later active state be
  // put down to a hit.
  void SetUp() override {
    route = &w.Object("Route", nullptr, {10, 0, 0});
    skeleton = &w.Object("Skeleton", &route->transform(), {2, 1, 0});
    skeleton->SetTag("Enemy");
    body = &skeleton->AddComponent<Body>();
    body->SetBodyType(BodyType::Kinematic);
    sprite = &skeleton->AddComponent<SpriteRenderer>();
    sprite->SetMaterial("Bones");
    animator = &skeleton->AddComponent<Animator>();
    source = &skeleton->AddComponent<AudioSource>();
    particles = &skeleton->AddComponent<ParticleSystem>();
    enemy = &skeleton->AddComponent<Enemy>();
    events = &skeleton->AddComponent<EnemyEvents>();
    bar = &w.Object("HealthBar", &skeleton->transform());
    auto& canvas = bar->AddComponent<Canvas>();
    bar->SetActive(false);

    // Ten points of health is the figure the tests count from: a hit of 4 leaves 6, a hit of 10
    // kills exactly, and 25 ends at -15.
    SetField(*enemy, "_maxHealth", 10);
    SetField(*enemy, "_canvas", Value(static_cast<Component*>(&canvas)));
    SetField(*events, "_enemy", Value(static_cast<Component*>(enemy)));
    SetField(*events, "_hitClip", "skeleton_hit");
    SetField(*events, "_dieClip", "skeleton_die");
    SetField(*events, "_hitParticle", Value(static_cast<Component*>(particles)));
    SetField(*events, "_reward", Value(MakeTemplate("CoinReward", "Coins")));
  }

  // The frame after Begin lets start-up finish. Subscribers added after this call miss the opening
  // health report, so their counts start with the first hit.
  void Begin() {
    w.Begin();
    w.Frame();
  }

  // The world holds the objects; the pointers below only refer into it and are not deleted by the
  // fixture.
  TestWorld w{{"Default", "Ground", "Player", "Enemy"}};
  GameObject* route = nullptr;
  GameObject* skeleton = nullptr;
  GameObject* bar = nullptr;
  Body* body = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
  AudioSource* source = nullptr;
  ParticleSystem* particles = nullptr;
  Enemy* enemy = nullptr;
  EnemyEvents* events = nullptr;
};

TEST_F(EnemyFixture, StartsFullAndTellsTheBarBeforeTheFirstFrame) {
  std::vector<std::pair<int, int>> values;
  // Subscribed before Begin because the opening report of 10/10 is raised during start-up. A later
  // subscription would leave the list empty.
  enemy->ChangeHealthValue.Subscribe([&](int c, int m) { values.emplace_back(c, m); });
  Begin();
  EXPECT_EQ(enemy->currentHealth(), 10);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], std::make_pair(10, 10));
  EXPECT_FALSE(bar->activeSelf());
}

// The sound and material names an enemy shares with the others read back by name as they
// were set and as Start took them.
TEST_F(EnemyFixture, ItsClipAndMaterialNamesReadBackByName) {
  // Gives "?" when the field is not registered or does not hold text, so a missing field cannot
  // pass for a real name.
  auto read = [](const Component& c, const char* field) -> std::string {
    const auto value = Registry::GetField(c, field);
    const std::string* text = value ? value->get<std::string>() : nullptr;
    return text ? *text : "?";
  };
  EXPECT_EQ(read(*enemy, "_matBlink"), "");
  Begin();
  EXPECT_EQ(read(*events, "_hitClip"), "skeleton_hit");
  EXPECT_EQ(read(*events, "_dieClip"), "skeleton_die");
  EXPECT_EQ(read(*enemy, "_matBlink"), "EnemyBlink");
  EXPECT_EQ(read(*enemy, "_matDefault"), "Bones");
  // Changed after start-up to show that the clip name is looked up when the hit lands, not kept
  // from the start.
  SetField(*events, "_hitClip", "skeleton_hit_hard");
  enemy->TakeDamage(1);
  EXPECT_EQ(source->played(), std::vector<std::string>{"skeleton_hit_hard"});
}

TEST_F(EnemyFixture, ASurvivedHitBlinksRaisesHitThenHealthAndShowsTheBar) {
  Begin();
  Journal j;
  // The callbacks write down the material and the bar as they stand at that moment, which exposes
  // the order of steps inside a single TakeDamage call.
  enemy->HitEvent.Subscribe([&] { j.Add("Hit material=" + sprite->material()); });
  enemy->ChangeHealthValue.Subscribe([&](int c, int m) {
    j.Add("Health " + std::to_string(c) + "/" + std::to_string(m) + " bar=" + (bar->activeSelf() ? "on" : "off"));
  });
  enemy->DieEvent.Subscribe([&] { j.Add("Die"); });

  enemy->TakeDamage(4);

  // The blink is already on when HitEvent is raised, but the bar is still off during the health
  // report. It comes on before TakeDamage returns.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"Hit material=EnemyBlink", "Health 6/10 bar=off"}));
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_EQ(source->played(), std::vector<std::string>{"skeleton_hit"});
  EXPECT_EQ(particles->playCount(), 1);
  EXPECT_FALSE(animator->IsTriggerSet("Die"));
  // The bar has no time-out: it stays up while the enemy lives.
  w.RunSeconds(10);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_TRUE(skeleton->activeSelf());
}

TEST_F(EnemyFixture, TheKillingHitRunsTheWholeDeathAtOnceInOrder) {
  Begin();
  Journal j;
  enemy->HitEvent.Subscribe([&] { j.Add("Hit"); });
  enemy->ChangeHealthValue.Subscribe([&](int c, int m) { j.Add("Health " + std::to_string(c) + "/" + std::to_string(m)); });
  enemy->DieEvent.Subscribe([&] {
    // Sampled inside DieEvent: the bar is still up and the trigger unset here, so hiding the one
    // and setting the other must come after the event.
    j.Add(std::string("Die bar=") + (bar->activeSelf() ? "on" : "off") +
          " trigger=" + (animator->IsTriggerSet("Die") ? "set" : "unset"));
  });

  // 10 - 25 = -15, an overkill that also shows the health report carrying the negative value.
  enemy->TakeDamage(25);

  EXPECT_EQ(j.lines, (std::vector<std::string>{"Hit", "Health -15/10", "Die bar=on trigger=unset"}));
  EXPECT_EQ(enemy->currentHealth(), -15);  // never clamped
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_TRUE(animator->IsTriggerSet("Die"));
  EXPECT_EQ(source->played(), (std::vector<std::string>{"skeleton_hit", "skeleton_die"}));
  EXPECT_EQ(body->bodyType(), BodyType::Dynamic);  // the body falls while the death plays
  EXPECT_FALSE(body->meetsDynamicBodies()) << "the knight and his arrows pass the fallen body";
}

TEST_F(EnemyFixture, DeathTimelineMaterialAtFiftyMillisecondsObjectGoneAtThreeSeconds) {
  Begin();
  enemy->TakeDamage(10);
  EXPECT_EQ(sprite->material(), "EnemyBlink");
  w.Frames(2);  // 0.033 s
  EXPECT_EQ(sprite->material(), "EnemyBlink");
  w.Frames(1);  // 0.05 s
  EXPECT_EQ(sprite->material(), "Bones");
  // 2 + 1 + 176 = 179 frames, one short of 3 s. The next single frame makes 180 and ends the
  // death, so the delay is pinned to one frame.
  w.Frames(176);  // 2.983 s
  EXPECT_TRUE(skeleton->activeSelf());
  EXPECT_TRUE(animator->enabled());
  w.Frames(1);  // 3 s
  EXPECT_FALSE(skeleton->activeSelf());
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(skeleton->IsDestroyed());  // left in the level, inactive
}

TEST_F(EnemyFixture, HealthEndingAtExactlyZeroCountsAsDead) {
  // Overrides the fixture's 10 before start-up, which is when current health is filled from it.
  SetField(*enemy, "_maxHealth", 1);
  Begin();
  int deaths = 0;
  enemy->DieEvent.Subscribe([&] { ++deaths; });
  enemy->TakeDamage(1);
  EXPECT_EQ(enemy->currentHealth(), 0);
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyFixture, HitsWhileDyingAreIgnoredEntirely) {
  Begin();
  int hits = 0, deaths = 0, values = 0;
  enemy->HitEvent.Subscribe([&] { ++hits; });
  enemy->DieEvent.Subscribe([&] { ++deaths; });
  enemy->ChangeHealthValue.Subscribe([&](int, int) { ++values; });
  enemy->TakeDamage(10);
  // Six frames are 0.1 s, past the 0.05 s restore, so a blink started by a later hit would show in
  // the material check.
  w.Frames(6);  // the blink is over
  // A second collider of the same enemy caught by the same swing, then a late arrow.
  enemy->TakeDamage(5);
  // 36 frames since death, 0.6 s, is well short of 3 s: the object is still active and the late
  // hit is refused because the enemy is dying.
  w.Frames(30);
  enemy->TakeDamage(5);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(values, 1);
  EXPECT_EQ(enemy->currentHealth(), 0);
  EXPECT_EQ(sprite->material(), "Bones");  // no new blink
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(ObjectsNamed(*w.scene, "CoinReward").size(), 1u);
}

TEST_F(EnemyFixture, AHitOfZeroIsStillAHit) {
  Begin();
  std::vector<int> values;
  int hits = 0, deaths = 0;
  enemy->HitEvent.Subscribe([&] { ++hits; });
  enemy->DieEvent.Subscribe([&] { ++deaths; });
  enemy->ChangeHealthValue.Subscribe([&](int c, int) { values.push_back(c); });
  // Zero damage takes the usual path: events, blink and bar, with the health reported unchanged at
  // 10.
  enemy->TakeDamage(0);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(values, std::vector<int>{10});
  EXPECT_EQ(sprite->material(), "EnemyBlink");
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_EQ(deaths, 0);
}

TEST_F(EnemyFixture, EachHitRestoresTheMaterialFiftyMillisecondsAfterItself) {
  Begin();
  enemy->TakeDamage(1);
  // The second hit comes at frame 2, and the first hit's restore at frame 3 cuts its blink short.
  // Restores are not merged or postponed; the second one falls due at frame 5.
  w.Frames(2);  // 0.033 s: a second hit
  enemy->TakeDamage(1);
  w.Frames(1);  // 0.05 s after the first: its call restores the material
  EXPECT_EQ(sprite->material(), "Bones");
  EXPECT_EQ(enemy->currentHealth(), 8);
  w.Frames(2);  // the second hit's own call runs too and changes nothing visible
  EXPECT_EQ(sprite->material(), "Bones");
}

TEST_F(EnemyFixture, TheRewardLandsWhereTheEnemyDiedUnderTheSameParent) {
  Begin();
  // Moved away from where it was built, so a reward placed at the starting position would fail the
  // checks below.
  skeleton->transform().SetPosition({13.5f, 0.5f, 0});  // it has walked along its route
  enemy->TakeDamage(99);
  auto rewards = ObjectsNamed(*w.scene, "CoinReward");
  ASSERT_EQ(rewards.size(), 1u);
  const Vec3 at = rewards[0]->transform().position();
  EXPECT_FLOAT_EQ(at.x, 13.5f);
  EXPECT_FLOAT_EQ(at.y, 0.5f);
  EXPECT_EQ(rewards[0]->transform().parent(), &route->transform());
  EXPECT_EQ(rewards[0]->transform().eulerAngles().y, 0.0f);
  EXPECT_EQ(rewards[0]->tag(), "Coins");
}

TEST_F(EnemyFixture, EventsStopFollowingTheEnemyWhileDisabled) {
  Begin();
  // Disabled after start-up and before the hit. The sounds, the reward and the switch to a dynamic
  // body all depend on EnemyEvents being enabled.
  events->SetEnabled(false);
  enemy->TakeDamage(10);
  EXPECT_TRUE(source->played().empty());
  EXPECT_TRUE(ObjectsNamed(*w.scene, "CoinReward").empty());
  EXPECT_EQ(body->bodyType(), BodyType::Kinematic);
}

}  // namespace
