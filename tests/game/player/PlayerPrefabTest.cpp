// The shipped player and arrow prefabs, loaded from the data folder and run on a strip of
// ground: the wiring in the files is what these check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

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

// A ladder up to a ledge beside it, its top level with the ledge: the climb ends with the
// knight's feet at the top, not a body height above in the air; letting go he stays there,
// and pushing sideways he steps off onto the ledge.
TEST_F(PlayerPrefab, AtALaddersTopTheKnightStopsLevelWithTheLedgeAndStepsOntoIt) {
  const Vec3 foot = player->transform().position() - Vec3(0, 0.765f, 0);
  constexpr float kTop = 3;
  GameObject& ladder = w.Object("Ladder", nullptr, foot + Vec3(0, kTop / 2, 0));
  ladder.AddComponent<BoxCollider>().SetSize({0.8f, kTop});
  ladder.GetComponent<BoxCollider>()->SetIsTrigger(true);
  ladder.AddComponent<Ladder>();
  GameObject& ledge = w.Object("Ledge", nullptr, foot + Vec3(3.4f, kTop - 0.5f, 0));
  ledge.SetTag("Ground");
  ledge.SetLayer(w.scene->LayerIndex("Ground"));
  ledge.AddComponent<Body>().SetBodyType(BodyType::Static);
  ledge.AddComponent<BoxCollider>().SetSize({6, 1});
  w.Frames(3);
  auto* mover = player->GetComponent<PlayerMover>();
  ASSERT_TRUE(mover->IsLadder);

  Hold(0, 1);
  float highest = 0;
  for (int frame = 0; frame < 150; ++frame) {
    w.Frame();
    highest = std::max(highest, player->transform().position().y - foot.y);
  }
  const float feetAtTop = kTop + 0.765f;
  EXPECT_NEAR(highest, feetAtTop, 0.1f) << "the climb ends with the feet at the top";
  Hold(0, 0);
  w.RunSeconds(1);
  EXPECT_NEAR(player->transform().position().y - foot.y, feetAtTop, 0.1f) << "no sliding back";
  Hold(1, 0);
  w.RunSeconds(0.6);
  Hold(0, 0);
  w.RunSeconds(0.3);
  EXPECT_GT(player->transform().position().x, foot.x + 1.5f) << "stepped off the ladder";
  EXPECT_NEAR(player->transform().position().y - foot.y, feetAtTop, 0.05f) << "standing on the ledge";
  EXPECT_TRUE(mover->IsGrounds);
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

// Ground built of pieces: flush tiles meeting at seams, then steps up and down lower than a
// tenth of a unit (a tile layer of boxes, a bridge laid on a ledge). The knight walks over all
// of it both ways without stopping.
TEST(KnightOnPiecedGround, WalksOverSeamsAndLowStepsBothWays) {
  TestWorld w{GameLayers()};
  ShippedPrefabs prefabs{w};
  w.engine.dataDir = std::string(EK_SOURCE_DIR) + "/data";
  struct Piece { float from, to, top; };
  std::vector<Piece> pieces;
  for (int i = 0; i < 8; ++i) pieces.push_back({float(i), float(i + 1), 0});
  for (Piece p : {Piece{8, 10, 0.02f}, Piece{10, 12, 0}, Piece{12, 14, 0.09f}, Piece{14, 15, 0.09f},
                  Piece{15, 17, 0.05f}, Piece{17, 22, 0}})
    pieces.push_back(p);
  for (const Piece& p : pieces) {
    GameObject& g = w.Object("Tile", nullptr, {(p.from + p.to) / 2, p.top - 0.5f, 0});
    g.SetTag("Ground");
    g.SetLayer(w.scene->LayerIndex("Ground"));
    g.AddComponent<Body>().SetBodyType(BodyType::Static);
    g.AddComponent<BoxCollider>().SetSize({p.to - p.from, 1});
  }
  auto& joystick = w.Object("Joystick").AddComponent<Joystick>();
  w.Begin();
  w.Frame();
  GameObject& knight = prefabs.Spawn("prefabs/player.json", {0.5f, 1, 0});
  SetLevelField(*knight.GetComponent<PlayerMover>(), "_joystick", Value(static_cast<Component*>(&joystick)));
  w.RunSeconds(0.5);
  struct Walk { float stick, reaches; };
  for (Walk walk : {Walk{1, 20.5f}, Walk{-1, 1}}) {
    w.engine.input.scriptedAxes = Vec2{walk.stick, 0};
    float slowest = 1e9f;  // over a tenth of a second: frames and physics steps do not line up
    w.RunSeconds(0.2);       // up to speed
    for (int tenth = 0; tenth < 50 && (knight.transform().position().x - walk.reaches) * walk.stick < 0; ++tenth) {
      const float before = knight.transform().position().x;
      w.Frames(6);
      slowest = std::min(slowest, std::fabs(knight.transform().position().x - before) * 10);
    }
    EXPECT_GE((knight.transform().position().x - walk.reaches) * walk.stick, 0)
        << "walking " << walk.stick << ": stopped at x = " << knight.transform().position().x;
    EXPECT_GT(slowest, 3.5f) << "walking " << walk.stick << ": never held up on the way";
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
