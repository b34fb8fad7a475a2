/*
 * Checks a hidden reward that a call by name switches on, and a quest item that vanishes in a
 * burst when something enters its trigger area. Component fields are set before Begin, so the
 * components start with their links in place. The item tests share a fixture and send the entry by
 * hand, which goes through the area's TriggerAction to QuestPrefabs without needing a simulated
 * collision. Results are read from the objects' active flags and from the LanternBurst objects in
 * the scene.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/enemies/BonusPlus.h"
#include "game/enemies/QuestPrefabs.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/player/Player.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

TEST(BonusPlus, TheDialogsEndShowsTheHiddenRewardForGood) {
  TestWorld w;
  GameObject& chestOfGold = w.Object("GoldReward");
  chestOfGold.SetActive(false);
  auto& plus = w.Object("Elder").AddComponent<BonusPlus>();
  SetField(plus, "_bonus", Value(&chestOfGold));
  w.Begin();
  w.RunSeconds(1);
  // A second has passed, so starting and updating the component alone must not reveal the reward.
  EXPECT_FALSE(chestOfGold.activeSelf());
  Registry::Call(plus, "TakeBonus");  // the dialog has finished
  EXPECT_TRUE(chestOfGold.activeSelf());
  Registry::Call(plus, "TakeBonus");  // a second dialog end changes nothing
  w.RunSeconds(5);
  EXPECT_TRUE(chestOfGold.activeSelf());
}

// A quest item (a lost lantern) inside its trigger area.
class QuestItemFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    lantern = &w.Object("Lantern", nullptr, {6, 2, 0});
    // The area is a child of the lantern, so hiding the lantern makes its trigger inactive too.
    area = &w.Object("Area", &lantern->transform());
    area->AddComponent<CircleCollider>().SetIsTrigger(true);
    trigger = &area->AddComponent<TriggerAction>();
    quest = &lantern->AddComponent<QuestPrefabs>();
    SetField(*quest, "_trigger", Value(static_cast<Component*>(trigger)));
    SetField(*quest, "_particle", Value(MakeTemplate("LanternBurst")));
    w.Begin();
    w.Frame();
  }

  // Placed at x = 30, far from the lantern at x = 6, so the entry comes from the test's own
  // SendTriggerEnter call.
  Collider2D& Visitor(const std::string& name, const std::string& tag, bool isPlayer) {
    GameObject& g = w.Object(name, nullptr, {30, 0, 0});
    g.SetTag(tag);
    if (isPlayer) g.AddComponent<Player>();
    return g.AddComponent<BoxCollider>();
  }

  TestWorld w{{"Default", "Player", "Box"}};
  GameObject* lantern = nullptr;
  GameObject* area = nullptr;
  TriggerAction* trigger = nullptr;
  QuestPrefabs* quest = nullptr;
};

TEST_F(QuestItemFixture, ThePlayerTakesTheItemInABurstAtTheTopOfTheScene) {
  // Left untagged on purpose: the Player component alone has to be enough, whereas the crate below
  // has only its "Box" tag.
  Collider2D& player = Visitor("Player", "Untagged", true);
  w.scene->SendTriggerEnter(*area, player);
  EXPECT_FALSE(lantern->activeSelf());
  auto bursts = ObjectsNamed(*w.scene, "LanternBurst");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_FLOAT_EQ(bursts[0]->transform().position().x, 6.0f);
  EXPECT_FLOAT_EQ(bursts[0]->transform().position().y, 2.0f);
  // The burst has no parent; under the lantern it would be hidden together with it.
  EXPECT_EQ(bursts[0]->transform().parent(), nullptr);
}

TEST_F(QuestItemFixture, APushedBoxTakesItTooAndATakenItemReactsNoMore) {
  Collider2D& crate = Visitor("Crate", "Box", false);
  w.scene->SendTriggerEnter(*area, crate);
  EXPECT_FALSE(lantern->activeSelf());
  // Raises the event directly, past any check on who entered; the count must stay at one burst.
  trigger->PlayerEnter.Raise();  // the area is part of the item: it is gone with it
  EXPECT_EQ(ObjectsNamed(*w.scene, "LanternBurst").size(), 1u);
}

TEST_F(QuestItemFixture, AnythingElseEnteringLeavesTheItem) {
  Collider2D& rat = Visitor("Rat", "Enemy", false);
  w.scene->SendTriggerEnter(*area, rat);
  EXPECT_TRUE(lantern->activeSelf());
  EXPECT_TRUE(ObjectsNamed(*w.scene, "LanternBurst").empty());
}

}  // namespace
