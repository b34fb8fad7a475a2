#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/BonusPlus.h"
#include "game/enemies/BossEvent.h"
#include "game/level/triggers/TriggerAction.h"
#include "game/player/Player.h"
#include "game/player/PlayerMover.h"
#include "game/quests/ChangeDialog.h"
#include "game/quests/FinishDialog.h"
#include "game/quests/PlayDialog.h"
#include "tests/game/enemies/StrikeKit.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// The parameter type turns any component into a plain Component pointer before the Value is made;
// where a test builds the Value itself, it writes the static_cast instead.
Value Ref(Component& c) { return Value(&c); }

// Enters the dialog's area in the next physics step, as the knight walking or jumping in does.
class AreaEnteredInStep : public Component {
  EK_COMPONENT(AreaEnteredInStep)
 public:
  static void Bind(ClassBuilder<AreaEnteredInStep>&) {}
  void FixedUpdate() override {
    if (enter) std::exchange(enter, nullptr)();
  }
  std::function<void()> enter;
};
EK_REGISTER(AreaEnteredInStep)

// The knight at the village gate: the area in front of him, his dialog window with its
// panels, the end of the dialog and the sword he hands over, and the player with the HUD.
class KnightDialog : public ::testing::Test {
 protected:
  // Not done in SetUp, because each test picks its own number of panels. The wiring has to be
  // complete before Begin, and the fixture's pointers are null until this has run.
  void Build(int panels) {
    playerObject = &w.Object("Player");
    playerObject->AddComponent<Player>();
    mover = &playerObject->AddComponent<PlayerMover>();
    collider = &playerObject->AddComponent<BoxCollider>();
    hud = &w.Object("HUD");

    window = &w.Object("KnightDialog");
    dialog = &window->AddComponent<ChangeDialog>();
    ValueList list;
    // Each panel is both a child of the window and an entry in _panel, in the same order, so the
    // flags from Shown() line up with the panel indices.
    for (int i = 0; i < panels; ++i) {
      GameObject& panel = w.Object("Panel" + std::to_string(i), &window->transform());
      list.push_back(Value(&panel));
    }
    SetField(*dialog, "_panel", Value(list));
    // The window starts closed, so finding it active later proves that the entry opened it.
    window->SetActive(false);

    talk = &w.Object("KnightTalk");
    talk->AddComponent<BoxCollider>().SetIsTrigger(true);
    trigger = &talk->AddComponent<TriggerAction>();
    auto& play = talk->AddComponent<PlayDialog>();
    SetField(play, "_trigger", Ref(*trigger));
    SetField(play, "_dialogPanel", Value(window));
    SetField(play, "_uiButton", Value(hud));

    knight = &w.Object("Knight");
    animator = &knight->AddComponent<Animator>();
    auto& finish = knight->AddComponent<FinishDialog>();
    SetField(finish, "_dialog", Ref(*dialog));
    SetField(finish, "_animator", Ref(*animator));
    // The first test reads this key back from the preferences and expects 1 once the dialog is
    // over.
    SetField(finish, "_keyDialog", Value(std::string("KnightDialog")));
    SetField(finish, "_uiButton", Value(hud));
    sword = &w.Object("Sword");
    sword->SetActive(false);
    auto& bonus = knight->AddComponent<BonusPlus>();
    SetField(bonus, "_bonus", Value(sword));
    SetField(bonus, "_dialog", Ref(*dialog));
    // Counts the event itself: a second finish would show here even if its effects, such as
    // freeing a player who is already free, left no trace.
    dialog->FinishDialog.Subscribe([this] { ++finishes; });

    w.Begin();
    w.Frame();
  }
  // Reports the contact to the scene directly, so no test has to walk the player into the area.
  void Enter() { w.scene->SendTriggerEnter(*talk, *collider); }
  // Lists each child's own active flag, whether or not the window is open. It covers all children
  // of the window, so an object that is not a panel would appear here too.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (Transform* child : window->transform().children()) shown.push_back(child->gameObject().activeSelf());
    return shown;
  }
  // True only if the player is held and the HUD is hidden. A false result does not say which of
  // the two changed, so the tests check them separately after the end.
  bool Running() const { return !mover->IsCanMove && !hud->activeSelf(); }
  // Counts only lines that equal the text exactly; a log line with anything added to it would not
  // be found.
  long FinishLines() const { return std::count(w.engine.log.lines.begin(), w.engine.log.lines.end(), "FinishDialog"); }

  TestWorld w;
  GameObject* playerObject = nullptr;
  PlayerMover* mover = nullptr;
  Collider2D* collider = nullptr;
  GameObject* hud = nullptr;
  GameObject* window = nullptr;
  ChangeDialog* dialog = nullptr;
  GameObject* talk = nullptr;
  TriggerAction* trigger = nullptr;
  GameObject* knight = nullptr;
  Animator* animator = nullptr;
  GameObject* sword = nullptr;
  int finishes = 0;
};

// With three panels the open one moves from index 0 to 1 to 2 in two calls, and the third call is
// the one that finishes.
TEST_F(KnightDialog, StepsPanelByPanelAndTheEndFreesThePlayerAndHandsOverTheSword) {
  Build(3);
  Enter();
  w.Frame();
  EXPECT_TRUE(Running());
  EXPECT_TRUE(window->activeSelf());
  EXPECT_FALSE(talk->activeSelf());
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));

  dialog->ShowNextPanel();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  dialog->ShowNextPanel();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(Running());
  EXPECT_EQ(finishes, 0);
  EXPECT_FALSE(sword->activeSelf());

  dialog->ShowNextPanel();  // past the last panel
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(FinishLines(), 1);
  EXPECT_TRUE(mover->IsCanMove);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_TRUE(animator->GetBool("Action"));
  EXPECT_EQ(w.prefs().GetInt("KnightDialog"), 1);
  EXPECT_TRUE(sword->activeSelf());
  EXPECT_TRUE(window->activeSelf());  // closing it is the animation's work

  // Further presses after the end must neither raise the event again nor reopen a panel.
  dialog->ShowNextPanel();
  dialog->ShowNextPanel();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(FinishLines(), 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(KnightDialog, ASecondEntryIntoTheAreaAfterTheDialogStartsNothing) {
  Build(2);
  Enter();
  w.Frame();
  dialog->ShowNextPanel();
  dialog->ShowNextPanel();
  ASSERT_EQ(finishes, 1);
  // The entry is tried both ways: through the scene, and by raising the trigger's event directly,
  // which reaches any listener still subscribed although the area is switched off.
  Enter();
  trigger->PlayerEnter.Raise();
  w.Frame();
  EXPECT_TRUE(mover->IsCanMove);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
}

// Enter, Space and the pad's A (which is Space to the game) step as the button does, and only
// while the dialog runs.
TEST_F(KnightDialog, KeysStepTheDialogOnlyWhileItRuns) {
  // Two panels need exactly two steps: Submit moves from the first to the second and Space ends
  // the dialog, so one finish shows that both keys work.
  Build(2);
  w.engine.input.PressKey(Key::Space);
  w.Frame();
  w.engine.input.ReleaseKey(Key::Space);
  EXPECT_EQ(finishes, 0);
  Enter();
  w.Frame();
  for (Key key : {Key::Submit, Key::Space}) {
    w.engine.input.PressKey(key);
    w.Frame();
    // The release makes the next key a fresh press instead of one held down together with it.
    w.engine.input.ReleaseKey(key);
  }
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(mover->IsCanMove);
  w.engine.input.PressKey(Key::Submit);
  w.Frame();
  EXPECT_EQ(finishes, 1);
}

// The press that steps the dialog is the dialog's alone: the knight it frees in that frame
// does not jump on it, whichever of the two reads the keys first.
TEST_F(KnightDialog, ThePressThatEndsTheDialogIsNotAlsoAJump) {
  Build(1);
  Enter();
  w.Frame();
  // A second knight, held and freed with the first, who goes live after the window opened
  // and so reads the keys after it (the first reads them before it).
  GameObject& late = w.Object("LateKnight");
  auto& lateMover = late.AddComponent<PlayerMover>();
  w.scene->GoLive(late);
  lateMover.IsCanMove = false;
  dialog->FinishDialog.Subscribe([&] { lateMover.IsCanMove = true; });
  int jumps = 0;
  for (PlayerMover* m : {mover, &lateMover}) {
    m->IsGrounds = true;
    m->JumpEvent.Subscribe([&] { ++jumps; });
  }
  w.engine.input.PressKey(Key::Space);
  w.Frame();
  w.engine.input.ReleaseKey(Key::Space);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(mover->IsCanMove);
  EXPECT_EQ(jumps, 0);
  w.engine.input.PressKey(Key::Space);  // the next press is a jump again (one knight takes it)
  w.Frame();
  EXPECT_EQ(jumps, 1);
}

// Jumping into the area opens the dialog in the frame of the press: its first panel stays.
TEST_F(KnightDialog, APressInTheFrameTheDialogOpensStepsNothing) {
  Build(2);
  auto& step = w.Object("Step").AddComponent<AreaEnteredInStep>();
  step.enter = [this] { Enter(); };
  w.scene->GoLive(step.gameObject());
  for (int i = 0; i < 5 && step.enter; ++i) {  // a press in every frame, up to the one with a step
    w.engine.input.PressKey(Key::Space);
    w.Frame();
    w.engine.input.ReleaseKey(Key::Space);
  }
  ASSERT_TRUE(Running());
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
  w.engine.input.PressKey(Key::Submit);
  w.Frame();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
}

TEST_F(KnightDialog, OnePanelEndsAtTheFirstPress) {
  Build(1);
  Enter();
  w.Frame();
  dialog->ShowNextPanel();
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(mover->IsCanMove);
}

// An empty list has no last panel to step past, so no number of presses frees the player. This is
// why LevelLoader refuses a scene with such a dialog.
TEST_F(KnightDialog, WithNoPanelsItNeverEndsAndThePlayerStaysHeld) {
  Build(0);
  GameObject& shade = w.Object("Shade", &window->transform());  // not a panel, but a child all the same
  Enter();
  w.Frame();
  EXPECT_TRUE(shade.activeSelf());  // index 0 of the children
  for (int i = 0; i < 3; ++i) dialog->ShowNextPanel();
  EXPECT_FALSE(shade.activeSelf());
  EXPECT_EQ(finishes, 0);
  EXPECT_TRUE(Running());
}

TEST(BossEvent, TheBossVanishesWhenItsDialogEnds) {
  TestWorld w;
  GameObject& window = w.Object("BossDialog");
  auto& dialog = window.AddComponent<ChangeDialog>();
  GameObject& panel = w.Object("Panel", &window.transform());
  SetField(dialog, "_panel", Value(ValueList{Value(&panel)}));
  GameObject& boss = w.Object("Boss");
  auto& animator = boss.AddComponent<Animator>();
  auto& event = boss.AddComponent<BossEvent>();
  SetField(event, "_finishDialog", Value(static_cast<Component*>(&dialog)));
  w.Begin();
  w.Frame();
  EXPECT_NE(animator.state(), "Action");
  // The dialog was never opened through an area here; with a single panel, one direct step is
  // enough to reach the end.
  dialog.ShowNextPanel();
  EXPECT_EQ(animator.state(), "Action");
}

}  // namespace
