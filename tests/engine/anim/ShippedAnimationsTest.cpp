// The game's own controllers behave as the game code expects of them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace ek {

// Stands in for the knight's strike component.
class StrikeProbe : public Component {
  // Counts the two strike operations apart, so a test can tell which weapon's clip fired. The
  // bound names are the ones the knight's clip events call.
  EK_COMPONENT(StrikeProbe)
 public:
  static void Bind(ClassBuilder<StrikeProbe>& b) {
    b.op("DamageSword", &StrikeProbe::DamageSword);
    b.op("SpearDamage", &StrikeProbe::SpearDamage);
  }
  void DamageSword() { ++sword; }
  void SpearDamage() { ++spear; }
  int sword = 0;
  int spear = 0;
};
EK_REGISTER(StrikeProbe)

namespace {

using test::TestWorld;

// Built from the source directory, so the result does not depend on where the test is run from.
std::string DataDir() { return (std::filesystem::path(EK_SOURCE_DIR) / "data").string(); }

// A world with the real knight controller loaded from file. dataDir is set first because the
// controller's path is relative to it.
struct Knight {
  Knight() {
    w.engine.dataDir = DataDir();
    GameObject& g = w.Object("Player");
    sprite = &g.AddComponent<SpriteRenderer>();
    strikes = &g.AddComponent<StrikeProbe>();
    animator = &g.AddComponent<Animator>();
    animator->SetController("animations/knight.json");
    w.Begin();
  }
  TestWorld w;
  SpriteRenderer* sprite;
  StrikeProbe* strikes;
  Animator* animator;
};

// The strike events belong to the weapon clip sets: the same Attack state strikes nothing with the
// state's own clip and once with each weapon. The counters are never reset, so the last check also
// shows that the spear leaves the sword's count alone.
TEST(KnightAnimations, OneStrikePerSwingAndNoneBareHanded) {
  Knight k;
  ASSERT_NE(k.animator->controllerData(), nullptr) << k.animator->controllerErrors().front();
  k.animator->Play("Attack");
  k.w.RunSeconds(1.0);
  EXPECT_EQ(k.strikes->sword + k.strikes->spear, 0);
  EXPECT_EQ(k.animator->state(), "Idle");

  k.animator->SetClipSet("sword");
  k.animator->Play("Attack");
  k.w.RunSeconds(1.0);
  EXPECT_EQ(k.strikes->sword, 1);
  k.animator->SetClipSet("spear");
  k.animator->Play("Attack");
  k.w.RunSeconds(1.0);
  EXPECT_EQ(k.strikes->spear, 1);
  EXPECT_EQ(k.strikes->sword, 1);
}

TEST(KnightAnimations, WalksJumpsAndClimbsOnTheParametersOfTheMover) {
  Knight k;
  k.animator->SetClipSet("sword");
  k.animator->SetBool("Walk", true);
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Walk");
  EXPECT_EQ(k.sprite->sprite(), "knight_sword_walk_0");
  k.animator->SetTrigger("Jump");
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Jump");
  // One second is longer than the jump. Walk was never cleared, so the machine ends up walking
  // without a new input.
  k.w.RunSeconds(1.0);
  EXPECT_EQ(k.animator->state(), "Walk");  // landed still walking

  k.animator->SetBool("Ladder", true);
  k.w.Frame();
  EXPECT_EQ(k.animator->state(), "Ladder");
  k.animator->SetSpeed(0);  // hanging still: the climb stops on its frame
  const std::string frame = k.sprite->sprite();
  k.w.RunSeconds(1.0);
  EXPECT_EQ(k.sprite->sprite(), frame);
  // The speed has to be restored before the climb can end, because transitions are not checked at
  // speed 0.
  k.animator->SetSpeed(1);
  k.animator->SetBool("Ladder", false);
  k.animator->SetBool("Walk", false);
  // Two frames leave room for one state in between on the way to Idle.
  k.w.Frames(2);
  EXPECT_EQ(k.animator->state(), "Idle");

  k.animator->Play("Die");
  // Die must hold against a parameter that moves the living knight, and stay on its last frame.
  k.animator->SetBool("Walk", true);
  k.w.RunSeconds(1.0);
  EXPECT_EQ(k.animator->state(), "Die");
  EXPECT_EQ(k.sprite->sprite(), "knight_death_3");
}

TEST(PanelAnimations, ActionSlidesAPanelIntoItsPlaceAndOutAgain) {
  TestWorld w;
  w.engine.dataDir = DataDir();
  GameObject& g = w.Object("WinPanel");
  auto& image = g.AddComponent<Image>();
  RectLayout r = image.rect();
  // The offset of 40 is the panel's place when open. The closed position is relative to it.
  r.offset = {0, 40};
  image.SetRect(r);
  auto& animator = g.AddComponent<Animator>();
  animator.SetController("animations/panel.json");
  w.Begin();
  w.Frame();
  EXPECT_GT(image.rect().offset.y, 720);  // out of view
  EXPECT_EQ(image.color().a, 0);

  animator.SetBool("Action", true);
  // Long enough for entering Open and for the whole slide, so the panel rests exactly at its own
  // offset.
  w.RunSeconds(1.0);
  EXPECT_EQ(animator.state(), "Open");
  EXPECT_FLOAT_EQ(image.rect().offset.y, 40);
  EXPECT_EQ(image.color().a, 1);

  animator.SetBool("Action", false);
  w.RunSeconds(1.0);
  EXPECT_EQ(animator.state(), "Closed");
  EXPECT_GT(image.rect().offset.y, 720);
}

}  // namespace
}  // namespace ek
