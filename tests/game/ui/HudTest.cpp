/*
 * Checks the HUD's number formats and fill arithmetic, then the widgets that show them, on small
 * scenes built in code. Objects are made and their fields set by name while the scene is still
 * pending; Begin then brings it live, and the first frame lets the sources raise their starting
 * values. From there each hit or pickup has to reach its widget within the call, while the enemy's
 * bar takes its place on screen once a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/OverGame.h"
#include "game/ui/ArrowCount.h"
#include "game/ui/EnemyBar.h"
#include "game/ui/EnemyHealthBar.h"
#include "game/ui/GreenElixir.h"
#include "game/ui/PlayerHealth.h"
#include "game/ui/PlayerHealthText.h"
#include "game/ui/RedElixit.h"
#include "tests/game/flow/FlowKit.h"
#include "tests/game/player/PlayerRig.h"

using namespace ek;
using namespace ek::test;

namespace {

TEST(HudFormats, HealthTextKeepsItsLeadingSpaceCountersHaveNone) {
  EXPECT_EQ(PlayerHealthText::Format(75, 100), " 75 / 100");
  EXPECT_EQ(PlayerHealthText::Format(0, 100), " 0 / 100");
  EXPECT_EQ(InventoryDisplay::Format(3, 20), "3/20");
  EXPECT_EQ(InventoryDisplay::Format(21, 20), "21/20");  // no clamping
}

// The fill is current over maximum, so 50 of 100 gives 0.5. A maximum of zero or less gives 0, so
// 5 of 0 never divides and 3 of -4 does not come out as -0.75.
TEST(BarFill, FractionOfTheMaximumAndEmptyWithoutOne) {
  struct Case { int current, maximum; float fill; };
  for (const Case& c : {Case{50, 100, 0.5f}, Case{0, 100, 0}, Case{100, 100, 1}, Case{5, 0, 0}, Case{0, 0, 0},
                        Case{3, -4, 0}}) {
    EXPECT_FLOAT_EQ(Bar::FillFor(c.current, c.maximum), c.fill) << c.current << " of " << c.maximum;
  }
}

// The player's HUD: a health bar and text, and the three counters, wired as the HUD prefab does.
class PlayerHud : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stored counts are written before the rig and its inventory exist, so they are there
    // whenever the inventory first reads them.
    w.prefs().SetInt("CountArrow", 4);
    w.prefs().SetInt("RedElixir", 2);
    w.prefs().SetInt("GreenElixir", 1);
    rig = std::make_unique<PlayerRig>(w, Vec3{0, 5, 0});
    GameObject& hud = w.Object("HUD");
    fill = &w.Object("Fill", &hud.transform()).AddComponent<Image>();
    // Starts away from both empty and full, so a later fill of 1 can only have been written by the
    // bar.
    fill->SetFillAmount(0.3f);
    bar = &hud.AddComponent<PlayerHealth>();
    Set(*bar, "_healthSlider", Ref(*fill));
    Set(*bar, "_player", Ref(*rig->player));
    healthText = &w.Object("HealthText", &hud.transform()).AddComponent<Text>();
    auto& textShow = hud.AddComponent<PlayerHealthText>();
    Set(textShow, "_player", Ref(*rig->player));
    Set(textShow, "_health", Ref(*healthText));
    arrows = Counter<ArrowCount>(hud, "Arrows", 20);
    red = Counter<RedElixit>(hud, "Red", 5);
    green = Counter<GreenElixir>(hud, "Green", 3);
  }

  // Puts the text and its counter on separate children of the HUD and returns the text for the
  // tests to read. T needs fields named _textDisplay, _maxValue and _inventory, and all the
  // counters share the rig's one inventory.
  template <class T>
  Text* Counter(GameObject& hud, const char* name, int maximum) {
    Text& text = w.Object(name, &hud.transform()).AddComponent<Text>();
    auto& counter = w.Object(std::string(name) + "Counter", &hud.transform()).AddComponent<T>();
    Set(counter, "_textDisplay", Ref(text));
    Set(counter, "_maxValue", Value(maximum));
    Set(counter, "_inventory", Ref(*rig->inventory));
    return &text;
  }

  TestWorld w{GameLayers()};
  // Declared after w so that it is destroyed first, while the world it was built in still stands.
  // The raw pointers below belong to objects of w's scene.
  std::unique_ptr<PlayerRig> rig;
  Image* fill = nullptr;
  PlayerHealth* bar = nullptr;
  Text* healthText = nullptr;
  Text* arrows = nullptr;
  Text* red = nullptr;
  Text* green = nullptr;
};

TEST_F(PlayerHud, ShowsTheFirstValuesTheSourcesRaise) {
  w.Begin();
  w.Frame();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
  EXPECT_EQ(healthText->text(), " 100 / 100");
  EXPECT_EQ(arrows->text(), "4/20");
  EXPECT_EQ(red->text(), "2/5");
  EXPECT_EQ(green->text(), "1/3");
}

TEST_F(PlayerHud, FollowsHitsDeathAndPickups) {
  w.Begin();
  w.Frame();
  rig->player->TakeDamage(25);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
  EXPECT_EQ(healthText->text(), " 75 / 100");
  // 500 against the 75 left stops at 0, so neither the text nor the fill goes negative.
  rig->player->TakeDamage(500);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
  EXPECT_EQ(healthText->text(), " 0 / 100");
  // One pickup adds three arrows, 4 to 7, and still counts after the death above.
  rig->inventory->TakeArrow();
  EXPECT_EQ(arrows->text(), "7/20");
}

TEST_F(PlayerHud, AnInactiveBarKeepsItsOldFillUntilTheNextValue) {
  w.Begin();
  w.Frame();
  bar->gameObject().SetActive(false);
  rig->player->TakeDamage(40);
  bar->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);  // full again on becoming active, as it always starts
  // The hit of 40 went by unseen, but the next value carries the health itself and not the change:
  // 100 - 40 - 10 leaves 50, so the fill is 0.5 and not 0.9.
  rig->player->TakeDamage(10);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

TEST(EnemyHealthBarFill, AnEnemyHitBelowZeroShowsEmpty) {
  TestWorld w{GameLayers()};
  GameObject& foe = w.Object("Foe");
  foe.SetTag("Enemy");
  auto& enemy = foe.AddComponent<Enemy>();
  Set(enemy, "_maxHealth", Value(10));
  Image& slider = w.Object("Slider").AddComponent<Image>();
  auto& bar = w.Object("Bar").AddComponent<EnemyHealthBar>();
  Set(bar, "_healthSlider", Ref(slider));
  Set(bar, "_enemy", Ref(enemy));
  w.Begin();
  w.Frame();
  EXPECT_FLOAT_EQ(slider.fillAmount(), 1);
  enemy.TakeDamage(4);
  EXPECT_FLOAT_EQ(slider.fillAmount(), 0.6f);
  // 10 - 4 leaves 6, a fill of 0.6; 25 more would take it to -19, which has to show as 0.
  enemy.TakeDamage(25);
  EXPECT_FLOAT_EQ(slider.fillAmount(), 0);
}

// The bar object is a child of the enemy; its widget is kept where the enemy is seen.
TEST(EnemyBarFollow, TheWidgetStandsOverTheEnemyOnScreen) {
  TestWorld w;
  auto& cam = w.Object("Camera", nullptr, {0, 0, -10}).AddComponent<Camera>();
  GameObject& foe = w.Object("Foe", nullptr, {2, 0, 0});
  GameObject& hud = w.Object("HUD");
  hud.AddComponent<Canvas>();
  // The slider hangs under the canvas, not under the enemy, so moving the enemy does not carry it
  // along; the bar has to place it.
  Image& slider = w.Object("Slider", &hud.transform()).AddComponent<Image>();
  auto& bar = w.Object("Bar", &foe.transform()).AddComponent<EnemyBar>();
  Set(bar, "_slider", Ref(slider));
  Set(bar, "_offSet", Value(Vec3{0, 1, 0}));
  w.Begin();
  w.Frame();
  // The point followed is the enemy's position plus _offSet: (2, 0, 0) and (0, 1, 0) give (2, 1,
  // 0). After the move below, (-3, 2, 0) gives (-3, 3, 0), and one frame has to be enough to catch
  // up.
  const Vec3 seen = cam.WorldToScreenPoint({2, 1, 0});
  Vec2 at = WidgetRect(slider).center();
  EXPECT_NEAR(at.x, seen.x, 0.01f);
  EXPECT_NEAR(at.y, seen.y, 0.01f);

  foe.transform().SetPosition({-3, 2, 0});
  w.Frame();
  const Vec3 moved = cam.WorldToScreenPoint({-3, 3, 0});
  at = WidgetRect(slider).center();
  EXPECT_NEAR(at.x, moved.x, 0.01f);
  EXPECT_NEAR(at.y, moved.y, 0.01f);
}

}  // namespace
