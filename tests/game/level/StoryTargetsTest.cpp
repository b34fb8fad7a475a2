// What the village's story points the squire at shows on the screen clear of the on-screen
// controls at the moment it is pointed at: the old knight when the first thoughts name him,
// the straw dummy when the old knight sends him to it. Played from the village script, at the
// 1280x720 screen the controls are laid out for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"
#include "app/Startup.h"
#include "engine/data/DataSceneSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace ek::test {
namespace {

constexpr int kVillage = 1;

// The village script up to (and with) the first line that starts with `last`.
std::string WalkUntil(const std::string& last) {
  std::ifstream in(std::string(EK_SOURCE_DIR) + "/tests/scenarios/village/village.txt");
  std::string script, line;
  while (std::getline(in, line)) {
    script += line + "\n";
    if (line.rfind(last, 0) == 0) return script;
  }
  ADD_FAILURE() << "the village script has no line " << last;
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

TEST(StoryTargets, WhatTheStoryPointsAtShowsClearOfTheControls) {
  struct Moment {
    const char* after;   // the script line that ends the words pointing at it
    const char* target;  // standing on its feet at its position, about a unit wide and two high
  };
  for (const Moment& m : {Moment{"expect pref DialogVillageStart == 1", "Knight"},
                          Moment{"expect pref DialogVillageKnight == 1", "TrainingDummy"}}) {
    const std::string data = std::string(EK_SOURCE_DIR) + "/data";
    std::string error;
    Engine engine;
    engine.dataDir = data;
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
    engine.scenes().SetSource(OpenScenes(data, kVillage, &error));
    ASSERT_TRUE(engine.scenes().LoadScene(kVillage, &error)) << error;
    ScenarioScript script;
    ASSERT_TRUE(script.Parse(WalkUntil(m.after) + "frames 30\n", &error)) << error;
    std::ostringstream out;
    ASSERT_EQ(script.Run(engine, out, &error), 0) << error;

    const Scene& scene = *engine.activeScene();
    const Camera* camera = Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    const GameObject* target = scene.FindByPath(m.target);
    ASSERT_NE(target, nullptr) << m.target;
    const Vec3 feet = target->transform().position();
    const std::vector<ScreenRect> controls = Controls(scene);
    ASSERT_FALSE(controls.empty()) << "the controls are back after the words";
    for (float dx : {-0.5f, 0.0f, 0.5f})
      for (float dy : {0.3f, 1.0f, 1.7f}) {
        const Vec3 p = camera->WorldToScreenPoint(feet + Vec3(dx, dy, 0));
        EXPECT_TRUE(p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720) << m.target << " off the screen";
        for (const ScreenRect& r : controls)
          EXPECT_FALSE(r.Contains({p.x, p.y})) << m.target << " under a control at (" << p.x << ", " << p.y << ")";
      }
  }
}

}  // namespace
}  // namespace ek::test
