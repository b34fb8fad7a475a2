// Shooting enemies: the watch area that fires once on every entry of the player and then at
// the shooter's cadence, IsOver, the shut-down on death; and the bullets the shot spawns:
// they hurt and burst on the player, burst on ground, pass through the rest, and end after
// 2 s of flight without a burst.
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyIdle.h"
#include "game/enemies/ShootIdleEnemy.h"
#include "tests/game/enemies/WalkerKit.h"
#include "tests/support/ShippedPrefabs.h"

using namespace ek;
using namespace ek::test;

namespace {

// A turret whose watch area spans x from -5 to 5, and a player that code moves in and out.
class Watch : public ::testing::Test {
 protected:
  Watch() {
    turret = &w.Object("Turret");
    watchArea = &turret->AddComponent<BoxCollider>();
    watchArea->SetSize({10, 4});
    watchArea->SetIsTrigger(true);
    idle = &turret->AddComponent<EnemyIdle>();
    gun = new EnemyRig(w, "Gun", {});
    gun->object->transform().SetParent(&turret->transform(), false);
    shooter = &gun->object->AddComponent<ShootIdleEnemy>();
    SetField(*shooter, "_timeBetwenAttack", 2.0f);
    SetField(*idle, "_shoot", Ref(*shooter));
    SetField(*idle, "_enemy", Ref(*gun->enemy));

    player = &w.Object("Player", nullptr, {20, 0, 0});
    player->SetLayer(w.scene->LayerIndex("Player"));
    player->AddComponent<Body>().SetGravityScale(0);
    player->AddComponent<BoxCollider>().SetSize({0.8f, 1.6f});
    player->AddComponent<Player>();
  }
  ~Watch() override { delete gun; }
  void Place(float x) { player->transform().SetPosition({x, 0, 0}); }

  TestWorld w{FightLayers()};
  GameObject* turret = nullptr;
  BoxCollider* watchArea = nullptr;
  EnemyIdle* idle = nullptr;
  EnemyRig* gun = nullptr;
  ShootIdleEnemy* shooter = nullptr;
  GameObject* player = nullptr;
};

TEST_F(Watch, FiresOnEntryThenAtItsCadenceUntilThePlayerLeaves) {
  w.Begin();
  SwingLog shots(w, *shooter);
  shots.Run(0.5, *gun->animator);
  EXPECT_TRUE(shots.times.empty()) << "nobody watched yet";
  Place(0);
  shots.Run(2.1, *gun->animator);
  ASSERT_EQ(shots.times.size(), 3u);
  EXPECT_TRUE(shooter->IsShoot);
  EXPECT_EQ(gun->animator->state(), "Attack");
  for (std::size_t k = 1; k < shots.times.size(); ++k) EXPECT_GT(shots.times[k] - shots.times[k - 1], 1.0 - 1e-6);
  Place(20);
  shots.Run(2, *gun->animator);
  EXPECT_FALSE(shooter->IsShoot);
  EXPECT_EQ(shots.times.size(), 3u);
}

// Out and back in before the interval has passed: the entry's own shot is refused too.
TEST_F(Watch, OneShotPerEntryNeverBeforeTheNextTime) {
  w.Begin();
  SwingLog shots(w, *shooter);
  Place(0);
  shots.Run(0.2, *gun->animator);
  Place(20);
  shots.Run(0.2, *gun->animator);
  Place(0);
  shots.Run(0.2, *gun->animator);
  EXPECT_EQ(shots.times.size(), 1u);
  shots.Run(0.7, *gun->animator);
  EXPECT_EQ(shots.times.size(), 2u);
}

// The entry's own shot comes from the watch area, not from the shooter's frame.
TEST_F(Watch, WhileIsOverOnlyAnEntryShoots) {
  gun->controller->IsOver = true;
  w.Begin();
  SwingLog shots(w, *shooter);
  Place(0);
  shots.Run(3, *gun->animator);
  EXPECT_EQ(shots.times.size(), 1u);
  gun->controller->IsOver = false;
  shots.Run(0.1, *gun->animator);
  EXPECT_EQ(shots.times.size(), 2u);
}

TEST_F(Watch, AnyPlayerColliderLeavingStopsTheShooting) {
  GameObject& shield = w.Object("Shield", nullptr, {20, 0, 0});
  shield.AddComponent<Body>().SetGravityScale(0);
  shield.AddComponent<CircleCollider>().SetRadius(0.3f);
  shield.AddComponent<Player>();
  w.Begin();
  SwingLog shots(w, *shooter);
  Place(0);
  shield.transform().SetPosition({1, 0, 0});  // both in the same step: the second Shoot does nothing
  shots.Run(0.1, *gun->animator);
  EXPECT_EQ(shots.times.size(), 1u);
  shield.transform().SetPosition({20, 0, 0});
  shots.Run(3, *gun->animator);
  EXPECT_FALSE(shooter->IsShoot) << "the knight is still inside";
  EXPECT_EQ(shots.times.size(), 1u);
}

TEST_F(Watch, DeathShutsTheAreaTheShooterAndItselfDown) {
  w.Begin();
  w.Frame();
  gun->enemy->TakeDamage(10);
  EXPECT_FALSE(watchArea->enabled());
  EXPECT_FALSE(shooter->enabled());
  EXPECT_FALSE(idle->enabled());
  SwingLog shots(w, *shooter);
  Place(0);
  shots.Run(1, *gun->animator);
  EXPECT_TRUE(shots.times.empty());
}

// Bullets from the shipped prefab, against a player, a ground strip and an enemy.
struct BulletRange {
  BulletRange() {
    player = &w.Object("Player", nullptr, {5, 0, 0});
    player->SetLayer(w.scene->LayerIndex("Player"));
    player->AddComponent<Body>().SetGravityScale(0);
    player->AddComponent<BoxCollider>().SetSize({0.8f, 1.6f});
    knight = &player->AddComponent<Player>();
    w.Begin();
    w.Frame();
  }
  GameObject& Fire(Vec3 from, Vec3 facing = {}) {
    GameObject& shooter = w.Object("Shooter", nullptr, from);
    shooter.transform().SetEulerAngles(facing);
    auto& attack = shooter.AddComponent<EnemyAttack>();
    SetField(attack, "_shootPoint", Ref(shooter));
    SetField(attack, "_bullet", Value(prefabs.Load("prefabs/bullet.json")));
    attack.OnShootBullet();
    return *ObjectsNamed(*w.scene, "Bullet").back();
  }
  std::size_t Bursts() const { return ObjectsNamed(*w.scene, "BulletBurst").size(); }

  TestWorld w{FightLayers()};
  ShippedPrefabs prefabs{w};
  GameObject* player = nullptr;
  Player* knight = nullptr;
};

class Bullets : public ::testing::Test, public BulletRange {};

TEST_F(Bullets, OneHitsThePlayerBurstsAndIsGone) {
  Weak<GameObject> bullet(&Fire({0, 0, 0}));
  w.RunSeconds(1);
  EXPECT_EQ(bullet.get(), nullptr);
  EXPECT_LT(knight->currentHealth(), 100);
  EXPECT_EQ(Bursts(), 1u);
}

TEST_F(Bullets, OneThatMeetsNothingEndsAfterTwoSecondsWithoutABurst) {
  Weak<GameObject> bullet(&Fire({0, 0, 0}, {0, 180, 0}));  // facing away from the player
  w.RunSeconds(1.9);
  ASSERT_NE(bullet.get(), nullptr);
  EXPECT_LT(bullet->transform().position().x, -5.0f) << "it flies the way the shooter faces";
  w.RunSeconds(0.2);
  EXPECT_EQ(bullet.get(), nullptr);
  EXPECT_EQ(Bursts(), 0u);
  EXPECT_EQ(knight->currentHealth(), 100);
}

TEST_F(Bullets, GroundStopsItOtherThingsDoNot) {
  struct Case { const char* tag; bool kinematic; bool bursts; };
  for (Case c : {Case{"Ground", false, true}, Case{"Enemy", true, false}, Case{"Box", false, false}}) {
    BulletRange f;
    GameObject& wall = f.w.Object("Wall", nullptr, {2.5f, 0, 0});
    wall.SetTag(c.tag);
    if (c.kinematic) wall.AddComponent<Body>().SetBodyType(BodyType::Kinematic);
    wall.AddComponent<BoxCollider>().SetSize({0.5f, 3});
    Weak<GameObject> bullet(&f.Fire({0, 0, 0}));
    f.w.RunSeconds(0.45);  // at the prefab's speed: at the wall, short of the player
    EXPECT_EQ(bullet.get() == nullptr, c.bursts) << c.tag;
    EXPECT_EQ(f.Bursts(), c.bursts ? 1u : 0u) << c.tag;
  }
}

}  // namespace
