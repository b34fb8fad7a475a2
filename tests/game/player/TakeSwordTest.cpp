// The knight's looks: a level starts bare-handed until the sword has been kept ("Sword"), and
// walking into the sword lying in the level arms him once; the shipped sword and player are used.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/SetAnimation.h"
#include "game/player/TakeSword.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/ShippedPrefabs.h"

namespace ek::test {
namespace {

class TakingTheSword : public ::testing::Test {
 protected:
  // The level starts with the knight at x = 0 and the sword 3 units to the right.
  void StartLevel(bool swordKept) {
    w.engine.dataDir = std::string(EK_SOURCE_DIR) + "/data";
    if (swordKept) w.prefs().SetInt(TakeSword::Sword, 1);
    AddGround(w);
    joystick = &w.Object("Joystick").AddComponent<Joystick>();
    w.Begin();
    player = &prefabs.Spawn("prefabs/player.json", {0, 0.75f, 0});
    SetLevelField(*player->GetComponent<PlayerMover>(), "_joystick", Value(static_cast<Component*>(joystick)));
    sword = &prefabs.Spawn("prefabs/take_sword.json", {3, 0.7f, 0});
    animator = player->GetComponent<Animator>();
    w.Frame();
  }
  void WalkFor(float x, double seconds) {
    w.engine.input.scriptedAxes = Vec2{x, 0};
    w.RunSeconds(seconds);
    w.engine.input.scriptedAxes = Vec2{0, 0};
  }
  float SwordAlpha() const { return sword->GetComponent<SpriteRenderer>()->color().a; }

  TestWorld w{GameLayers()};
  ShippedPrefabs prefabs{w};
  Joystick* joystick = nullptr;
  GameObject* player = nullptr;
  GameObject* sword = nullptr;
  Animator* animator = nullptr;
};

TEST_F(TakingTheSword, WithoutTheKeptSwordTheLevelStartsBareHandedUntilTheSwordIsReached) {
  StartLevel(false);
  EXPECT_EQ(animator->clipSet(), "unarmed");
  EXPECT_FLOAT_EQ(SwordAlpha(), 1);
  WalkFor(1, 1);
  EXPECT_EQ(animator->clipSet(), "sword");
  EXPECT_FLOAT_EQ(SwordAlpha(), 0.5f);
  EXPECT_FALSE(sword->GetComponent<TakeSword>()->enabled());
  EXPECT_FALSE(w.prefs().HasKey(TakeSword::Sword)) << "keeping it is another component's job";
}

TEST_F(TakingTheSword, TheKeptSwordArmsTheKnightFromTheFirstFrame) {
  StartLevel(true);
  EXPECT_EQ(animator->clipSet(), "sword");
}

TEST_F(TakingTheSword, ASecondVisitTakesNothing) {
  StartLevel(false);
  WalkFor(1, 1);
  WalkFor(-1, 1);
  animator->SetClipSet("spear");  // armed otherwise meanwhile
  WalkFor(1, 1);
  EXPECT_EQ(animator->clipSet(), "spear");
}

TEST_F(TakingTheSword, AnAnimationSetOutsideTheListChangesNothing) {
  StartLevel(true);
  auto* looks = sword->transform().Find("Looks")->gameObject().GetComponent<SetAnimation>();
  ASSERT_NE(looks, nullptr);
  for (int index : {-1, 3, 100}) {
    looks->ChangeAnimation(index);
    EXPECT_EQ(animator->clipSet(), "sword") << index;
  }
  looks->ChangeAnimation(2);
  EXPECT_EQ(animator->clipSet(), "spear");
}

}  // namespace
}  // namespace ek::test
