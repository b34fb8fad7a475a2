// How enemy blows reach the player: the melee circle of EnemyAttack (one hit at most, only on
// the player's layers), the contact damage of EnemyHitBox and TriggerHit (once per entry),
// and the hit box that goes with its enemy's death.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyHitBox.h"
#include "game/enemies/TriggerHit.h"
#include "tests/game/enemies/WalkerKit.h"

using namespace ek;
using namespace ek::test;

namespace {

// A player that code moves, with a collider on the "Player" layer.
struct Arena {
  // The player starts at x = 20, clear of everything near the origin, and has no gravity so that
  // it stays at the height where Place puts it.
  Arena() {
    player = &w.Object("Player", nullptr, {20, 0, 0});
    player->SetLayer(w.scene->LayerIndex("Player"));
    player->AddComponent<Body>().SetGravityScale(0);
    player->AddComponent<BoxCollider>().SetSize({0.8f, 1.6f});
    knight = &player->AddComponent<Player>();
  }
  // This jumps without a sweep. Physics notices the new overlap in a following frame, so callers
  // run a few frames before they check.
  void Place(float x) { player->transform().SetPosition({x, 0, 0}); }
  int Health() const { return knight->currentHealth(); }

  TestWorld w{FightLayers()};
  GameObject* player = nullptr;
  Player* knight = nullptr;
};

class Blows : public ::testing::Test, public Arena {};

TEST_F(Blows, AMeleeBlowHitsThePlayerOnceInsideItsCircleOnItsLayers) {
  EnemyRig goblin(w, "Goblin", {0, 0, 0});
  // The club at x = 0.8 with a range of 0.5 searches from 0.3 to 1.3 along the x axis. The twin
  // covers 1.0 to 1.4, and the player placed at 1.5 covers 1.1 to 1.9, so both reach into the
  // circle.
  GameObject& club = w.Object("Club", &goblin.object->transform(), {0.8f, 0, 0});
  auto& attack = goblin.object->AddComponent<EnemyAttack>();
  SetField(attack, "_damage", 15);
  SetField(attack, "_attackPoint", Ref(club));
  SetField(attack, "_range", 0.5f);
  SetField(attack, "_whatIsPlayer", LayerMask::Of(w.scene->LayerIndex("Player")));
  GameObject& twin = w.Object("Twin", nullptr, {1.2f, 0, 0});  // a second player collider in the circle
  twin.SetLayer(w.scene->LayerIndex("Player"));
  twin.AddComponent<CircleCollider>().SetRadius(0.2f);
  twin.AddComponent<Player>();
  w.Begin();
  w.Frame();
  // With two targets in the circle, the test does not fix which one is hit; only the sum of both
  // healths is certain.
  const auto total = [&] { return Health() + twin.GetComponent<Player>()->currentHealth(); };
  attack.OnAttack();
  EXPECT_EQ(Health(), 100) << "the player stands far away";
  EXPECT_EQ(total(), 200 - 15);
  Place(1.5f);
  w.Frames(2);
  attack.OnAttack();
  EXPECT_EQ(total(), 200 - 30) << "one hit per blow with two in the circle";
  SetField(attack, "_whatIsPlayer", LayerMask::Of(w.scene->LayerIndex("Enemy")));
  attack.OnAttack();
  EXPECT_EQ(total(), 200 - 30) << "other layers are not searched";
}

TEST_F(Blows, ContactHurtsOncePerEntry) {
  struct Case { const char* name; bool onEnemy; };
  for (Case c : {Case{"EnemyHitBox", true}, Case{"TriggerHit", false}}) {
    // A fresh arena for each case starts again from full health and keeps the two areas apart.
    Arena f;
    GameObject& area = f.w.Object("Spikes", nullptr, {0, 0, 0});
    area.AddComponent<BoxCollider>().SetIsTrigger(true);
    if (c.onEnemy) SetField(area.AddComponent<EnemyHitBox>(), "_damage", 7);
    else SetField(area.AddComponent<TriggerHit>(), "_damage", 7);
    f.w.Begin();
    f.Place(0);
    // About 120 frames inside cost a single hit: 100 - 7 = 93.
    f.w.RunSeconds(2);
    EXPECT_EQ(f.Health(), 93) << c.name << ": staying inside hurts no more";
    f.Place(20);
    f.w.Frames(3);
    EXPECT_EQ(f.Health(), 93) << c.name << ": leaving does nothing";
    f.Place(0);
    f.w.Frames(3);
    EXPECT_EQ(f.Health(), 86) << c.name << ": coming back hurts again";
  }
}

TEST_F(Blows, AHitBoxGoesWithItsEnemysDeathAndTheEnemyStays) {
  EnemyRig goblin(w, "Goblin", {0, 0, 0});
  GameObject& box = w.Object("HitBox", &goblin.object->transform());
  box.AddComponent<BoxCollider>().SetIsTrigger(true);
  auto& hitBox = box.AddComponent<EnemyHitBox>();
  SetField(hitBox, "_damage", 7);
  // This reference ties the box to the goblin's death; the box is a separate object with its own
  // component.
  SetField(hitBox, "_enemy", Ref(*goblin.enemy));
  w.Begin();
  Place(0);
  w.Frames(3);
  ASSERT_EQ(Health(), 93);
  goblin.enemy->TakeDamage(10);
  EXPECT_FALSE(box.activeSelf());
  EXPECT_TRUE(goblin.object->activeSelf());
  // Leaving and coming back makes a new entry. A player who just stayed inside would not be hurt
  // again anyway, and the check would prove nothing.
  Place(20);
  w.Frames(3);
  Place(0);
  w.Frames(3);
  EXPECT_EQ(Health(), 93) << "the dying enemy no longer hurts";
}

}  // namespace
