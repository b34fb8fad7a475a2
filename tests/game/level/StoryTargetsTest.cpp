// What a level's story points the knight at shows on the screen clear of the on-screen
// controls at the moment it is pointed at: the old knight when the first thoughts name him, the
// straw dummy when the old knight sends him to it, the trader as he walks up to the stall, the
// first foe of the forest all along its beat while the knight stands where he wakes and as he
// meets it, the dungeon's levers as he strikes them. Played from each level's own script, at
// the 1280x720 screen the controls are laid out for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"
#include "app/Startup.h"
#include "engine/data/DataSceneSource.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace ek::test {
namespace {

// A level's script up to (and with) the first line that starts with `last`.
std::string WalkUntil(const char* scriptFile, const std::string& last) {
  std::ifstream in(std::string(EK_SOURCE_DIR) + "/tests/scenarios/" + scriptFile);
  std::string script, line;
  while (std::getline(in, line)) {
    script += line + "\n";
    if (line.rfind(last, 0) == 0) return script;
  }
  ADD_FAILURE() << scriptFile << " has no line " << last;
  return script;
}

// Every on-screen control the HUD shows now: the action buttons and the joystick.
std::vector<ScreenRect> Controls(const Scene& scene) {
  std::vector<ScreenRect> rects;
  for (const char* group : {"HUD/Controls", "HUD/Joystick"}) {
    GameObject* root = scene.FindByPath(group);
    if (!root || !root->activeInHierarchy()) continue;
    for (Widget* w : root->GetComponentsInChildren<Widget>())
      if (w->gameObject().activeInHierarchy() && (dynamic_cast<Button*>(w) || dynamic_cast<Joystick*>(w)))
        rects.push_back(WidgetRect(*w));
  }
  return rects;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(StoryTargets, WhatTheStoryPointsAtShowsClearOfTheControls) {
  // How far a thing reaches below and above its position: a villager stands on his position,
  // a foe's soles are half a unit under its position and its head a little over a unit above,
  // a lever's position is its middle.
  struct Reach { float below, above; };
  constexpr Reach kStanding{0, 2}, kFoe{0.5f, 1.15f}, kLever{0.5f, 0.5f}, kWarden{1.3125f, 1.25f};
  struct Moment {
    int scene;
    const char* script;
    const char* after;  // the script line that ends the words pointing at it, or the walk to it
    const char* then;   // what is played on: the words put away, or the last steps to it
    const char* target;
    Reach reach;        // about a unit wide
  };
  constexpr int kMenu = 0, kVillage = 1, kForest = 2, kDungeon = 3;
  const char* village = "village/village.txt";
  const char* dungeon = "dungeon/walkthrough.txt";
  const char* tower = "tower/walkthrough.txt";  // played from the menu's level selection
  const char* forest = "forest/walkthrough.txt";
  const char* forestStart = "# The forest";         // before the knight's first step
  for (const Moment& m : {
           Moment{kVillage, village, "expect pref DialogVillageStart == 1", "frames 30\n", "Knight", kStanding},
           Moment{kVillage, village, "expect pref DialogVillageKnight == 1", "frames 30\n", "TrainingDummy", kStanding},
           Moment{kVillage, village, "expect pref CampFireVillage2 == 1", "axis 1 0\nframes 6\n", "Trader", kStanding},
           Moment{kForest, forest, forestStart, "frames 1\n", "Scout1", kFoe},
           Moment{kForest, forest, forestStart, "wait 0.8\n", "Scout1", kFoe},
           Moment{kForest, forest, forestStart, "wait 1.6\n", "Scout1", kFoe},
           Moment{kForest, forest, forestStart, "wait 2.4\n", "Scout1", kFoe},
           Moment{kForest, forest, forestStart, "wait 3.2\n", "Scout1", kFoe},
           Moment{kForest, forest, "wait 1", "frames 1\n", "Scout1", kFoe},
           Moment{kDungeon, dungeon, "call @Player#PlayerAttack SwordAttack", "frames 1\n", "Lever1", kLever},
           Moment{kDungeon, dungeon, "call @Elevator1/Player#PlayerAttack", "frames 1\n", "Lever2", kLever},
           Moment{kDungeon, dungeon, "expect active @Goblin2 false", "axis 1 0\nwait 0.55\naxis 0 0\nframes 2\n",
                  "LowerHallLever/Lever", kLever},
           Moment{kMenu, tower, "expect field @Lever1#Lever IsUsed", "", "Lever1", kLever},
           Moment{kMenu, tower, "expect field @LiftLever1#Lever IsUsed", "", "LiftLever1", kLever},
           Moment{kMenu, tower, "expect field @Lever2#Lever IsUsed", "", "Lever2", kLever},
           Moment{kMenu, tower, "expect field @LiftLever2#Lever IsUsed", "", "LiftLever2", kLever},
           Moment{kMenu, tower, "expect field @Player#Player _currentHealth >= 50", "axis 1 0\nwait 1.1\n", "Boss",
                  kWarden},
       }) {
    const std::string data = std::string(EK_SOURCE_DIR) + "/data";
    std::string error;
    Engine engine;
    engine.dataDir = data;
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
    engine.scenes().SetSource(OpenScenes(data, m.scene, &error));
    ASSERT_TRUE(engine.scenes().LoadScene(m.scene, &error)) << error;
    ScenarioScript script;
    ASSERT_TRUE(script.Parse(WalkUntil(m.script, m.after) + m.then, &error)) << error;
    std::ostringstream out;
    ASSERT_EQ(script.Run(engine, out, &error), 0) << error;

    const Scene& scene = *engine.activeScene();
    const Camera* camera = Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    const GameObject* target = scene.FindByPath(m.target);
    ASSERT_NE(target, nullptr) << m.target;
    const Vec3 at = target->transform().position();
    const Vec3 topLeft = camera->WorldToScreenPoint(at + Vec3(-0.5f, m.reach.above, 0));
    const Vec3 bottomRight = camera->WorldToScreenPoint(at + Vec3(0.5f, -m.reach.below, 0));
    const ScreenRect seen{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    EXPECT_TRUE(seen.x >= 0 && seen.x + seen.w <= 1280 && seen.y >= 0 && seen.y + seen.h <= 720)
        << m.target << " off the screen";
    const std::vector<ScreenRect> controls = Controls(scene);
    ASSERT_FALSE(controls.empty()) << "the controls are back after the words pointing at " << m.target;
    for (const ScreenRect& r : controls)
      EXPECT_FALSE(Overlap(seen, r)) << m.target << " at (" << seen.x << ", " << seen.y << ") under a control at ("
                                     << r.x << ", " << r.y << ")";
  }
}

// The Warden's name plate is read whole as the knight walks up to him: whenever it shows, all of
// it is on the screen, and it shows by the time he speaks.
TEST(StoryTargets, TheWardensNameShowsWholeOnTheScreen) {
  const std::string data = std::string(EK_SOURCE_DIR) + "/data";
  std::string error;
  Engine engine;
  engine.dataDir = data;
  engine.SetPrefs(PreferenceStore::Open(":memory:"));
  engine.scenes().SetSource(OpenScenes(data, 0, &error));
  ASSERT_TRUE(engine.scenes().LoadScene(0, &error)) << error;
  auto play = [&](const std::string& text) {
    ScenarioScript script;
    ASSERT_TRUE(script.Parse(text, &error)) << error;
    std::ostringstream out;
    ASSERT_EQ(script.Run(engine, out, &error), 0) << error;
  };
  play(WalkUntil("tower/walkthrough.txt", "# The Ashen Warden waits"));
  bool shown = false;
  for (int step = 0; step < 40 && !engine.activeScene()->FindByPath("Dialogs/BossDialog/Panel1")->activeInHierarchy(); ++step) {
    play("axis 1 0\nframes 3\n");
    const Scene& scene = *engine.activeScene();
    const GameObject* plate = scene.FindByPath("Boss/NamePlate");
    ASSERT_NE(plate, nullptr);
    if (!plate->activeInHierarchy()) continue;
    shown = true;
    const Camera* camera = Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    const Vec2 size = plate->GetComponent<Canvas>()->size();
    const Vec3 at = camera->WorldToScreenPoint(plate->transform().position());
    EXPECT_TRUE(at.x - size.x / 2 >= 0 && at.x + size.x / 2 <= 1280 && at.y - size.y / 2 >= 0 && at.y + size.y / 2 <= 720)
        << "the name plate reaches past the screen: centred at (" << at.x << ", " << at.y << ")";
  }
  EXPECT_TRUE(engine.activeScene()->FindByPath("Dialogs/BossDialog/Panel1")->activeInHierarchy()) << "the Warden never spoke";
  EXPECT_TRUE(shown) << "the Warden spoke with no name over his head";
}

}  // namespace
}  // namespace ek::test
