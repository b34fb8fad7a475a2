/*
 * Sends trigger contacts straight to a bridge and checks that the player's touch starts the
 * collapse animation and that the bridge goes inactive 2 seconds after the first touch.
 * CrumblingBridge sets that time before the world begins.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "game/level/platforms/Bridge.h"
#include "game/player/Player.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

struct CrumblingBridge {
  explicit CrumblingBridge(TestWorld& w) {
    bridge = &w.Object("Bridge");
    bridge->AddComponent<BoxCollider>().SetIsTrigger(true);
    animator = &bridge->AddComponent<Animator>();
    auto& b = bridge->AddComponent<Bridge>();
    Registry::SetField(b, "_timeToDestroy", Value(2.0f));
    // The player and the stone stand far away, so the contacts the bridge gets are the ones the
    // tests send.
    GameObject& p = w.Object("Player", nullptr, {20, 0, 0});
    p.AddComponent<Player>();
    player = &p.AddComponent<BoxCollider>();
    stone = &w.Object("Stone", nullptr, {30, 0, 0}).AddComponent<CircleCollider>();
    w.Begin();
    w.Frame();
  }
  GameObject* bridge;
  Animator* animator;
  BoxCollider* player;
  CircleCollider* stone;
};

TEST(Bridge, CollapsesAtTheTouchAndIsGoneItsTimeLater) {
  TestWorld w;
  CrumblingBridge b(w);
  w.scene->SendTriggerEnter(*b.bridge, *b.stone);  // not the player: nothing
  EXPECT_NE(b.animator->state(), Bridge::Action);
  w.scene->SendTriggerEnter(*b.bridge, *b.player);
  EXPECT_EQ(b.animator->state(), Bridge::Action);
  // The two runs bracket the 2 s limit: still there at 1.98 s, gone by 2.02 s.
  w.RunSeconds(1.98);
  EXPECT_TRUE(b.bridge->activeSelf());
  w.RunSeconds(0.04);
  EXPECT_FALSE(b.bridge->activeSelf());
}

TEST(Bridge, ATouchBeforeItGoesPlaysAgainButTheFirstRemovalStillTakesIt) {
  TestWorld w;
  CrumblingBridge b(w);
  w.scene->SendTriggerEnter(*b.bridge, *b.player);
  w.RunSeconds(1.5);
  // Leaving the Action state first makes the replay visible; otherwise the check below would pass
  // without it.
  b.animator->Play("Idle");
  w.scene->SendTriggerEnter(*b.bridge, *b.player);
  EXPECT_EQ(b.animator->state(), Bridge::Action);  // the collapse starts over
  // 1.5 + 0.52 = 2.02 s since the first touch, but only 0.52 s since the second.
  w.RunSeconds(0.52);
  EXPECT_FALSE(b.bridge->activeSelf());  // 2 s after the first touch, not the second
}

}  // namespace
