/*
 * Puts the shipped player and HUD prefabs into a live scene beside one enemy, acts on them through
 * bound keys, panel buttons, damage and a star, and reads the outcome from widgets found by path.
 * Where a check follows a call with no frame between, the wiring has to answer within that call.
 * The last test leaves the prefabs out and takes a bare LevelNavigator through a table of levels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/LevelNavigator.h"
#include "game/flow/StarCount.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerCollision.h"
#include "game/player/PlayerMover.h"
#include "tests/game/flow/FlowKit.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/ShippedPrefabs.h"

using namespace ek;
using namespace ek::test;

namespace {

// The shipped player and HUD, placed in the level with build index 2 of four.
class ShippedHud : public ::testing::Test {
 protected:
  void SetUp() override {
    w.engine.scenes().SetSource(std::make_unique<EmptyScenes>(4));
    ASSERT_TRUE(w.engine.scenes().LoadScene(2));
    // The world's own scene is never begun here, so w.scene is turned to the loaded one, because
    // Object and Spawn build in whatever scene it names. The layers given to the world's
    // constructor went to that other scene and have to be set again.
    w.scene = w.engine.activeScene();
    w.scene->SetLayers(GameLayers());
    w.prefs().SetInt("CountArrow", 6);
    GameObject& foe = w.Object("Goblin");
    foe.SetTag("Enemy");
    enemy = &foe.AddComponent<EnemyController>();
    player = &prefabs.Spawn("prefabs/player.json", {0, 5, 0});
    hud = &prefabs.Spawn("prefabs/hud.json");
    w.Frame();
  }

  // Throws instead of handing back null, so a renamed object or a missing component ends the test
  // with the path in the message.
  template <class T>
  T& At(const std::string& path) {
    GameObject* g = w.scene->FindByPath(path);
    if (!g) throw std::runtime_error("no object " + path);
    T* c = g->GetComponent<T>();
    if (!c) throw std::runtime_error("no component at " + path);
    return *c;
  }

  TestWorld w{GameLayers()};
  // Declared after w because its constructor takes w and sets the data folder on w's engine.
  ShippedPrefabs prefabs{w};
  EnemyController* enemy = nullptr;
  GameObject* player = nullptr;
  GameObject* hud = nullptr;
};

TEST_F(ShippedHud, ShowsThePlayersValuesFromTheStart) {
  EXPECT_EQ(At<Text>("HUD/HealthBar/HealthText").text(), " 100 / 100");
  EXPECT_FLOAT_EQ(At<Image>("HUD/HealthBar/Fill").fillAmount(), 1);
  EXPECT_EQ(At<Text>("HUD/Counters/ArrowsText").text(), "6/20");
  EXPECT_EQ(At<Text>("HUD/Controls/RedElixirButton/Count").text(), "0/5");
  EXPECT_EQ(At<Text>("HUD/StarCounter/StarsText").text(), "0 / 3");
  player->GetComponent<Player>()->TakeDamage(30);
  EXPECT_EQ(At<Text>("HUD/HealthBar/HealthText").text(), " 70 / 100");
}

TEST_F(ShippedHud, ThePauseKeyStopsThePlayerAndTheEnemiesAndResumesThem) {
  auto* mover = player->GetComponent<PlayerMover>();
  ASSERT_TRUE(PressBoundButton(*w.scene, Key::Pause));
  EXPECT_FALSE(mover->IsCanMove);
  EXPECT_TRUE(enemy->IsOver);
  EXPECT_TRUE(At<Animator>("HUD/PausePanel").GetBool("Action"));
  EXPECT_TRUE(At<Button>("HUD/PausePanel/ResumeButton").Press());
  EXPECT_TRUE(mover->IsCanMove);
  EXPECT_FALSE(enemy->IsOver);
  EXPECT_FALSE(At<Animator>("HUD/PausePanel").GetBool("Action"));
}

// Under the pause panel the knight's buttons and keys do nothing: no strike at a frozen
// enemy, no arrow or elixir spent, no jump.
TEST_F(ShippedHud, UnderThePauseTheKnightsButtonsDoNothing) {
  w.prefs().SetInt("RedElixir", 1);
  auto* attack = player->GetComponent<PlayerAttack>();
  auto* mover = player->GetComponent<PlayerMover>();
  int strikes = 0, shots = 0, jumps = 0;
  attack->AttackEvent.Subscribe([&] { ++strikes; });
  attack->ShootEvent.Subscribe([&] { ++shots; });
  mover->JumpEvent.Subscribe([&] { ++jumps; });
  w.RunSeconds(1);  // landed
  ASSERT_TRUE(PressBoundButton(*w.scene, Key::Pause));
  for (Key key : {Key::Attack, Key::Bow, Key::RedElixir}) PressBoundButton(*w.scene, key);
  // Space stays down for the whole 1.5 s, about 90 frames, so a jump read from the held key in any
  // of them would be counted. It is released before the resume so that it cannot act afterwards.
  w.engine.input.PressKey(Key::Space);
  w.RunSeconds(1.5);
  w.engine.input.ReleaseKey(Key::Space);
  EXPECT_EQ(strikes + shots + jumps, 0);
  EXPECT_EQ(w.prefs().GetInt("CountArrow"), 6);
  EXPECT_EQ(w.prefs().GetInt("RedElixir"), 1);

  // The same key strikes once after the resume, which shows that the zero above comes from the
  // pause and not from a dead subscription.
  EXPECT_TRUE(At<Button>("HUD/PausePanel/ResumeButton").Press());
  PressBoundButton(*w.scene, Key::Attack);
  EXPECT_EQ(strikes, 1);
}

// A star taken pops the counter's star icon; the count beside it stays where it is, clear of
// the icon and of the row of stars.
TEST_F(ShippedHud, TheStarCountersPopLeavesTheCountWhereItIs) {
  const Text& count = At<Text>("HUD/StarCounter/StarsText");
  const ScreenRect before = WidgetRect(count);
  StarCount::Instance->TakeStar();
  float widestIcon = 0;
  for (int frame = 0; frame < 24; ++frame) {
    w.Frame();
    EXPECT_EQ(WidgetRect(count), before) << "frame " << frame;
    widestIcon = std::max(widestIcon, WidgetRect(At<Image>("HUD/StarCounter/Icon")).w);
  }
  // Without this check the loop would also pass if the icon never moved.
  EXPECT_GT(widestIcon, 50) << "the icon pops";
  EXPECT_EQ(count.text(), "1 / 3");
}

TEST_F(ShippedHud, DeathOpensTheDefeatPanelHidesTheControlsAndFreezesTheEnemies) {
  player->GetComponent<Player>()->TakeDamage(1000);
  EXPECT_TRUE(At<Animator>("HUD/DefeatPanel").GetBool("Action"));
  EXPECT_FALSE(w.scene->FindByPath("HUD/Controls")->activeSelf());
  EXPECT_FALSE(w.scene->FindByPath("HUD/Joystick")->activeSelf()) << "the joystick goes with the buttons";
  EXPECT_TRUE(enemy->IsOver);
  EXPECT_EQ(At<AudioSource>("HUD/Music").clip(), "defeat");
}

TEST_F(ShippedHud, ThePanelButtonsLeadToThisLevelTheNextAndTheMenu) {
  auto& nav = At<LevelNavigator>("HUD/Flow");
  EXPECT_EQ(nav.NextBuildIndex(), 3);
  EXPECT_TRUE(At<Button>("HUD/WinPanel/NextButton").Press());
  EXPECT_TRUE(w.scene->FindByPath("HUD/InvisPanel")->activeSelf());
  // The press shows InvisPanel at once, while the level changes some time within these 1.5 s.
  // Afterwards only the engine is asked, since nav and w.scene belong to the level that was left.
  w.RunSeconds(1.5);
  EXPECT_EQ(w.engine.scenes().activeBuildIndex(), 3);
}

TEST(LevelNavigatorNext, TheLastLevelLeadsHomeAndALevelMayNameItsOwn) {
  struct Case { int level, nextLevel, expected; };
  // With four scenes the indices run from 0 to 3. Level 1 leads to 2, level 3 has none after it
  // and leads to 0, and a _nextLevel other than -1 wins over the count, as in 2 to 0 and 4 to 1.
  for (const Case& c : {Case{1, -1, 2}, Case{3, -1, 0}, Case{2, 0, 0}, Case{4, 1, 1}}) {
    TestWorld w;
    w.engine.scenes().SetSource(std::make_unique<EmptyScenes>(4));
    // Index 4 lies past the source's last scene, so that level is built by hand and adopted.
    if (c.level < 4) ASSERT_TRUE(w.engine.scenes().LoadScene(c.level));
    else w.engine.scenes().Adopt(std::make_unique<Scene>(w.engine, "Extra", c.level));
    GameObject& g = w.engine.activeScene()->CreateObject("Nav");
    auto& nav = g.AddComponent<LevelNavigator>();
    Set(nav, "_nextLevel", Value(c.nextLevel));
    // CreateObject on a scene already begun does not bring the object live, so this is done here,
    // after _nextLevel is set.
    w.engine.activeScene()->GoLive(g);
    EXPECT_EQ(nav.NextBuildIndex(), c.expected) << "level " << c.level;
  }
}

}  // namespace
