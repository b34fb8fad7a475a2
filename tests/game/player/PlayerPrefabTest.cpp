// The shipped player and arrow prefabs, loaded from the data folder and run on a strip of
// ground: the wiring in the files is what these check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/services/PreferenceStore.h"
#include "game/enemies/Enemy.h"
#include "game/player/Ladder.h"
#include "game/player/PlayerArrow.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/ShippedPrefabs.h"

namespace ek::test {
namespace {

class PlayerPrefab : public ::testing::Test {
 protected:
  void SetUp() override {
    w.engine.dataDir = std::string(EK_SOURCE_DIR) + "/data";  // the knight's animations
    w.prefs().SetInt(Hit::SwordDamage, 4);
    w.prefs().SetInt(PlayerArrow::ArrowDamage, 3);
    AddGround(w);
    joystick = &w.Object("Joystick").AddComponent<Joystick>();
    w.Begin();
    w.Frame();
    player = &Spawn("prefabs/player.json", {0, 1, 0});
    SetLevelField(*player->GetComponent<PlayerMover>(), "_joystick", Value(static_cast<Component*>(joystick)));
    w.RunSeconds(0.5);  // lands on the ground
  }

  GameObject& Spawn(const std::string& file, Vec3 at) { return prefabs.Spawn(file, at); }
  void Hold(float x, float y) { w.engine.input.scriptedAxes = Vec2{x, y}; }

  TestWorld w{GameLayers()};
  ShippedPrefabs prefabs{w};
  Joystick* joystick = nullptr;
  GameObject* player = nullptr;
};

TEST_F(PlayerPrefab, StandsOnTheGroundAndWalksBothWays) {
  auto* mover = player->GetComponent<PlayerMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(mover->IsGrounds);
  EXPECT_EQ(player->layer(), w.scene->LayerIndex("Player"));
  const float startX = player->transform().position().x;
  Hold(1, 0);
  w.RunSeconds(0.5);
  EXPECT_GT(player->transform().position().x, startX + 1.5f);
  Hold(-1, 0);
  w.RunSeconds(0.1);
  EXPECT_EQ(player->transform().eulerAngles(), Vec3(0, 180, 0));
  Hold(0, 0);
  w.engine.input.PressKey(Key::Space);
  w.RunSeconds(0.2);
  EXPECT_GT(player->transform().position().y, 1.5f) << "the jump lifts the player";
}

TEST_F(PlayerPrefab, TheSwordPointReachesAnEnemyInFront) {
  GameObject& goblin = Spawn("prefabs/enemy.json", player->transform().position() + Vec3(0.9f, 0, 0));
  w.Frame();
  auto* enemy = goblin.GetComponent<Enemy>();
  player->GetComponent<DamageHit>()->DamageSword();
  EXPECT_EQ(enemy->currentHealth(), enemy->maxHealth() - 4);
}

// The attack button starts the animation; the strike itself comes from its event.
TEST_F(PlayerPrefab, TheSwordAttackAnimationDeliversTheStrike) {
  GameObject& goblin = Spawn("prefabs/enemy.json", player->transform().position() + Vec3(0.9f, 0, 0));
  w.Frame();
  auto* enemy = goblin.GetComponent<Enemy>();
  player->GetComponent<PlayerAttack>()->SwordAttack();
  EXPECT_EQ(enemy->currentHealth(), enemy->maxHealth()) << "no damage before the swing lands";
  w.RunSeconds(0.4);
  EXPECT_EQ(enemy->currentHealth(), enemy->maxHealth() - 4);
}

// The fired arrow flies the way the player faces, strikes the first enemy it meets with the
// saved arrow damage and ends in its effect.
TEST_F(PlayerPrefab, AFiredArrowFliesToTheEnemyAndEndsInItsEffect) {
  w.prefs().SetInt(PlayerInventory::CountArrow, 1);
  auto* inventory = player->GetComponent<PlayerInventory>();
  inventory->RefreshInventory();
  GameObject& goblin = Spawn("prefabs/enemy.json", player->transform().position() + Vec3(-4, 0, 0));
  player->transform().SetEulerAngles({0, 180, 0});
  w.Frame();
  inventory->UseArrow();
  // The effect removes itself once its sparks fade, so every effect seen on the way is counted.
  std::set<std::uint64_t> effects;
  for (int frame = 0; frame < 48; ++frame) {
    w.Frame();
    for (const auto& o : w.scene->objects())
      if (!o->IsDestroyed() && o->name() == "ArrowHit") effects.insert(o->id());
  }
  auto* enemy = goblin.GetComponent<Enemy>();
  EXPECT_EQ(enemy->currentHealth(), enemy->maxHealth() - 3);
  int arrows = 0;
  for (const auto& o : w.scene->objects()) arrows += !o->IsDestroyed() && o->name() == "PlayerArrow";
  EXPECT_EQ(arrows, 0);
  EXPECT_EQ(effects.size(), 1u);
}

// Real contacts through the physics world: a pickup's trigger area and a ladder's.
TEST_F(PlayerPrefab, WalkingIntoAnArrowBundleCountsItOnce) {
  Spawn("prefabs/reward_arrows.json", player->transform().position() + Vec3(1.5f, 0, 0));
  Hold(1, 0);
  w.RunSeconds(0.6);
  EXPECT_EQ(player->GetComponent<PlayerInventory>()->arrow(), 3);
  EXPECT_EQ(w.prefs().GetInt(PlayerInventory::CountArrow), 3);
}

TEST_F(PlayerPrefab, ClimbsALadderAndHangsOnItWhenReleased) {
  GameObject& ladder = w.Object("Ladder", nullptr, player->transform().position() + Vec3(0, 2, 0));
  ladder.AddComponent<BoxCollider>().SetSize({1, 6});
  ladder.GetComponent<BoxCollider>()->SetIsTrigger(true);
  ladder.AddComponent<Ladder>();
  w.Frames(3);
  auto* mover = player->GetComponent<PlayerMover>();
  ASSERT_TRUE(mover->IsLadder);
  const float startY = player->transform().position().y;
  Hold(0, 1);
  w.RunSeconds(0.5);
  EXPECT_GT(player->transform().position().y, startY + 1);
  Hold(0, 0);
  w.Frames(2);
  const float hangY = player->transform().position().y;
  w.RunSeconds(0.5);
  EXPECT_NEAR(player->transform().position().y, hangY, 1e-3);
  EXPECT_FLOAT_EQ(player->GetComponent<Animator>()->speed(), 0);
}

// Jumping at an obstacle while holding into it: the knight rises as on open ground and slides
// down its side instead of hanging on it.
TEST_F(PlayerPrefab, JumpingAgainstAnObstacleWhileHoldingIntoItSlidesDownItsSide) {
  struct Obstacle {
    const char* name;
    bool hasBody;  // a gate moved by code has a kinematic body; a wall is part of the static world
  };
  auto* mover = player->GetComponent<PlayerMover>();
  for (Obstacle o : {Obstacle{"wall", false}, Obstacle{"gate", true}}) {
    const Vec3 start = player->transform().position();
    GameObject& side = w.Object(o.name, nullptr, start + Vec3(0.9f, 2.5f, 0));
    if (o.hasBody) side.AddComponent<Body>().SetBodyType(BodyType::Kinematic);
    side.AddComponent<BoxCollider>().SetSize({1, 6});
    Hold(1, 0);
    w.RunSeconds(0.2);  // pressed against it
    w.engine.input.PressKey(Key::Space);
    float highest = start.y;
    for (int frame = 0; frame < 72; ++frame) {
      w.Frame();
      highest = std::max(highest, player->transform().position().y);
    }
    w.engine.input.ReleaseKey(Key::Space);
    EXPECT_GT(highest, start.y + 1.8f) << o.name << ": the jump rises in full beside it";
    EXPECT_TRUE(mover->IsGrounds) << o.name << ": back on the ground, not hanging on its side";
    EXPECT_NEAR(player->transform().position().y, start.y, 0.02f) << o.name;
    Hold(0, 0);
    side.SetActive(false);
    w.Frame();
  }
}

// A fallen goblin is no obstacle while its death plays: an arrow flies on past it to the next
// foe, the knight walks through it, and it stays where it fell.
TEST_F(PlayerPrefab, AFallenGoblinNeitherStopsArrowsNorBlocksNorMoves) {
  w.prefs().SetInt(PlayerInventory::CountArrow, 1);
  auto* inventory = player->GetComponent<PlayerInventory>();
  inventory->RefreshInventory();
  const Vec3 start = player->transform().position();
  GameObject& fallen = Spawn("prefabs/goblin_fighter.json", {start.x + 2.5f, 0.5f, 0});
  GameObject& next = Spawn("prefabs/enemy.json", {start.x + 6, 0.5f, 0});
  w.Frame();
  fallen.GetComponent<Enemy>()->TakeDamage(100);
  w.RunSeconds(0.3);  // it settles on the ground
  const Vec3 lies = fallen.transform().position();
  EXPECT_NEAR(lies.y, 0.5f, 0.05f) << "it rests on the ground";
  inventory->UseArrow();
  w.RunSeconds(0.6);
  auto* foe = next.GetComponent<Enemy>();
  EXPECT_EQ(foe->currentHealth(), foe->maxHealth() - 3) << "the arrow flew on to the next foe";
  Hold(1, 0);
  w.RunSeconds(1);
  EXPECT_GT(player->transform().position().x, lies.x + 1) << "walked through it";
  EXPECT_NEAR(fallen.transform().position().x, lies.x, 1e-3f) << "not pushed";
  EXPECT_NEAR(fallen.transform().position().y, lies.y, 1e-3f);
  EXPECT_TRUE(fallen.activeSelf()) << "still playing its death";
}

}  // namespace
}  // namespace ek::test
