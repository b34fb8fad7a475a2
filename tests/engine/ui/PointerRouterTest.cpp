// Fingers on the HUD: the joystick, action buttons that fire on touch, menu buttons that fire
// on release, several fingers at once.
#include "engine/ui/PointerRouter.h"

#include <gtest/gtest.h>

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace ek {

// Records the operations the HUD's buttons are bound to.
class HudProbe : public Component {
  EK_COMPONENT(HudProbe)
 public:
  static void Bind(ClassBuilder<HudProbe>& b) {
    b.op("Jumping", &HudProbe::Jumping);
    b.op("ShowPanel", &HudProbe::ShowPanel);
  }
  void Jumping() { ++jumps; }
  void ShowPanel(int panel) { panels.push_back(panel); }
  int jumps = 0;
  std::vector<int> panels;
};
EK_REGISTER(HudProbe)

namespace {

using test::TestWorld;

// The stick's field is the bottom-left 400x400 (centre (200, 520), base radius 100); the jump
// button sits bottom-right {1160, 600, 100, 100} and fires on touch; the pause button sits
// top-right {1180, 20, 80, 80} and fires on release, opening panel 3.
struct Hud {
  Hud() {
    GameObject& canvas = w.Object("HUD");
    canvas.AddComponent<Canvas>();
    probe = &w.Object("Game").AddComponent<HudProbe>();
    stick = &Add<Joystick>("Stick", canvas, {{0, 0}, {0, 0}, {0, 0}, {400, 400}});
    stick->SetRadius(100);
    jump = &Add<Button>("Jump", canvas, {{1, 0}, {1, 0}, {-20, 20}, {100, 100}});
    jump->SetPressOn(ButtonPressOn::Down);
    jump->AddOnClick({probe, "Jumping", std::nullopt});
    pause = &Add<Button>("Pause", canvas, {{1, 1}, {1, 1}, {-20, -20}, {80, 80}});
    pause->AddOnClick({probe, "ShowPanel", 3});
    w.Begin();
    router = &PointerRouter::Of(*w.scene);
  }
  template <class W>
  W& Add(const char* name, GameObject& parent, RectLayout r) {
    auto& widget = w.Object(name, &parent.transform()).AddComponent<W>();
    widget.SetRect(r);
    return widget;
  }
  TestWorld w;
  HudProbe* probe;
  Joystick* stick;
  Button* jump;
  Button* pause;
  PointerRouter* router;
};

constexpr Vec2 kStickCentre{200, 520};
constexpr Vec2 kJump{1210, 650};
constexpr Vec2 kPause{1220, 60};

struct StickCase {
  const char* name;
  Vec2 thumb;  // from the centre, screen pixels (y down)
  Vec2 axes;
};
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }


class JoystickAxes : public ::testing::TestWithParam<StickCase> {};

TEST_P(JoystickAxes, DeadZoneThenScaledTravel) {
  Hud hud;
  hud.router->FingerDown(1, kStickCentre + GetParam().thumb);
  EXPECT_NEAR(hud.stick->Horizontal(), GetParam().axes.x, 1e-4f);
  EXPECT_NEAR(hud.stick->Vertical(), GetParam().axes.y, 1e-4f);
}

constexpr float kHalf = (0.5f - 0.15f) / 0.85f;  // half travel after the dead zone
INSTANTIATE_TEST_SUITE_P(
    Thumbs, JoystickAxes,
    ::testing::Values(StickCase{"InsideTheDeadZone", {14, 0}, {0, 0}},
                      StickCase{"HalfRight", {50, 0}, {kHalf, 0}},
                      StickCase{"HalfUpOnScreenIsPositive", {0, -50}, {0, kHalf}},
                      StickCase{"FullLeft", {-100, 0}, {-1, 0}},
                      StickCase{"BeyondTheBaseClamps", {0, 180}, {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerRouterStick, ReleasingReturnsToZero) {
  Hud hud;
  hud.router->FingerDown(kMouseFinger, kStickCentre);
  hud.router->FingerMove(kMouseFinger, kStickCentre + Vec2{80, 0});
  EXPECT_GT(hud.stick->Horizontal(), 0.7f);
  hud.router->FingerUp(kMouseFinger, kStickCentre + Vec2{80, 0});
  EXPECT_EQ(hud.stick->Horizontal(), 0);
  EXPECT_FALSE(hud.stick->touched());
  EXPECT_EQ(hud.router->fingerCount(), 0);
}

TEST(PointerRouterStick, AFloatingStickCentresWhereTheThumbLands) {
  Hud hud;
  hud.stick->SetFloating(true);
  const Vec2 landing{60, 680};
  hud.router->FingerDown(1, landing);
  EXPECT_EQ(hud.stick->center(), landing);
  EXPECT_EQ(hud.stick->Horizontal(), 0);
  hud.router->FingerMove(1, landing + Vec2{50, 0});
  EXPECT_NEAR(hud.stick->Horizontal(), kHalf, 1e-4f);
}

TEST(PointerRouterFingers, MoveJumpAndPauseTogether) {
  Hud hud;
  hud.router->FingerDown(1, kStickCentre + Vec2{-100, 0});  // thumb walks left
  hud.router->FingerDown(2, kJump);                          // jump fires as the finger lands
  EXPECT_EQ(hud.probe->jumps, 1);
  EXPECT_TRUE(hud.jump->held);
  hud.router->FingerMove(2, kJump + Vec2{5, 5});
  hud.router->FingerUp(2, kJump);
  EXPECT_EQ(hud.probe->jumps, 1);  // and not again on release
  EXPECT_FALSE(hud.jump->held);
  EXPECT_FLOAT_EQ(hud.stick->Horizontal(), -1);  // the other finger changed nothing

  // A second finger in the stick's field does not take the stick from the first.
  hud.router->FingerDown(3, kStickCentre + Vec2{100, 0});
  hud.router->FingerMove(3, kStickCentre + Vec2{100, 50});
  EXPECT_FLOAT_EQ(hud.stick->Horizontal(), -1);
  hud.router->FingerUp(3, kStickCentre);
  EXPECT_TRUE(hud.stick->touched());
  hud.router->FingerMove(1, kStickCentre + Vec2{0, -100});
  EXPECT_FLOAT_EQ(hud.stick->Vertical(), 1);

  // The stick keeps following its finger outside its field; only its own lift lets go.
  hud.router->FingerMove(1, {700, 100});
  EXPECT_TRUE(hud.stick->touched());
  hud.router->FingerUp(1, {700, 100});
  EXPECT_FALSE(hud.stick->touched());
}

TEST(PointerRouterButtons, AMenuButtonPressesOnReleaseInside) {
  Hud hud;
  hud.router->FingerDown(1, kPause);
  EXPECT_TRUE(hud.pause->held);
  EXPECT_TRUE(hud.probe->panels.empty());
  hud.router->FingerUp(1, kPause);
  EXPECT_EQ(hud.probe->panels, std::vector<int>{3});  // the binding's argument
  EXPECT_FALSE(hud.pause->held);

  // Sliding off cancels; sliding back holds it again.
  hud.router->FingerDown(1, kPause);
  hud.router->FingerMove(1, {900, 300});
  EXPECT_FALSE(hud.pause->held);
  hud.router->FingerUp(1, {900, 300});
  EXPECT_EQ(hud.probe->panels.size(), 1u);
  hud.router->FingerDown(1, kPause);
  hud.router->FingerMove(1, {900, 300});
  hud.router->FingerMove(1, kPause);
  EXPECT_TRUE(hud.pause->held);
  hud.router->FingerUp(1, kPause);
  EXPECT_EQ(hud.probe->panels.size(), 2u);
}

TEST(PointerRouterButtons, TouchPaddingCountsAndAFingerSlidingOntoAButtonDoesNotPressIt) {
  Hud hud;
  hud.router->FingerDown(1, {1150, 650});  // in the jump button's padding
  EXPECT_EQ(hud.probe->jumps, 1);
  hud.router->FingerUp(1, {1150, 650});
  hud.router->FingerDown(2, {900, 650});  // lands on nothing, then slides over the buttons
  hud.router->FingerMove(2, kJump);
  hud.router->FingerUp(2, kPause);
  EXPECT_EQ(hud.probe->jumps, 1);
  EXPECT_TRUE(hud.probe->panels.empty());
  EXPECT_FALSE(hud.jump->held);
}

TEST(PointerRouterButtons, ANotInteractableButtonIgnoresTouches) {
  Hud hud;
  hud.jump->SetInteractable(false);
  hud.pause->SetInteractable(false);
  hud.router->FingerDown(1, kJump);
  hud.router->FingerDown(2, kPause);
  EXPECT_FALSE(hud.jump->held);
  EXPECT_FALSE(hud.pause->held);
  hud.router->FingerUp(1, kJump);
  hud.router->FingerUp(2, kPause);
  EXPECT_EQ(hud.probe->jumps, 0);
  EXPECT_TRUE(hud.probe->panels.empty());
}

TEST(PointerRouterButtons, APanelInFrontTakesTheTouchButAnIconPressesItsButton) {
  Hud hud;
  // A defeat panel over the whole screen, on a canvas drawn above the HUD.
  GameObject& panelCanvas = hud.w.Object("Panels");
  panelCanvas.AddComponent<Canvas>().SetSortingOrder(1);
  auto& panel = hud.Add<Image>("Defeat", panelCanvas, {{0, 0}, {0, 0}, {0, 0}, {1280, 720}});
  auto& label = hud.Add<Text>("Caption", panelCanvas, {{0, 0}, {0, 0}, {0, 0}, {1280, 720}});
  (void)label;
  hud.router->FingerDown(1, kJump);
  EXPECT_EQ(hud.probe->jumps, 0);
  EXPECT_EQ(hud.router->Target(1), nullptr);
  hud.router->FingerUp(1, kJump);

  // An icon on a button of the panel: the touch goes to the button.
  auto& again = hud.Add<Button>("Again", panel.gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 80}});
  again.SetPressOn(ButtonPressOn::Down);
  again.AddOnClick({hud.probe, "ShowPanel", 7});
  hud.Add<Image>("Icon", again.gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {40, 40}});
  hud.router->FingerDown(2, {640, 360});
  EXPECT_EQ(hud.router->Target(2), &again);
  EXPECT_EQ(hud.probe->panels, std::vector<int>{7});

  // A text does not stop touches: with the panel's picture gone the HUD answers again.
  panel.SetEnabled(false);
  hud.router->FingerDown(3, kJump);
  EXPECT_EQ(hud.probe->jumps, 1);
}

TEST(PointerRouterFingers, ATargetSwitchedOffLetsGoAtTheEndOfTheFrame) {
  Hud hud;
  hud.router->FingerDown(1, kStickCentre + Vec2{100, 0});
  hud.router->FingerDown(2, kPause);
  hud.stick->gameObject().SetActive(false);
  hud.pause->gameObject().SetActive(false);
  hud.w.Frame();
  EXPECT_FALSE(hud.stick->touched());
  EXPECT_FALSE(hud.pause->held);
  hud.pause->gameObject().SetActive(true);
  hud.router->FingerUp(2, kPause);
  EXPECT_TRUE(hud.probe->panels.empty());
}

TEST(PointerRouterButtons, AButtonInTheWorldIsFoundThroughTheCamerasView) {
  Hud hud;
  GameObject& sign = hud.w.Object("Sign", nullptr, {10, 2, 0});
  auto& canvas = sign.AddComponent<Canvas>();
  canvas.SetMode(CanvasMode::World);
  canvas.SetSize({64, 64});
  auto& talk = hud.Add<Button>("Talk", sign, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64, 64}});
  talk.AddOnClick({hud.probe, "ShowPanel", 1});
  hud.router->view = ScreenView{{10, 2}};  // the camera looks at the sign: it sits mid-screen
  hud.router->FingerDown(1, {640, 360});
  hud.router->FingerUp(1, {640, 360});
  EXPECT_EQ(hud.probe->panels, std::vector<int>{1});
  hud.router->view = ScreenView{{0, 0}};  // the camera went away: mid-screen is empty now
  hud.router->FingerDown(1, {640, 360});
  hud.router->FingerUp(1, {640, 360});
  EXPECT_EQ(hud.probe->panels.size(), 1u);
}

TEST(PointerRouterFingers, CancelAllPressesNothing) {
  Hud hud;
  hud.router->FingerDown(1, kStickCentre + Vec2{100, 0});
  hud.router->FingerDown(2, kPause);
  hud.router->CancelAll();
  EXPECT_FALSE(hud.stick->touched());
  EXPECT_FALSE(hud.pause->held);
  EXPECT_TRUE(hud.probe->panels.empty());
  EXPECT_EQ(hud.router->fingerCount(), 0);
}

}  // namespace
}  // namespace ek
