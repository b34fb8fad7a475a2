/*
 * Opens a chest by raising its trigger's PlayerEnter event, or by moving a real player body into
 * the area, and counts the reward copies that appear in the scene. Build chooses between two
 * layouts, and that choice decides how often the chest can open: opening disables the chest's own
 * box, which ends further entries only when that box is also the area. Rewards come out 1.2
 * seconds after an entry, so the tests step time before they count.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/chests/Chest.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/player/Player.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// Each name serves twice: Build makes a template from it, and RewardsSpawned finds the spawned
// copies by it. The two uses must stay in step or the counts fall short.
const std::vector<std::string> kRewards = {"CoinPile", "RedElixirReward", "ArrowBundle"};

// A chest whose own box collider is the opening area, or one opened by a separate area.
class ChestFixture : public ::testing::Test {
 protected:
  void Build(bool ownColliderIsTheArea) {
    GameObject& g = w.Object("Chest", nullptr, {7, 1, 0});
    chestBox = &g.AddComponent<BoxCollider>();
    chestBox->SetIsTrigger(ownColliderIsTheArea);
    animator = &g.AddComponent<Animator>();
    source = &g.AddComponent<AudioSource>();
    chest = &g.AddComponent<Chest>();
    // The TriggerAction has to sit on the object whose collider is the area, which is either the
    // chest itself or a separate object at the same position.
    GameObject* areaObject = &g;
    if (!ownColliderIsTheArea) {
      areaObject = &w.Object("Area", nullptr, {7, 1, 0});
      areaObject->AddComponent<CircleCollider>().SetIsTrigger(true);
    }
    trigger = &areaObject->AddComponent<TriggerAction>();
    glow = &w.Object("Glow", &g.transform());
    auto& glowParticles = glow->AddComponent<ParticleSystem>();
    ValueList rewards;
    for (const auto& name : kRewards) rewards.push_back(Value(MakeTemplate(name)));
    SetField(*chest, "_trigger", Value(static_cast<Component*>(trigger)));
    SetField(*chest, "_useKeyClip", "chest_open");
    SetField(*chest, "_particleBackGround", Value(static_cast<Component*>(&glowParticles)));
    SetField(*chest, "__reward", Value(std::move(rewards)));
    w.Begin();
    w.Frame();
  }

  std::size_t RewardsSpawned() const {
    std::size_t n = 0;
    for (const auto& name : kRewards) n += ObjectsNamed(*w.scene, name).size();
    return n;
  }

  TestWorld w;
  Chest* chest = nullptr;
  BoxCollider* chestBox = nullptr;
  Animator* animator = nullptr;
  AudioSource* source = nullptr;
  TriggerAction* trigger = nullptr;
  GameObject* glow = nullptr;
};

TEST_F(ChestFixture, OpensAtTheEntryAndSpillsOneRewardAfterOnePointTwoSeconds) {
  Build(true);
  trigger->PlayerEnter.Raise();
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_TRUE(animator->GetBool("Action"));
  EXPECT_EQ(source->played(), std::vector<std::string>{"chest_open"});
  EXPECT_FALSE(chestBox->enabled());
  chest->transform().SetPosition({8, 1.5f, 0});  // it stood on a moving platform
  // At 60 frames a second, 1.2 s is 72 frames, so after 71 nothing may be out yet.
  w.Frames(71);
  EXPECT_EQ(RewardsSpawned(), 0u);
  w.Frames(1);  // 1.2 s
  ASSERT_EQ(RewardsSpawned(), 1u);
  // The reward is drawn at random, so all the names are searched; the single copy turns up under
  // one of them.
  for (const auto& name : kRewards)
    for (GameObject* r : ObjectsNamed(*w.scene, name)) {
      EXPECT_FLOAT_EQ(r->transform().position().x, 8.0f);  // where the chest is at that moment
      EXPECT_FLOAT_EQ(r->transform().position().y, 1.5f);
      EXPECT_EQ(r->transform().parent(), nullptr);
    }
}

TEST_F(ChestFixture, WhenItsOwnColliderIsTheAreaItOpensOnce) {
  Build(true);
  GameObject& player = w.Object("Player", nullptr, {20, 1, 0});
  player.AddComponent<Player>();
  auto& body = player.AddComponent<Body>();
  // Without gravity the player stays at the height of the area between moves.
  body.SetGravityScale(0);
  player.AddComponent<BoxCollider>().SetSize({0.8f, 1.6f});
  w.Frames(2);
  for (int visit = 0; visit < 3; ++visit) {  // in, out, in again...
    body.MovePosition({7, 1});
    // MovePosition takes effect in a physics step, so a few frames pass before the next move.
    w.Frames(3);
    body.MovePosition({20, 1});
    w.Frames(3);
  }
  w.RunSeconds(2);
  EXPECT_EQ(RewardsSpawned(), 1u);  // the area went off with the first opening
  EXPECT_EQ(source->playCount(), 1);
}

TEST_F(ChestFixture, ASeparateAreaOpensItAgainOnEveryEntry) {
  Build(false);
  trigger->PlayerEnter.Raise();
  // Two seconds outlast the 1.2 s delay, so the first reward is out before the second entry.
  w.RunSeconds(2);
  trigger->PlayerEnter.Raise();
  w.RunSeconds(2);
  EXPECT_EQ(RewardsSpawned(), 2u);
  EXPECT_EQ(source->playCount(), 2);
}

TEST_F(ChestFixture, EachTemplateComesOutAboutOneTimeInThree) {
  Build(false);
  constexpr int kOpenings = 600;
  // Calling the spawn step directly skips the trigger and the delay, which makes 600 draws cheap.
  for (int i = 0; i < kOpenings; ++i) Registry::Call(*chest, "CoinsSpawn");
  for (const auto& name : kRewards) {
    const auto n = ObjectsNamed(*w.scene, name).size();
    // An even draw expects 200 of each, with a standard deviation of about 11.5, so limits 50 away
    // lie more than four deviations out.
    EXPECT_GT(n, 150u) << name;
    EXPECT_LT(n, 250u) << name;
  }
  EXPECT_EQ(RewardsSpawned(), static_cast<std::size_t>(kOpenings));  // exactly one copy each time
}

}  // namespace
