/*
 * Checks pausing from the button press down to its effects. A click flips the toggle, whose events
 * reach two listeners: one holds the player and opens the panel, the other stops the enemies.
 * Losing window focus enters the same path but may only pause, never resume. The fixture wires all
 * of this by hand and leaves Begin to each test, so a test can still add ground or move the player
 * first. A separate test covers a panel that is opened and closed directly.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/OverGame.h"
#include "game/ui/ActionButton.h"
#include "game/ui/AnimationPanel.h"
#include "game/ui/Pause.h"
#include "tests/game/flow/FlowKit.h"
#include "tests/game/player/PlayerRig.h"

using namespace ek;
using namespace ek::test;

namespace {

TEST(ActionButtonToggle, FlipsWithOrWithoutSubscribers) {
  TestWorld w;
  auto& toggle = w.Object("Toggle").AddComponent<ActionButton>();
  w.Begin();
  std::vector<std::string> raised;
  toggle.UseButton();  // no subscriber yet: the state flips all the same
  EXPECT_TRUE(toggle.IsUseButton());
  toggle.IsOnn.Subscribe([&] { raised.push_back("on"); });
  toggle.UseButton();
  EXPECT_FALSE(toggle.IsUseButton());
  toggle.UseButton();
  // Three flips, but a single "on": the first came before the subscription, and the second
  // switched off, which this event does not report.
  EXPECT_EQ(raised, (std::vector<std::string>{"on"}));
  EXPECT_TRUE(toggle.IsUseButton());
}

// A level with the pause button, the pause panel and two enemies, wired as the HUD prefab does.
class PauseLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_unique<PlayerRig>(w, Vec3{0, 5, 0});
    GameObject& pauseButton = w.Object("PauseButton");
    button = &pauseButton.AddComponent<Button>();
    toggle = &pauseButton.AddComponent<ActionButton>();
    button->AddOnClick({toggle, "UseButton", std::nullopt});
    GameObject& panel = w.Object("PausePanel");
    panelAnimator = &panel.AddComponent<Animator>();
    auto& pause = w.Object("Pause").AddComponent<Pause>();
    Set(pause, "_button", Ref(*toggle));
    Set(pause, "_player", Ref(*rig->mover));
    Set(pause, "_animator", Ref(*panelAnimator));
    auto& over = w.Object("OverGame").AddComponent<OverGame>();
    Set(over, "_player", Ref(*rig->player));
    Set(over, "_button", Ref(*toggle));
    // Two enemies, so that a stop reaching only the first one found is noticed.
    for (const char* name : {"Goblin", "Bat"}) {
      GameObject& g = w.Object(name);
      g.SetTag("Enemy");
      enemies.push_back(&g.AddComponent<EnemyController>());
    }
  }

  // Not the opposite of EnemiesFree: with one enemy stopped and the other free, both return false.
  // A test therefore asks for the state it expects and does not negate the other.
  bool EnemiesStopped() const {
    for (EnemyController* e : enemies)
      if (!e->IsOver) return false;
    return true;
  }
  bool EnemiesFree() const {
    for (EnemyController* e : enemies)
      if (e->IsOver) return false;
    return true;
  }

  TestWorld w{GameLayers()};
  std::unique_ptr<PlayerRig> rig;
  Button* button = nullptr;
  ActionButton* toggle = nullptr;
  Animator* panelAnimator = nullptr;
  std::vector<EnemyController*> enemies;
};

TEST_F(PauseLevel, PressesStopAndResumePlayerAndEnemiesInTurn) {
  w.Begin();
  w.Frame();
  ASSERT_TRUE(button->Press());
  EXPECT_FALSE(rig->mover->IsCanMove);
  EXPECT_TRUE(panelAnimator->GetBool(Pause::Action));
  EXPECT_TRUE(EnemiesStopped());

  ASSERT_TRUE(button->Press());
  EXPECT_TRUE(rig->mover->IsCanMove);
  EXPECT_FALSE(panelAnimator->GetBool(Pause::Action));
  EXPECT_TRUE(EnemiesFree());

  // A third press shows that the cycle starts again after a resume and that the listeners are
  // still connected.
  ASSERT_TRUE(button->Press());
  EXPECT_FALSE(rig->mover->IsCanMove);
  EXPECT_TRUE(EnemiesStopped());
}

TEST_F(PauseLevel, ThePausedPlayerStaysPutWhileTheJoystickPushes) {
  AddGround(w);
  rig->object->transform().SetPosition({0, 0.8f, 0});
  w.Begin();
  // Gives the player time to settle on the ground before its position is taken as the reference.
  w.RunSeconds(0.5);
  button->Press();
  const float x = rig->object->transform().position().x;
  // The push is never released, so after the second press the player moves on with no new input.
  w.engine.input.scriptedAxes = Vec2{1, 0};
  w.RunSeconds(1);
  EXPECT_NEAR(rig->object->transform().position().x, x, 0.05f);
  button->Press();
  w.RunSeconds(1);
  EXPECT_GT(rig->object->transform().position().x, x + 2);
}

TEST_F(PauseLevel, LosingFocusPausesOnceAndNeverResumes) {
  w.Begin();
  w.Frame();
  w.engine.input.FocusLost.Raise();
  EXPECT_TRUE(toggle->IsUseButton());
  EXPECT_FALSE(rig->mover->IsCanMove);
  EXPECT_TRUE(EnemiesStopped());
  // A plain flip would resume the game here, so the focus handler has to look at the current state
  // first.
  w.engine.input.FocusLost.Raise();  // already paused: stays paused
  EXPECT_TRUE(toggle->IsUseButton());
  EXPECT_TRUE(EnemiesStopped());
}

TEST_F(PauseLevel, LosingFocusAfterTheLevelEndedPausesNothing) {
  w.Begin();
  w.Frame();
  // The inactive toggle is what sets an ended level apart from a running one. Losing focus must
  // then leave the toggle off, the panel closed and the enemies free.
  toggle->gameObject().SetActive(false);  // the finish or the death hid the controls
  rig->mover->IsCanMove = false;
  w.engine.input.FocusLost.Raise();
  EXPECT_FALSE(toggle->IsUseButton());
  EXPECT_FALSE(panelAnimator->GetBool(Pause::Action));
  EXPECT_TRUE(EnemiesFree());
}

// Resuming does not restore the earlier state: the first press finds the player already held, and
// the second sets it free all the same. Code that holds the player across a pause cannot rely on
// its hold surviving.
TEST_F(PauseLevel, ResumingFreesThePlayerWhateverHeldItBefore) {
  w.Begin();
  w.Frame();
  rig->mover->IsCanMove = false;  // a dialog holds the player
  button->Press();
  button->Press();
  EXPECT_TRUE(rig->mover->IsCanMove);
}

TEST(AnimationPanelAction, OpensAndClosesInAnyOrder) {
  TestWorld w;
  GameObject& g = w.Object("Panel");
  auto& animator = g.AddComponent<Animator>();
  auto& panel = g.AddComponent<AnimationPanel>();
  w.Begin();
  w.Frame();
  // Closing a panel that was never opened must do nothing, and the two openings below must leave
  // it open. Both would fail if the methods flipped the flag instead of setting it.
  panel.PanelOff();
  EXPECT_FALSE(animator.GetBool(AnimationPanel::Action));
  panel.PanelOnn();
  panel.PanelOnn();
  EXPECT_TRUE(animator.GetBool(AnimationPanel::Action));
  panel.PanelOff();
  EXPECT_FALSE(animator.GetBool(AnimationPanel::Action));
}

}  // namespace
