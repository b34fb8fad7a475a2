// The controls that live apart from the HUD's Controls object show and hide with it, and one
// that is gone by then is skipped.
#include <gtest/gtest.h>

#include "game/ui/ControlsGroup.h"
#include "tests/game/flow/FlowKit.h"

namespace ek::test {
namespace {

class ControlsGroupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    controls = &w.Object("Controls");
    joystick = &w.Object("Joystick");
    badge = &w.Object("Badge");
    auto& group = controls->AddComponent<ControlsGroup>();
    Set(group, "_alongside", Refs(std::vector<GameObject*>{joystick, badge}));
    w.Begin();
    w.Frame();
  }

  TestWorld w;
  GameObject* controls = nullptr;
  GameObject* joystick = nullptr;
  GameObject* badge = nullptr;
};

TEST_F(ControlsGroupFixture, TheMembersFollowTheControlsEveryTime) {
  for (bool shown : {false, true, false, true}) {
    controls->SetActive(shown);
    EXPECT_EQ(joystick->activeSelf(), shown);
    EXPECT_EQ(badge->activeSelf(), shown);
  }
}

TEST_F(ControlsGroupFixture, AMemberDestroyedMeanwhileIsSkipped) {
  w.scene->Destroy(*badge);
  w.Frame();
  controls->SetActive(false);
  EXPECT_FALSE(joystick->activeSelf());
  controls->SetActive(true);
  EXPECT_TRUE(joystick->activeSelf());
}

}  // namespace
}  // namespace ek::test
