/*
 * Checks a rock trap that hangs still until the player enters an area, then falls, hurts the
 * player and breaks with a burst. HangingRock builds the scene and wires the components, and the
 * tests start the world with Begin after that. Most steps skip the physics: raising PlayerEnter
 * stands for the player walking into the area, and SendTriggerEnter hands the rock a contact
 * directly. The last test lets the physics find the contact instead. Breaking is read from the
 * scene by object name, one frame after the contact.
 */
#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "game/level/traps/Rock.h"
#include "game/level/traps/RockActivation.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/player/Player.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// A hanging rock: one box collider, off while it hangs, that is the rock's trigger.
struct HangingRock {
  // Builds and wires but does not start the world, so a test can still move objects before Begin.
  explicit HangingRock(TestWorld& w) {
    // Away from the player: the tests say when the player comes in.
    GameObject& area = w.Object("Area", nullptr, {20, 0, 0});
    area.AddComponent<BoxCollider>().SetIsTrigger(true);
    trigger = &area.AddComponent<TriggerAction>();
    rock = &w.Object("Rock", nullptr, {0, 6, 0});
    body = &rock->AddComponent<Body>();
    // Kinematic keeps gravity off the rock while it hangs; the release is seen as the change to
    // Dynamic.
    body->SetBodyType(BodyType::Kinematic);
    box = &rock->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetEnabled(false);
    auto& release = rock->AddComponent<RockActivation>();
    SetField(release, "_trigger", Value(static_cast<Component*>(trigger)));
    auto& r = rock->AddComponent<Rock>();
    SetField(r, "_damage", 15);
    SetField(r, "_particle", Value(MakeTemplate("RockBurst")));
    GameObject& p = w.Object("Player", nullptr, {0, 0.8f, 0});
    player = &p.AddComponent<Player>();
    auto& pb = p.AddComponent<Body>();
    pb.SetBodyType(BodyType::Kinematic);
    playerBody = &p.AddComponent<BoxCollider>();
    playerBody->SetSize({0.8f, 1.6f});
    playerFeet = &p.AddComponent<CircleCollider>();
    playerFeet->SetRadius(0.3f);
    GameObject& ground = w.Object("Floor", nullptr, {6, -1, 0});
    ground.SetTag("Ground");
    // Four wide around x 6, it spans x 4 to 8 with its top at y -0.5, so a rock dropped from its
    // usual x 0 misses it.
    floor = &ground.AddComponent<BoxCollider>();
    floor->SetSize({4, 1});
    // Left without a tag, unlike the floor's "Ground": a solid thing that must not break the rock.
    GameObject& wallObject = w.Object("Wall", nullptr, {-6, 0, 0});
    wall = &wallObject.AddComponent<BoxCollider>();
    GameObject& e = w.Object("Goblin", nullptr, {-9, 0, 0});
    e.SetTag("Enemy");
    enemy = &e.AddComponent<BoxCollider>();
  }
  int Bursts(TestWorld& w) const { return static_cast<int>(ObjectsNamed(*w.scene, "RockBurst").size()); }
  // Read by name: a destroyed rock is gone from the scene by the end of its frame.
  static bool Gone(TestWorld& w) { return ObjectsNamed(*w.scene, "Rock").empty(); }

  TriggerAction* trigger;
  GameObject* rock;
  Body* body;
  BoxCollider* box;
  Player* player;
  BoxCollider* playerBody;
  CircleCollider* playerFeet;
  BoxCollider* floor;
  BoxCollider* wall;
  BoxCollider* enemy;
};

TEST(Rock, HangsHarmlessUntilReleasedThenFalls) {
  TestWorld w;
  HangingRock r(w);
  w.Begin();
  w.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(r.rock->transform().position().y, 6);
  EXPECT_FALSE(r.box->enabled());
  r.trigger->PlayerEnter.Raise();
  EXPECT_EQ(r.body->bodyType(), BodyType::Dynamic);
  EXPECT_TRUE(r.box->enabled());
  r.trigger->PlayerEnter.Raise();  // again: nothing changes
  EXPECT_EQ(r.body->bodyType(), BodyType::Dynamic);
  w.RunSeconds(0.3);
  // The player stands under the rock, so the fall is sampled early, while the rock is still on its
  // way down.
  EXPECT_LT(r.rock->transform().position().y, 6);
}

TEST(Rock, ThePlayerIsHurtOnceAndTheRockBreaks) {
  TestWorld w;
  HangingRock r(w);
  w.Begin();
  w.Frame();
  const int health = r.player->currentHealth();
  // Both of the player's colliders and the ground in one step.
  w.scene->SendTriggerEnter(*r.rock, *r.playerBody);
  // No frame has passed since the first contact, so the rock object is still there and must itself
  // ignore the later ones: the loss is 15, not 30, with one burst instead of three.
  w.scene->SendTriggerEnter(*r.rock, *r.playerFeet);
  w.scene->SendTriggerEnter(*r.rock, *r.floor);
  EXPECT_EQ(r.player->currentHealth(), health - 15);
  w.Frame();
  EXPECT_TRUE(HangingRock::Gone(w));
  EXPECT_EQ(r.Bursts(w), 1);
}

TEST(Rock, WhatBreaksIt) {
  struct Case {
    const char* what;
    bool breaks;
  };
  for (const Case& c : {Case{"Floor", true}, Case{"Wall", false}, Case{"Goblin", false}}) {
    TestWorld w;
    HangingRock r(w);
    w.Begin();
    w.Frame();
    Collider2D* met = c.what == std::string("Floor") ? static_cast<Collider2D*>(r.floor)
                      : c.what == std::string("Wall") ? static_cast<Collider2D*>(r.wall)
                                                      : static_cast<Collider2D*>(r.enemy);
    // Away from the hanging place at x 0, so that a burst at x 3 shows it appears where the rock
    // broke. The contact is sent by hand, so it does not matter that the box is still off.
    r.rock->transform().SetPosition({3, 2, 0});  // where it is when it meets the thing
    w.scene->SendTriggerEnter(*r.rock, *met);
    w.Frame();
    EXPECT_EQ(HangingRock::Gone(w), c.breaks) << c.what;
    EXPECT_EQ(r.Bursts(w), c.breaks ? 1 : 0) << c.what;
    if (c.breaks) {
      EXPECT_FLOAT_EQ(ObjectsNamed(*w.scene, "RockBurst")[0]->transform().position().x, 3) << c.what;
    }
  }
}

TEST(Rock, AReleasedRockFallsOntoTheGroundAndBreaks) {
  // Through the physics: a dynamic rock's trigger meeting the static ground below.
  TestWorld w;
  HangingRock r(w);
  // Over the middle of the floor and clear of the player at x 0, so the ground is what it meets,
  // at most 3.5 below.
  r.rock->transform().SetPosition({6, 3, 0});
  w.Begin();
  w.Frame();
  r.trigger->PlayerEnter.Raise();
  w.RunSeconds(2);
  EXPECT_TRUE(HangingRock::Gone(w));
  EXPECT_EQ(r.Bursts(w), 1);
}

}  // namespace
