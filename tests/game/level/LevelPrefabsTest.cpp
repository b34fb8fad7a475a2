/*
 * Spawns trap, lift and sign prefabs into a small test world and checks what they do as time is
 * stepped. A test places its objects and wires their fields first, then calls w.Begin(), then runs
 * frames or seconds and reads positions, components and object names back. Some triggers are set
 * off by raising PlayerEnter directly, others by a body that stands, waits or is moved into place.
 * The fixture's helpers share one world and one player pointer.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "game/level/triggers/Lever.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/player/Player.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/ShippedPrefabs.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// The shipped traps and platforms, placed as a level places them, met by a knight-sized body
// through the physics.
class LevelPrefabs : public ::testing::Test {
 protected:
  LevelPrefabs() : w({"Default", "Ground", "Player", "Enemy", "Box", "Lever", "Training", "CampFire", "UI"}) {}

  // `at` is the centre of the box: a floor one unit high at y = -0.5 has its top at y = 0.
  GameObject& Floor(Vec3 at, Vec2 size) {
    GameObject& g = w.Object("Floor", nullptr, at);
    g.SetTag("Ground");
    g.AddComponent<BoxCollider>().SetSize(size);
    return g;
  }
  // Also points `player` at the new knight, so a second call would replace the first. The box
  // reaches 0.75 below `at`; gravity 0 keeps him hanging where he is placed.
  Body& Knight(Vec3 at, float gravity) {
    GameObject& g = w.Object("Knight", nullptr, at);
    player = &g.AddComponent<Player>();
    Registry::SetField(*player, "_maxHealth", Value(100));
    auto& body = g.AddComponent<Body>();
    body.SetGravityScale(gravity);
    body.SetFixedRotation(true);
    g.AddComponent<BoxCollider>().SetSize({0.75f, 1.5f});
    return body;
  }
  TriggerAction& AreaOf(GameObject& prefab) {
    return *prefab.transform().Find("Area")->gameObject().GetComponent<TriggerAction>();
  }

  TestWorld w;
  // Built from `w`, so it must stay declared after it.
  ShippedPrefabs prefabs{w};
  Player* player = nullptr;
};

TEST_F(LevelPrefabs, TheArrowTrapShootsAlongTheWayItFaces) {
  GameObject& trap = prefabs.Spawn("prefabs/arrow_trap.json", {10, 1, 0});
  // Half a turn about y points the trap's own +x towards world -x, so its arrow must end up left
  // of x = 10 and still be flying left.
  trap.transform().SetEulerAngles({0, 180, 0});
  w.Begin();
  w.Frame();
  AreaOf(trap).PlayerEnter.Raise();
  w.RunSeconds(2.1);
  const auto arrows = ObjectsNamed(*w.scene, "TrapArrow");
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_LT(arrows[0]->transform().position().x, 10);
  EXPECT_LT(arrows[0]->GetComponent<Body>()->velocity().x, -1);
}

TEST_F(LevelPrefabs, TheRockFallsOnTheKnightBelowHurtsHimOnceAndBreaks) {
  Floor({0, -0.5f, 0}, {10, 1});
  prefabs.Spawn("prefabs/rock.json", {0, 4, 0});
  // His feet hang at 0.76 - 0.75 = 0.01, just clear of the floor's top at 0.
  Knight({0, 0.76f, 0}, 0);
  w.Begin();
  w.Frame();
  const int health = player->currentHealth();
  auto gone = [&] { return ObjectsNamed(*w.scene, "Rock").empty(); };  // swept at the end of its frame
  for (int frame = 0; frame < 90 && !gone(); ++frame) w.Frame();
  EXPECT_TRUE(gone());
  // Exactly one hit of 20; a second would leave him at health - 40.
  EXPECT_EQ(player->currentHealth(), health - 20);
  EXPECT_EQ(ObjectsNamed(*w.scene, "RockBurst").size(), 1u);
}

TEST_F(LevelPrefabs, AKnightOnAVanishingPlankDropsThroughAndItComesBack) {
  GameObject& plank = prefabs.Spawn("prefabs/vanishing_platform.json", {0, 0, 0});
  Body& knight = Knight({0, 1.3f, 0}, 2);
  w.Begin();
  w.RunSeconds(0.3);
  EXPECT_NEAR(knight.transform().position().y, 1.25f, 0.05f);  // standing on it
  w.RunSeconds(0.6);
  // With his centre under 0.5 his feet are under -0.25, well below the 0.5 they stood at.
  EXPECT_LT(knight.transform().position().y, 0.5f);  // through it after the fade
  knight.gameObject().SetActive(false);
  w.RunSeconds(3.5);
  EXPECT_TRUE(plank.transform().Find("Floor")->gameObject().GetComponent<BoxCollider>()->enabled());
}

TEST_F(LevelPrefabs, TheElevatorCarriesWhatStandsOnItOnceItsLeverIsUsed) {
  GameObject& leverObject = prefabs.Spawn("prefabs/lever.json", {5, 0, 0});
  GameObject& bottom = w.Object("Bottom", nullptr, {0, 0, 0});
  GameObject& top = w.Object("Top", nullptr, {0, 4, 0});
  GameObject& lift = prefabs.Spawn("prefabs/elevator.json", {0, 0, 0});
  Component& elevator = *lift.GetComponentByTypeName("Elevator");
  // The lever is passed as a Component pointer, hence the cast. These three fields are set before
  // w.Begin().
  SetField(elevator, "_lever", Value(static_cast<Component*>(leverObject.GetComponent<Lever>())));
  SetField(elevator, "_movePoint1", Value(&bottom.transform()));
  SetField(elevator, "_movePoint2", Value(&top.transform()));
  Body& crate = Knight({0, 1.1f, 0}, 2);
  w.Begin();
  w.RunSeconds(1);
  EXPECT_NEAR(lift.transform().position().y, 0, 1e-4f);
  leverObject.GetComponent<Lever>()->TryUseLever();
  w.RunSeconds(1);
  // Two units in one second: halfway between the points at y = 0 and y = 4.
  EXPECT_NEAR(lift.transform().position().y, 2, 0.05f);
  EXPECT_NEAR(crate.transform().position().y, 3.0f, 0.1f);  // rides on top
  EXPECT_TRUE(lift.GetComponent<Animator>()->GetBool("MoveRight"));
}

TEST_F(LevelPrefabs, TheAxeIsReleasedOnceAndSwingsThroughTheWay) {
  GameObject& axe = prefabs.Spawn("prefabs/axe.json", {1.4f, 4, 0});
  w.Begin();
  w.Frame();
  TriggerAction& area = AreaOf(axe);
  area.PlayerEnter.Raise();
  // The area switches itself off when raised, which is what limits the axe to one release.
  EXPECT_FALSE(area.enabled());
  w.RunSeconds(0.8);
  // Swung down from the side towards hanging under its pin at (0, 4).
  EXPECT_NEAR(axe.transform().position().x, 0, 0.8f);
  EXPECT_LT(axe.transform().position().y, 3);
}

TEST_F(LevelPrefabs, TheSignShowsItsPictureWhileTheKnightStandsBeforeIt) {
  GameObject& sign = prefabs.Spawn("prefabs/sign_panel.json", {0, 0, 0});
  Body& knight = Knight({8, 0.5f, 0}, 0);
  w.Begin();
  w.Frames(3);
  GameObject& bubble = sign.transform().Find("Bubble")->gameObject();
  EXPECT_FALSE(bubble.activeSelf());
  // Gravity is 0, so only these moves carry him to the sign and away; the frames after each let
  // the trigger notice.
  knight.MovePosition({0, 0.5f});
  w.Frames(3);
  EXPECT_TRUE(bubble.activeSelf());
  knight.MovePosition({8, 0.5f});
  w.Frames(3);
  EXPECT_FALSE(bubble.activeSelf());
}

}  // namespace
