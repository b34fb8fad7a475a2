// The shipped enemy prefabs with their animations, spawned beside a player: the animation
// events deal the blows and fire the shots, so these check the wiring of the files.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/EnemyFly.h"
#include "game/enemies/ShootIdleEnemy.h"
#include "tests/game/enemies/WalkerKit.h"
#include "tests/support/ShippedPrefabs.h"

using namespace ek;
using namespace ek::test;

namespace {

class EnemyPrefabs : public ::testing::Test {
 protected:
  EnemyPrefabs() {
    w.engine.dataDir = std::string(EK_SOURCE_DIR) + "/data";
    ground = &w.Object("Ground", nullptr, {0, -0.5f, 0});
    ground->SetTag("Ground");
    ground->SetLayer(w.scene->LayerIndex("Ground"));
    ground->AddComponent<BoxCollider>().SetSize({60, 1});
    player = &w.Object("Player", nullptr, {0, 0.75f, 0});
    player->SetLayer(w.scene->LayerIndex("Player"));
    player->AddComponent<Body>().SetFixedRotation(true);
    player->AddComponent<BoxCollider>().SetSize({0.75f, 1.5f});
    knight = &player->AddComponent<Player>();
    w.Begin();
    w.Frame();
  }
  int Health() const { return knight->currentHealth(); }

  TestWorld w{FightLayers()};
  ShippedPrefabs prefabs{w};
  GameObject* ground = nullptr;
  GameObject* player = nullptr;
  Player* knight = nullptr;
};

// The first swing comes at once; its animation lands the club a quarter second later.
TEST_F(EnemyPrefabs, TheClubGoblinsSwingLandsThroughItsAnimation) {
  GameObject& goblin = prefabs.Spawn("prefabs/goblin_fighter.json", {1.1f, 0.55f, 0});
  w.Frames(3);
  EXPECT_EQ(goblin.GetComponent<Animator>()->state(), "Attack1");
  EXPECT_EQ(Health(), 100) << "not before the club comes down";
  w.RunSeconds(0.4);
  EXPECT_EQ(Health(), 90);
  EXPECT_TRUE(goblin.transform().eulerAngles() == Vec3(0, 180, 0)) << "it turned to the knight on its left";
}

TEST_F(EnemyPrefabs, TheScoutsThornsHurtOnContactAndGoWithItsDeath) {
  GameObject& scout = prefabs.Spawn("prefabs/thorn_scout.json", {0.4f, 0.55f, 0});
  w.Frames(3);
  EXPECT_EQ(Health(), 95);
  scout.GetComponent<Enemy>()->TakeDamage(100);
  EXPECT_FALSE(scout.transform().Find("Thorns")->gameObject().activeSelf());
}

TEST_F(EnemyPrefabs, TheBatFliesInAndBites) {
  GameObject& home = w.Object("Roost", nullptr, {3, 3, 0});
  GameObject& bat = prefabs.Spawn("prefabs/bat.json", {3, 3, 0});
  SetField(*bat.GetComponent<EnemyFly>(), "_startPosition", Ref(home));
  w.RunSeconds(2.5);
  EXPECT_TRUE(bat.GetComponent<EnemyFly>()->IsAttack);
  EXPECT_LT(Health(), 100);
}

// Turned to face left, as the level places it: the watch area and the bullets look left.
TEST_F(EnemyPrefabs, TheTurretSeesThePlayerInFrontAndItsBulletHurts) {
  GameObject& turret = prefabs.Spawn("prefabs/turret.json", {6, 0.45f, 0});
  turret.transform().SetEulerAngles({0, 180, 0});
  w.Frames(3);
  auto* shooter = turret.transform().Find("Gun")->gameObject().GetComponent<ShootIdleEnemy>();
  EXPECT_TRUE(shooter->IsShoot);
  w.RunSeconds(0.3);
  const auto bullets = ObjectsNamed(*w.scene, "Bullet");
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_LT(bullets[0]->GetComponent<Body>()->velocity().x, 0);
  Weak<GameObject> bullet(bullets[0]);
  w.RunSeconds(1);
  EXPECT_EQ(Health(), 90);
  EXPECT_EQ(bullet.get(), nullptr) << "it burst on the knight";
}

}  // namespace
