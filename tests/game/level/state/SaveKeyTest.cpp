/*
 * Covers facts remembered between loads and the small components that show or hide objects. A key
 * reader acts as the scene starts: if its key is present, whatever the value, it sets its object's
 * active state to _isOpen, otherwise it leaves the object as placed. SaveKeyValue writes a key
 * when the player enters a trigger, and DestroyKey empties the store, so the visit test runs
 * several scenes over one store to follow a fact from writing to wiping. The remaining tests drive
 * their components by trigger events or direct calls.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/Collider2D.h"
#include "game/level/state/ActivObgect.h"
#include "game/level/state/ChangeFrame.h"
#include "game/level/state/DestroyKey.h"
#include "game/level/state/OpenObgect.h"
#include "game/level/state/SaveKeyValue.h"
#include "game/level/triggers/TriggerAction.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// The nine kinds of remembered things; all read their key the same way.
const char* const kKinds[] = {"Sword",  "Spear",        "Bow",           "DungeonZone",  "Forest",
                              "TowerZone", "ForgeTrigger", "SellerTrigger", "GameObgectKey"};

// Creates the component by class name through the registry, which lets one loop cover all the
// kinds, and checks that the class derives from SaveKey. The fields must be set before the scene
// starts, because that is when the key is read.
Component& AddKey(GameObject& holder, const char* kind, GameObject& object, const std::string& key, bool isOpen) {
  const ClassInfo* info = Registry::Get().Find(kind);
  EXPECT_TRUE(info && info->create && info->IsA("SaveKey")) << kind;
  Component& c = holder.AttachComponent(info->create());
  SetField(c, "_nameKey", key);
  SetField(c, "_obgect", Value(&object));
  SetField(c, "_isOpen", isOpen);
  return c;
}

struct KeyCase {
  std::optional<int> stored;  // the key's value, or absent
  bool placedActive;
  bool isOpen;
  bool activeAfterLoad;
};

class SaveKeyCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SaveKeyCases, OnlyThePresenceOfTheKeyCounts) {
  const KeyCase& k = GetParam();
  for (const char* kind : kKinds) {
    // A new world for each kind keeps one kind's stored key and gate from affecting the next.
    TestWorld w;
    if (k.stored) w.prefs().SetInt("DungeonGate", *k.stored);
    GameObject& gate = w.Object("Gate");
    gate.SetActive(k.placedActive);
    // The reader sits on an object of its own that stays active, as the gate itself may be placed
    // inactive.
    AddKey(w.Object("Memory"), kind, gate, "DungeonGate", k.isOpen);
    w.Begin();
    w.Frame();
    EXPECT_EQ(gate.activeSelf(), k.activeAfterLoad) << kind;
  }
}

// Each case places the gate in the state opposite to _isOpen. A reader that did nothing would fail
// the present cases, and one that ignored the key's absence would fail the last two.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveKeyCases,
    ::testing::Values(KeyCase{0, true, false, false},   // present with 0: recorded
                      KeyCase{0, false, true, true},    //
                      KeyCase{1, true, false, false},   //
                      KeyCase{7, false, true, true},    //
                      KeyCase{std::nullopt, true, false, true},    // absent: as placed
                      KeyCase{std::nullopt, false, true, false}));  //

TEST(SaveKey, TwoReadersOfOneKeyHideOneObjectAndShowAnother) {
  TestWorld w;
  w.prefs().SetInt("SwordTaken", 1);
  GameObject& sword = w.Object("SwordOnTheFloor");
  GameObject& rack = w.Object("EmptyRack");
  rack.SetActive(false);
  GameObject& memory = w.Object("Memory");
  // Both readers look up the same key and differ in _isOpen: false hides the sword, true shows the
  // rack.
  AddKey(memory, "Sword", sword, "SwordTaken", false);
  AddKey(memory, "GameObgectKey", rack, "SwordTaken", true);
  w.Begin();
  w.Frame();
  EXPECT_FALSE(sword.activeSelf());
  EXPECT_TRUE(rack.activeSelf());
}

// Recording in one visit, showing on the next load, and the wipe.
TEST(SaveKey, AFactRecordedNowShowsOnlyOnTheNextLoadUntilTheStoreIsWiped) {
  TestWorld w;
  // Builds a new scene on each call while the world, and with it the preference store, lives on.
  // That makes each call behave like loading the level again.
  auto visit = [&](auto&& during) {
    auto s = std::make_unique<Scene>(w.engine, "Visit", 0);
    GameObject& area = s->CreateObject("Area");
    area.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& trigger = area.AddComponent<TriggerAction>();
    GameObject& gate = s->CreateObject("Gate");
    GameObject& memory = s->CreateObject("Memory");
    AddKey(memory, "DungeonZone", gate, "GateOpened", false);
    auto& record = memory.AddComponent<SaveKeyValue>();
    SetField(record, "_trigger", Value(static_cast<Component*>(&trigger)));
    SetField(record, "_keyValue", "GateOpened");
    auto& wipe = memory.AddComponent<DestroyKey>();
    // Ownership of the scene moves to the engine, but the objects stay where they are, so the
    // references taken above remain usable.
    w.engine.scenes().Adopt(std::move(s));
    // This frame lets the readers act before the callback looks at the gate.
    w.Frame();
    during(trigger, gate, wipe);
  };
  visit([&](TriggerAction& trigger, GameObject& gate, DestroyKey&) {
    EXPECT_TRUE(gate.activeSelf());
    trigger.PlayerEnter.Raise();
    EXPECT_EQ(w.prefs().GetInt("GateOpened"), 1);
    // A second entry writes the same 1 again; the value is a mark, not a count.
    trigger.PlayerEnter.Raise();
    EXPECT_EQ(w.prefs().GetInt("GateOpened"), 1);
    w.Frames(10);
    EXPECT_TRUE(gate.activeSelf());  // nothing visible in this visit
  });
  visit([&](TriggerAction&, GameObject& gate, DestroyKey& wipe) {
    EXPECT_FALSE(gate.activeSelf());  // the next load reads the fact
    // An unrelated key is added to show that the wipe takes the whole store and not just the
    // recorded fact.
    w.prefs().SetInt("Coins", 40);
    Registry::Call(wipe, "KeyDestroy");
    EXPECT_TRUE(w.prefs().All().empty());  // everything, coins included
  });
  // With the store empty the reader finds no key, and the gate stays active as it was created.
  visit([&](TriggerAction&, GameObject& gate, DestroyKey&) { EXPECT_TRUE(gate.activeSelf()); });
}

TEST(OpenObgect, EveryEntryRevealsItsObjectsAndNeverHidesThem) {
  TestWorld w;
  GameObject& area = w.Object("Area");
  auto& trigger = area.AddComponent<TriggerAction>();
  GameObject& a = w.Object("CoinCache");
  GameObject& b = w.Object("Passage");
  a.SetActive(false);
  b.SetActive(false);
  auto& reveal = w.Object("Reveal").AddComponent<OpenObgect>();
  SetField(reveal, "_trigger", Value(static_cast<Component*>(&trigger)));
  SetField(reveal, "_gameObgect", Value(ValueList{Value(&a), Value(&b)}));
  w.Begin();
  w.Frame();
  trigger.PlayerEnter.Raise();
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(b.activeSelf());
  trigger.PlayerExit.Raise();
  EXPECT_TRUE(a.activeSelf());
  // Hiding one object by hand shows that a later entry reveals it again, so the component does not
  // stop after its first use.
  a.SetActive(false);
  trigger.PlayerEnter.Raise();
  EXPECT_TRUE(a.activeSelf());
}

TEST(ActivObgect, TheButtonShowsAtEveryEntryAndHidesAtTheFirstExit) {
  TestWorld w;
  GameObject& area = w.Object("Area");
  auto& trigger = area.AddComponent<TriggerAction>();
  GameObject& button = w.Object("EnterButton");
  button.SetActive(false);
  auto& show = w.Object("Show").AddComponent<ActivObgect>();
  SetField(show, "_triggerAction", Value(static_cast<Component*>(&trigger)));
  SetField(show, "_loginButton", Value(&button));
  w.Begin();
  w.Frame();
  trigger.PlayerEnter.Raise();
  // Entries are not counted: after two of them, one exit is enough to hide the button.
  trigger.PlayerEnter.Raise();  // both of the player's colliders
  EXPECT_TRUE(button.activeSelf());
  trigger.PlayerExit.Raise();  // one leaves
  EXPECT_FALSE(button.activeSelf());
}

TEST(ChangeFrame, TheFirstCallShowsTheHomeAndTheSecondBringsTheLevelBack) {
  TestWorld w;
  GameObject& decor = w.Object("Decor");
  GameObject& home = w.Object("Home");
  // The first call expects the level to be on show, so the home has to start hidden.
  home.SetActive(false);
  auto& frame = w.Object("Frame").AddComponent<ChangeFrame>();
  SetField(frame, "_levelDecor", Value(&decor));
  SetField(frame, "_hom", Value(&home));
  w.Begin();
  w.Frame();
  frame.FrameChange();
  EXPECT_FALSE(decor.activeSelf());
  EXPECT_TRUE(home.activeSelf());
  // The flag reads false while the home is showing, so it follows the level's decor and not the
  // home.
  EXPECT_EQ(Registry::GetField(frame, "isOpen")->ToString(), "false");
  frame.FrameChange();
  EXPECT_TRUE(decor.activeSelf());
  EXPECT_FALSE(home.activeSelf());
}

}  // namespace
