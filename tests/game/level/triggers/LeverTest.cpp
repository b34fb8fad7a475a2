/*
 * Checks a lever and the mechanisms that answer it: a door, a gate, a column and platforms. The
 * fixture builds the lever alone; a test adds its mechanisms, points their "_lever" field at it
 * and only then calls Begin. TryUseLever raises ActionLever, to which the mechanisms react within
 * the call, and afterwards the lever animates, sounds and switches its collider off. Later effects
 * are timed by counting frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "game/level/triggers/Column.h"
#include "game/level/triggers/Finish.h"
#include "game/level/triggers/HouseDoor.h"
#include "game/level/triggers/Lever.h"
#include "game/level/triggers/LeverPlatform.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// One lever in a courtyard, and whatever it drives.
class LeverFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& g = w.Object("Lever", nullptr, {2, 0, 0});
    leverBox = &g.AddComponent<BoxCollider>();
    leverAnimator = &g.AddComponent<Animator>();
    leverSource = &g.AddComponent<AudioSource>();
    lever = &g.AddComponent<Lever>();
    SetField(*lever, "_clip", "lever_pull");
  }
  // Call it once the test's objects are wired. The extra frame lets the world settle before the
  // lever is used.
  void Begin() {
    w.Begin();
    w.Frame();
  }
  Value LeverRef() { return Value(static_cast<Component*>(lever)); }

  TestWorld w{{"Default", "Player", "Lever"}};
  Lever* lever = nullptr;
  BoxCollider* leverBox = nullptr;
  Animator* leverAnimator = nullptr;
  AudioSource* leverSource = nullptr;
};

TEST_F(LeverFixture, TheFirstUseRaisesAnimatesSoundsAndSwitchesTheColliderOff) {
  Begin();
  Journal j;
  // Records the lever's state at the moment of the raise; reading it after TryUseLever returns
  // could not show which came first.
  lever->ActionLever.Subscribe([&] {
    j.Add(std::string("ActionLever trigger=") + (leverAnimator->IsTriggerSet("Action") ? "set" : "unset") +
          " collider=" + (leverBox->enabled() ? "on" : "off"));
  });
  lever->TryUseLever();
  EXPECT_EQ(j.lines, std::vector<std::string>{"ActionLever trigger=unset collider=on"});  // subscribers first
  EXPECT_TRUE(leverAnimator->IsTriggerSet("Action"));
  EXPECT_EQ(leverSource->played(), std::vector<std::string>{"lever_pull"});
  EXPECT_FALSE(leverBox->enabled());
  // Stops one frame short of 2 s (120 frames), so that vanishing too early fails here and too late
  // fails after the next frame.
  w.Frames(119);
  EXPECT_TRUE(lever->gameObject().activeSelf());
  w.Frames(1);  // 2 s
  EXPECT_FALSE(lever->gameObject().activeSelf());
}

TEST_F(LeverFixture, TwoStrikesWithinTwoSecondsUseItOnce) {
  Begin();
  int uses = 0;
  lever->ActionLever.Subscribe([&] { ++uses; });
  lever->TryUseLever();  // the sword stroke
  w.RunSeconds(0.5);
  // A call by name does not go through the collider, and the lever's object stays active until 2
  // s, so the lever itself has to remember that it was used.
  Registry::Call(*lever, "TryUseLever");  // an arrow that was already on its way
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(leverSource->playCount(), 1);
}

// Nothing on it means no subscribers: the raise reaches nobody, while the animator and the sound
// source are still there.
TEST_F(LeverFixture, ALeverWithNothingOnItStillWorksAndVanishes) {
  Begin();
  lever->TryUseLever();
  w.RunSeconds(2);
  EXPECT_FALSE(lever->gameObject().activeSelf());
}

TEST_F(LeverFixture, TheDoorOpensForThreeSecondsThenUncoversWhatLayBehind) {
  GameObject& door = w.Object("Door");
  auto& doorAnimator = door.AddComponent<Animator>();
  auto& houseDoor = door.AddComponent<HouseDoor>();
  GameObject& passage = w.Object("Passage");
  passage.SetActive(false);
  SetField(houseDoor, "_lever", LeverRef());
  SetField(houseDoor, "_trigger", Value(&passage));
  Begin();

  lever->TryUseLever();
  EXPECT_TRUE(doorAnimator.GetBool("Action"));
  // 179 of 180 frames. The lever's own object went inactive at 2 s, so the door's wait has to run
  // on without it.
  w.Frames(179);
  EXPECT_TRUE(door.activeSelf());
  EXPECT_FALSE(passage.activeSelf());
  w.Frames(1);  // 3 s: both at the same moment
  EXPECT_FALSE(door.activeSelf());
  EXPECT_TRUE(passage.activeSelf());
}

TEST_F(LeverFixture, TheGateIsPassableAtOnceAndGoneAfterTwoSeconds) {
  GameObject& gate = w.Object("Gate");
  auto& gateBox = gate.AddComponent<BoxCollider>();
  auto& gateAnimator = gate.AddComponent<Animator>();
  auto& finish = gate.AddComponent<Finish>();
  SetField(finish, "_lever", LeverRef());
  Begin();

  lever->TryUseLever();
  EXPECT_EQ(gateAnimator.state(), "Action");
  // The collider goes at once and the object only at 2 s, so the player can pass while the opening
  // is still playing.
  EXPECT_FALSE(gateBox.enabled());
  w.Frames(119);
  EXPECT_TRUE(gate.activeSelf());
  w.Frames(1);
  EXPECT_FALSE(gate.activeSelf());
}

TEST_F(LeverFixture, TheColumnPlaysItsMovementAndStays) {
  GameObject& g = w.Object("Column");
  auto& animator = g.AddComponent<Animator>();
  auto& source = g.AddComponent<AudioSource>();
  auto& column = g.AddComponent<Column>();
  SetField(column, "_lever", LeverRef());
  SetField(column, "_clip", "stone_grind");
  Begin();

  lever->TryUseLever();
  EXPECT_EQ(animator.state(), "Action");
  EXPECT_EQ(source.played(), std::vector<std::string>{"stone_grind"});
  // Well past the 2 s and 3 s at which the lever, the gate and the door vanish, to show that no
  // such timer runs on the column.
  w.RunSeconds(10);
  EXPECT_TRUE(g.activeSelf());
  EXPECT_EQ(animator.state(), "Action");
}

// Notes in a journal when its object comes into view.
class ShowProbe : public Component {
  EK_COMPONENT(ShowProbe)
 public:
  // The journal is set only after AddComponent returns, so an enabling during that call finds null
  // and notes nothing.
  void OnEnable() override { if (journal) journal->Add(gameObject().name()); }
  Journal* journal = nullptr;
};

TEST_F(LeverFixture, BothMechanismsOnOneLeverReactInTheOrderTheyBecameActive) {
  Journal j;
  // The platform component sits on a holder of its own, because on the hidden bridge it would be
  // inactive too and would miss the lever. The bridge is hidden before Begin, so the journal gets
  // its name when the lever shows it.
  auto platformFor = [&](const std::string& name) -> GameObject& {
    GameObject& bridge = w.Object(name);
    bridge.AddComponent<ShowProbe>().journal = &j;
    bridge.SetActive(false);
    GameObject& holder = w.Object(name + "Holder");
    auto& platform = holder.AddComponent<LeverPlatform>();
    SetField(platform, "_lever", LeverRef());
    SetField(platform, "_platform", Value(&bridge));
    return holder;
  };
  GameObject& early = platformFor("EarlyBridge");
  platformFor("LateBridge");
  early.SetActive(false);  // created first, but it joins the lever after the other
  Begin();
  early.SetActive(true);

  lever->TryUseLever();
  // LateBridge's holder joined at Begin and EarlyBridge's only when switched on after it, so the
  // order of joining decides, not that of creation.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"LateBridge", "EarlyBridge"}));
}

TEST_F(LeverFixture, AMechanismInactiveAtTheUseNeitherReactsNorCatchesUp) {
  GameObject& bridge = w.Object("Bridge");
  bridge.SetActive(false);
  GameObject& holder = w.Object("Holder");
  auto& platform = holder.AddComponent<LeverPlatform>();
  SetField(platform, "_lever", LeverRef());
  SetField(platform, "_platform", Value(&bridge));
  // Inactive before Begin, so the platform is not listening when the lever is used.
  holder.SetActive(false);
  Begin();

  lever->TryUseLever();
  // Joining now brings no replay of the past raise. The 3 s that follow would also expose a
  // delayed reaction.
  holder.SetActive(true);
  w.RunSeconds(3);
  EXPECT_FALSE(bridge.activeSelf());
}

}  // namespace
