#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/QuestPrefabs.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/player/Player.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// Who comes into the area, and how many PlayerEnter events one contact raises.
struct Visitor {
  const char* name;
  const char* tag;
  bool carriesPlayer;
  bool playerOnParent;  // the Player sits on the collider's parent, not on its own object
  int events;
  friend void PrintTo(const Visitor& c, std::ostream* os) { *os << c.name; }
};

class TriggerContacts : public ::testing::TestWithParam<Visitor> {};

TEST_P(TriggerContacts, EnterAndExitCountTheSameVisitorsTheSameWay) {
  const Visitor& v = GetParam();
  TestWorld w;
  GameObject& area = w.Object("Area");
  area.AddComponent<BoxCollider>().SetIsTrigger(true);
  auto& trigger = area.AddComponent<TriggerAction>();
  GameObject& holder = w.Object("Holder", nullptr, {20, 0, 0});
  if (v.playerOnParent) holder.AddComponent<Player>();
  GameObject& visitor = w.Object(v.name, &holder.transform());
  visitor.SetTag(v.tag);
  if (v.carriesPlayer) visitor.AddComponent<Player>();
  auto& collider = visitor.AddComponent<CircleCollider>();
  int enters = 0, exits = 0;
  trigger.PlayerEnter.Subscribe([&] { ++enters; });
  trigger.PlayerExit.Subscribe([&] { ++exits; });
  w.Begin();

  w.scene->SendTriggerEnter(area, collider);
  EXPECT_EQ(enters, v.events);
  EXPECT_EQ(exits, 0);
  w.scene->SendTriggerExit(area, collider);
  EXPECT_EQ(exits, v.events);
}

INSTANTIATE_TEST_SUITE_P(
    Visitors, TriggerContacts,
    ::testing::Values(Visitor{"Player", "Untagged", true, false, 1}, Visitor{"Crate", "Box", false, false, 1},
                      Visitor{"BoxedPlayer", "Box", true, false, 2}, Visitor{"Skeleton", "Enemy", false, false, 0},
                      Visitor{"Arrow", "Arrow", false, false, 0}, Visitor{"Stone", "Untagged", false, false, 0},
                      Visitor{"Feet", "Untagged", false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerAction, APlayerOfTwoCollidersWalkingInAndOutCountsEachCollider) {
  TestWorld w{{"Default", "Player"}};
  GameObject& area = w.Object("Area", nullptr, {5, 0, 0});
  area.AddComponent<BoxCollider>().SetIsTrigger(true);
  auto& trigger = area.AddComponent<TriggerAction>();
  GameObject& player = w.Object("Player", nullptr, {-5, 0, 0});
  player.AddComponent<Player>();
  auto& body = player.AddComponent<Body>();
  body.SetGravityScale(0);
  player.AddComponent<BoxCollider>().SetSize({0.8f, 1.6f});
  player.AddComponent<CircleCollider>().SetRadius(0.3f);
  int enters = 0, exits = 0;
  trigger.PlayerEnter.Subscribe([&] { ++enters; });
  trigger.PlayerExit.Subscribe([&] { ++exits; });
  w.Begin();
  w.Frame();

  EXPECT_EQ(enters, 0);
  body.MovePosition({5, 0});  // into the area
  w.Frames(3);
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(exits, 0);
  body.MovePosition({15, 0});  // out on the other side
  w.Frames(3);
  EXPECT_EQ(exits, 2);
}

// Counts the quest items taken, as a task does: it follows the item's trigger area while the
// item is active, and the item switches itself off when taken.
class TakenCounter : public Component {
  EK_COMPONENT(TakenCounter)
 public:
  TriggerAction* trigger = nullptr;
  int taken = 0;
  void OnEnable() override {
    if (trigger) trigger->PlayerEnter.Subscribe(this, &TakenCounter::Count);
  }
  void OnDisable() override {
    if (trigger) trigger->PlayerEnter.Unsubscribe(this, &TakenCounter::Count);
  }
  void Count() { ++taken; }
};

// Whichever of the two components comes first on the item, the count sees the item taken:
// the raise calls the counter even though the item's switching off unsubscribed it.
TEST(TriggerAction, AQuestItemIsCountedWhateverTheOrderOfItsComponents) {
  for (bool counterFirst : {true, false}) {
    TestWorld w{{"Default", "Player"}};
    GameObject& item = w.Object("Item", nullptr, {5, 0, 0});
    item.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& trigger = item.AddComponent<TriggerAction>();
    TakenCounter* counter = nullptr;
    if (counterFirst) counter = &item.AddComponent<TakenCounter>();
    SetField(item.AddComponent<QuestPrefabs>(), "_trigger", Value(static_cast<Component*>(&trigger)));
    if (!counterFirst) counter = &item.AddComponent<TakenCounter>();
    counter->trigger = &trigger;
    GameObject& player = w.Object("Player", nullptr, {-5, 0, 0});
    player.AddComponent<Player>();
    player.AddComponent<Body>().SetGravityScale(0);
    player.AddComponent<BoxCollider>().SetSize({0.8f, 1.6f});
    w.Begin();
    w.Frame();
    player.GetComponent<Body>()->MovePosition({5, 0});
    w.Frames(3);
    EXPECT_FALSE(item.activeSelf()) << (counterFirst ? "counter first" : "counter last");
    EXPECT_EQ(counter->taken, 1) << (counterFirst ? "counter first" : "counter last");
  }
}

}  // namespace
