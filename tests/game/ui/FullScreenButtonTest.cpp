#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/ui/FullScreenButton.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// The pause panel's full-screen control, wired as the HUD prefab does, on a platform whose
// switch this test plays (a window, a page) or on none (a headless run).
class FullScreenControl : public ::testing::Test {
 protected:
  void Place() {
    GameObject& object = w.Object("FullScreenButton");
    button = &object.AddComponent<Button>();
    control = &object.AddComponent<FullScreenButton>();
    button->AddOnClick({control, "Toggle", std::nullopt});
    w.Begin();
    w.Frame();
  }
  void GiveTheGameASwitch() {
    w.engine.fullScreen.Attach({[this] { return filling; }, [this](bool on) {
                                  filling = on;
                                  ++asked;
                                }});
  }

  TestWorld w;
  Button* button = nullptr;
  FullScreenButton* control = nullptr;
  bool filling = false;
  int asked = 0;
};

TEST_F(FullScreenControl, EachPressFillsTheScreenOrGivesItBack) {
  GiveTheGameASwitch();
  Place();
  ASSERT_TRUE(control->gameObject().activeInHierarchy());
  button->Press();
  EXPECT_TRUE(filling);
  button->Press();
  EXPECT_FALSE(filling);
  filling = true;  // the player left full screen another way (F11, the browser's own gesture)
  button->Press();
  EXPECT_FALSE(filling);
  EXPECT_EQ(asked, 3);
}

TEST_F(FullScreenControl, HidesWhereThePlatformHasNoChoice) {
  Place();
  EXPECT_FALSE(control->gameObject().activeInHierarchy());
  control->Toggle();  // a press that comes anyway does nothing
  EXPECT_FALSE(w.engine.fullScreen.on());
}

}  // namespace
