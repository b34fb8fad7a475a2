// The shipped menu's new-game question dims everything behind it: while it is open a shade is
// drawn over the whole screen, in front of every widget but the question's own, and it takes
// the touches that land on it, the settings' buttons beside the question included; once the
// question is answered the shade is clear and off the screen, so it covers and takes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Startup.h"
#include "engine/data/DataSceneSource.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerRouter.h"

namespace ek::test {
namespace {

std::string MenuData() { return std::string(EK_SOURCE_DIR) + "/data"; }

class MenuQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    engine.dataDir = MenuData();
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
    engine.scenes().SetSource(OpenScenes(MenuData(), 0, &error));
    ASSERT_TRUE(engine.scenes().LoadScene(0, &error)) << error;
    Run(0.5f);
  }

  void Run(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) engine.Frame(1.0f / 60.0f);
  }

  void Press(const char* path) {
    GameObject* o = scene().FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->GetComponent<Button>()->Press()) << path;
    Run(0.6f);
  }

  Scene& scene() { return *engine.activeScene(); }
  const Image& shade() { return *scene().FindByPath("Canvas/NewGameShade")->GetComponent<Image>(); }

  // Whether the shade is drawn in front of every widget but the question's own.
  bool ShadeInFrontOfAllButTheQuestion() {
    const GameObject* question = scene().FindByPath("Canvas/NewGamePanel");
    const std::vector<Widget*> order = WidgetsInDrawOrder(scene());
    bool behindShade = true;
    for (const Widget* w : order) {
      if (w == &shade()) {
        behindShade = false;
        continue;
      }
      bool onQuestion = false;
      for (const Transform* t = &w->transform(); t; t = t->parent()) onQuestion |= &t->gameObject() == question;
      if (onQuestion == behindShade && w->gameObject().name() != "FocusRing") return false;
    }
    return !behindShade;
  }

  Engine engine;
  // The screen's corners and middle edges, and the settings' Back and New game buttons, below the question.
  const std::vector<Vec2> points{{1, 1}, {1279, 1}, {1, 719}, {1279, 719}, {640, 1}, {640, 719}, {490, 600}, {790, 600}};
};

TEST_F(MenuQuestion, AShadeCoversTheScreenBehindTheQuestionWhileItIsOpenAndGoesWithIt) {
  for (const Vec2 p : points) EXPECT_FALSE(HitTest(shade(), p)) << "the closed shade lies on " << p.x << "," << p.y;
  Press("Canvas/SettingsButton");
  Press("Canvas/SettingsPanel/NewGameButton");

  EXPECT_TRUE(shade().raycastTarget());
  EXPECT_GT(shade().color().a, 0.4f) << "the shade hardly dims";
  EXPECT_LT(shade().color().a, 0.8f) << "the shade hides what the question is asked over";
  EXPECT_TRUE(ShadeInFrontOfAllButTheQuestion());
  for (const Vec2 p : points) EXPECT_TRUE(HitTest(shade(), p)) << "the open shade misses " << p.x << "," << p.y;
  PointerRouter& router = PointerRouter::Of(scene());
  router.FingerDown(1, {490, 600});
  EXPECT_EQ(router.Target(1), nullptr) << "a touch on the settings' Back reached a button through the shade";
  router.FingerUp(1, {490, 600});

  Press("Canvas/NewGamePanel/BackButton");
  EXPECT_EQ(shade().color().a, 0.0f);
  for (const Vec2 p : points) EXPECT_FALSE(HitTest(shade(), p)) << "the shade stayed on " << p.x << "," << p.y;
}

}  // namespace
}  // namespace ek::test
