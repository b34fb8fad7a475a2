#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugOverlay.h"
#include "engine/sdl/SoftwareFrame.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using ek::sdl::Rgba;
using ek::sdl::SoftwareFrame;
using ek::test::TestWorld;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

const std::string kOverlayData = std::string(EK_SOURCE_DIR) + "/tests/engine/render/data";

// A black sky seen from (0, 0) at 64 pixels per unit: world (x, y) is at screen
// (640 + 64 x, 360 - 64 y). A ground box on "Ground", a trigger area on "Lever", a falling
// crate on "Box"; the camera is bounded, its view in the bounds' bottom-left corner.
class OverlayFixture : public ::testing::Test {
 protected:
  OverlayFixture() : w({"Default", "Ground", "Lever", "Box"}) {
    auto& camera = w.Object("Camera").AddComponent<Camera>();
    camera.backgroundColor = {0, 0, 0, 1};
    camera.min = {-10, -5.625f};  // the view stands in its bounds' bottom-left corner
    camera.max = {30, 20};
    GameObject& ground = w.Object("Ground", nullptr, {0, -3, 0});
    ground.SetLayer(1);
    ground.AddComponent<Body>().SetBodyType(BodyType::Static);
    ground.AddComponent<BoxCollider>().SetSize({8, 1});
    GameObject& lever = w.Object("Lever", nullptr, {4, 1, 0});
    lever.SetLayer(2);
    auto& area = lever.AddComponent<CircleCollider>();
    area.SetRadius(1);
    area.SetIsTrigger(true);
    GameObject& crate = w.Object("Crate", nullptr, {-3, 2, 0});
    crate.SetLayer(3);
    crate.AddComponent<Body>();
    crate.AddComponent<BoxCollider>().SetSize({1, 1});
    w.Begin();
    w.Frames(10);  // the crate falls: a velocity to show
  }

  DrawList Drawn() {
    DrawList list;
    frame.builder().Build(*w.scene, list);
    overlay.AddTo(*w.scene, frame.builder().view(), list);
    return list;
  }

  TestWorld w;
  DebugOverlay overlay;
  SoftwareFrame frame{kOverlayData};
};

bool Near(Rgba p, Color c) {
  auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return std::abs(p.r - byte(c.r)) < 40 && std::abs(p.g - byte(c.g)) < 40 && std::abs(p.b - byte(c.b)) < 40;
}

std::vector<std::string> Texts(const DrawList& list) {
  std::vector<std::string> texts;
  for (const DrawCommand& c : list.commands)
    if (c.kind == DrawKind::Text) texts.push_back(c.text);
  return texts;
}

// The picture a designer takes: every outline lies where its collider is, in its layer's colour.
TEST_F(OverlayFixture, OutlinesLieOnTheCollidersInTheirLayersColours) {
  ASSERT_TRUE(frame.ok()) << frame.error();
  frame.Draw(Drawn());
  // The ground's box spans x -4..4, y -3.5..-2.5: screen x 384..896, y 520..584.
  const Color ground = LayerColor(1);
  EXPECT_TRUE(Near(frame.Pixel(640, 520), ground));  // top edge
  EXPECT_TRUE(Near(frame.Pixel(640, 584), ground));  // bottom edge
  EXPECT_TRUE(Near(frame.Pixel(384, 550), ground));  // left edge
  EXPECT_TRUE(Near(frame.Pixel(640, 550), {0, 0, 0, 1}));  // inside: not filled
  // The trigger circle round (4, 1), screen (896, 296), with radius 1 (64 pixels) is dashed:
  // its dashes cross the centre's height at x 832 and 960.
  auto seen = [&](int x0, int y0, int dx, int dy) {
    for (int i = -3; i <= 3; ++i)
      if (Near(frame.Pixel(x0 + i * dx, y0 + i * dy), LayerColor(2))) return true;
    return false;
  };
  EXPECT_TRUE(seen(960, 296, 1, 0));
  EXPECT_TRUE(seen(832, 296, 1, 0));
  EXPECT_FALSE(seen(896, 296, 1, 0));  // an outline, not a disc
  // The camera's bounds run along the screen's left edge, dashed.
  int dashes = 0;
  for (int y = 100; y < 200; ++y) dashes += frame.Pixel(0, y).r > 200 && frame.Pixel(0, y).b < 80;
  EXPECT_GT(dashes, 30);
  EXPECT_LT(dashes, 90);
  EXPECT_NE(LayerColor(1), LayerColor(2));
}

TEST_F(OverlayFixture, WhatIsOffTheScreenAddsNothing) {
  const std::size_t near = Drawn().commands.size();
  // A long run of ground far to the right, as a level's far end has it, and a camera
  // unbounded upward: the lines along that bound are cut to the screen.
  for (int i = 0; i < 50; ++i) {
    GameObject& far = w.Object("Far" + std::to_string(i), nullptr, {200.0f + 2 * i, -3, 0});
    far.AddComponent<BoxCollider>().SetSize({2, 1});
  }
  Camera* camera = Camera::Main(*w.scene);
  camera->max.y = camera->min.y;
  EXPECT_LT(Drawn().commands.size(), near + 10);
}

TEST_F(OverlayFixture, LabelsNameTheLayersAndTheFrameTimeAndVelocitiesAreShown) {
  overlay.CountFrame(1.0f / 60.0f);
  const std::vector<std::string> texts = Texts(Drawn());
  EXPECT_THAT(texts, Contains("Ground"));
  EXPECT_THAT(texts, Contains("Lever (trigger)"));
  EXPECT_THAT(texts, Contains("camera bounds"));
  EXPECT_THAT(texts, Contains("16.7 ms  60 fps"));
  // The crate falls: its arrow's label gives its velocity, pointing down.
  const bool falling = std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("(0.0, -"); });
  EXPECT_TRUE(falling);
}

TEST_F(OverlayFixture, ThePointerPicksTheSmallestColliderAndTheInspectorReadsItsFields) {
  // Lever's trigger circle; the ground lies farther off.
  EXPECT_EQ(DebugOverlay::ObjectAt(*w.scene, {4.2f, 1.3f}), w.scene->FindByPath("Lever"));
  EXPECT_EQ(DebugOverlay::ObjectAt(*w.scene, {0, -3}), w.scene->FindByPath("Ground"));
  EXPECT_EQ(DebugOverlay::ObjectAt(*w.scene, {0, 4}), nullptr);

  overlay.pointer = Vec2{640 + 64 * 4.2f, 360 - 64 * 1.3f};
  const std::vector<std::string> texts = Texts(Drawn());
  EXPECT_THAT(texts, Contains("Lever  (4.00, 1.00)"));
  EXPECT_THAT(texts, Contains("CircleCollider"));
  EXPECT_THAT(texts, Contains("  radius = 1"));
  EXPECT_THAT(texts, Contains("  isTrigger = true"));
}

}  // namespace
