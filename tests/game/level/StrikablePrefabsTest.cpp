// The shipped prefabs of what the player strikes, loaded from the data folder and spawned
// into a small world: the wiring in the files is what these check.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Box.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/level/chests/CampFire.h"
#include "game/level/chests/Chest.h"
#include "game/level/triggers/Lever.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/player/Player.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/ShippedPrefabs.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

class StrikablePrefabs : public ::testing::Test {
 protected:
  // The world is already running when a test body starts, so prefabs are spawned into a live
  // scene.
  void SetUp() override {
    w.Begin();
    w.Frame();
  }

  // Steps one frame after spawning, so a test meets an object that has already been through an
  // update.
  GameObject& Spawn(const std::string& file, Vec3 at = {}) {
    GameObject& g = prefabs.Spawn(file, at);
    w.Frame();
    return g;
  }

  std::size_t CountTagged(const std::string& tag) const { return w.scene->FindAllWithTag(tag).size(); }

  TestWorld w{{"Default", "Ground", "Player", "Enemy", "Box", "Lever", "Training", "CampFire"}};
  ShippedPrefabs prefabs{w};
};

TEST_F(StrikablePrefabs, TheEnemyIsTaggedShowsItsBarAndDropsCoinsWhereItDies) {
  GameObject& goblin = Spawn("prefabs/enemy.json", {4, 1, 0});
  EXPECT_EQ(goblin.tag(), "Enemy");
  EXPECT_EQ(goblin.layer(), w.scene->LayerIndex("Enemy"));
  ASSERT_NE(goblin.GetComponent<EnemyController>(), nullptr);
  auto* enemy = goblin.GetComponent<Enemy>();
  ASSERT_NE(enemy, nullptr);
  // Looked up in two steps so that a missing bar fails the assertion below instead of
  // dereferencing null.
  GameObject* bar = goblin.transform().Find("HealthBar") ? &goblin.transform().Find("HealthBar")->gameObject() : nullptr;
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->activeSelf());

  enemy->TakeDamage(1);
  EXPECT_TRUE(bar->activeSelf());
  // Read straight after the hit, with no frame run in between.
  EXPECT_EQ(goblin.GetComponent<SpriteRenderer>()->material(), "EnemyBlink");
  // One point is already gone, so a full bar's worth of damage is more than enough to kill.
  enemy->TakeDamage(enemy->maxHealth());
  EXPECT_EQ(CountTagged("Coins"), 3u);
  for (GameObject* coin : w.scene->FindAllWithTag("Coins")) EXPECT_NEAR(coin->transform().position().x, 4, 0.5);
  // The dead goblin is switched off in the end, not removed, so the reference can still be read.
  w.RunSeconds(3);
  EXPECT_FALSE(goblin.activeSelf());
}

TEST_F(StrikablePrefabs, TheBoxBreaksOnItsHealthAndLeavesACoin) {
  GameObject& crate = Spawn("prefabs/box.json", {-2, 0, 0});
  EXPECT_EQ(crate.tag(), "Box");
  auto* box = crate.GetComponent<Box>();
  ASSERT_NE(box, nullptr);
  box->TakeDamage(box->maxHealth());
  EXPECT_FALSE(crate.GetComponent<Collider2D>()->enabled());
  EXPECT_EQ(CountTagged("Coins"), 1u);
}

TEST_F(StrikablePrefabs, ACoinVanishesWhenThePlayerReachesIt) {
  GameObject& coin = Spawn("prefabs/coin.json");
  GameObject& player = w.Object("Player");
  player.AddComponent<Player>();
  auto& feet = player.AddComponent<CircleCollider>();
  // Hands the coin the contact directly, so neither object has to be moved into the other.
  w.scene->SendTriggerEnter(coin, feet);
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_EQ(ObjectsNamed(*w.scene, "CoinSparkle").size(), 1u);
}

TEST_F(StrikablePrefabs, TheLeverOpensTheDoorAndTheGateAndShowsTheBridge) {
  GameObject& group = Spawn("prefabs/lever_door_gate.json");
  auto child = [&](const char* name) -> GameObject& { return group.transform().Find(name)->gameObject(); };
  GameObject& lever = child("Lever");
  EXPECT_EQ(lever.layer(), w.scene->LayerIndex("Lever"));
  // The effects come in two stages. At once the door's animation starts, the gate stops blocking
  // and the bridge appears; within three seconds the door, the gate and the lever itself are
  // switched off and the passage is shown.
  lever.GetComponent<Lever>()->TryUseLever();
  EXPECT_TRUE(child("Door").GetComponent<Animator>()->GetBool("Action"));
  EXPECT_FALSE(child("Gate").GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(child("HiddenBridge").activeSelf());
  w.RunSeconds(3);
  EXPECT_FALSE(child("Door").activeSelf());
  EXPECT_TRUE(child("Passage").activeSelf());
  EXPECT_FALSE(child("Gate").activeSelf());
  EXPECT_FALSE(lever.activeSelf());
}

// The bridge the lever shows is drawn all across its collider (bridge planks are tiles of one
// unit), and walked on it lies flush with the ground the gate stands on.
TEST_F(StrikablePrefabs, TheHiddenBridgeIsDrawnAsWideAsItCarriesAndFlushWithTheGround) {
  GameObject& group = Spawn("prefabs/lever_door_gate.json");
  GameObject& bridge = group.transform().Find("HiddenBridge")->gameObject();
  // Shown by hand, without the lever, so that only the bridge's own geometry is tested.
  bridge.SetActive(true);
  const auto* collider = bridge.GetComponent<BoxCollider>();
  ASSERT_NE(collider, nullptr);
  // Takes the collider as centred on the bridge's position.
  const float centre = bridge.transform().position().x, half = collider->size().x / 2;
  std::vector<std::pair<float, float>> drawn;
  for (SpriteRenderer* plank : bridge.GetComponentsInChildren<SpriteRenderer>())
    drawn.emplace_back(plank->transform().position().x - 0.5f, plank->transform().position().x + 0.5f);
  // Sorted by left edge, so that a single pass can join the planks from left to right.
  std::sort(drawn.begin(), drawn.end());
  float coveredTo = centre - half;
  // A plank extends the cover only if it starts no later than where the cover ends. For a collider
  // from -1.5 to 1.5, planks centred at -1, 0 and 1 carry it to -0.5, 0.5 and 1.5. Without the
  // middle one it stops at -0.5, since the last plank starts at 0.5, and the check below fails.
  // The max keeps an overlapping plank from pulling the cover back.
  for (const auto& [from, to] : drawn)
    if (from <= coveredTo + 1e-3f) coveredTo = std::max(coveredTo, to);
  EXPECT_GE(coveredTo, centre + half - 1e-3f) << "planks drawn up to x = " << coveredTo;

  const GameObject& gate = group.transform().Find("Gate")->gameObject();
  // The bottom edge of the gate's collider stands for the ground level, and the top of the
  // bridge's collider has to match it.
  const float ground = gate.transform().position().y - gate.GetComponent<BoxCollider>()->size().y / 2;
  EXPECT_NEAR(bridge.transform().position().y + collider->size().y / 2, ground, 1e-4f);
}

TEST_F(StrikablePrefabs, TheChestSpillsOneOfItsRewards) {
  GameObject& chest = Spawn("prefabs/chest.json", {5, 0, 0});
  chest.GetComponent<TriggerAction>()->PlayerEnter.Raise();
  w.RunSeconds(1.3);
  // Which reward comes out is left open: the three counts are added, and a sum of one rules out
  // both an empty chest and a double reward.
  const std::size_t spilled = ObjectsNamed(*w.scene, "CoinPile").size() +
                              ObjectsNamed(*w.scene, "RedElixirReward").size() +
                              ObjectsNamed(*w.scene, "ArrowBundle").size();
  EXPECT_EQ(spilled, 1u);
}

TEST_F(StrikablePrefabs, TheCampfireLightsAndSmokes) {
  GameObject& camp = Spawn("prefabs/campfire.json");
  EXPECT_EQ(camp.layer(), w.scene->LayerIndex("CampFire"));
  // Called directly, with no player near. Besides showing the smoke, it records the task as done
  // in the world's preferences.
  camp.GetComponent<CampFire>()->ChangeAnimation();
  EXPECT_TRUE(camp.transform().Find("Smoke")->gameObject().activeSelf());
  EXPECT_EQ(w.prefs().GetInt("TaskCampFire"), 1);
}

}  // namespace
