#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using ek::test::TestWorld;

namespace {

struct ProjectionCase {
  const char* name;
  Vec3 camera;
  float size;
  Vec3 world;
  Vec3 screen;  // logical pixels, y down; z the distance in front of the camera
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjection, MapsAKnownPointAndBack) {
  const ProjectionCase& c = GetParam();
  TestWorld w;
  auto& cam = w.Object("Camera", nullptr, c.camera).AddComponent<Camera>();
  cam.size = c.size;
  w.Begin();
  const Vec3 s = cam.WorldToScreenPoint(c.world);
  EXPECT_NEAR(s.x, c.screen.x, 1e-3);
  EXPECT_NEAR(s.y, c.screen.y, 1e-3);
  EXPECT_NEAR(s.z, c.screen.z, 1e-3);
  const Vec3 back = cam.ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, c.world.x, 1e-3);
  EXPECT_NEAR(back.y, c.world.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Points, CameraProjection,
    ::testing::Values(
        // The camera's own point is the screen's centre; 64 pixels per unit at the default size.
        ProjectionCase{"centre", {2, 1, -10}, 5.625f, {2, 1, 0}, {640, 360, 10}},
        ProjectionCase{"upRight", {2, 1, -10}, 5.625f, {3, 2, 0}, {704, 296, 10}},
        ProjectionCase{"corner", {0, 0, -10}, 5.625f, {-10, -5.625f, 0}, {0, 720, 10}},
        // Half the size is twice the zoom.
        ProjectionCase{"zoomed", {2, 1, -10}, 2.8125f, {3, 2, 0}, {768, 232, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraFollow, KeepsUpWithATargetMovedThisFrame) {
  TestWorld w;
  GameObject& player = w.Object("Player", nullptr, {0, 0, 0});
  auto& cam = w.Object("Camera", nullptr, {5, 5, -10}).AddComponent<Camera>();
  cam.target = &player.transform();
  w.Begin();
  w.Frame();
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 0, -10}));  // snapped before the first frame
  player.transform().SetPosition({3, 1, 0});
  w.Frame();
  EXPECT_EQ(cam.transform().position(), (Vec3{3, 1, -10}));  // followed in LateUpdate, z kept
}

TEST(CameraFollow, StaysInsideTheBounds) {
  TestWorld w;
  GameObject& player = w.Object("Player", nullptr, {100, -50, 0});
  auto& cam = w.Object("Camera").AddComponent<Camera>();
  cam.target = &player.transform();
  cam.min = {-20, -10};
  cam.max = {40, 20};
  w.Begin();
  w.Frame();
  // The view is 20 x 11.25 units: its right and bottom edges rest on the bounds.
  EXPECT_NEAR(cam.transform().position().x, 30, 1e-4);
  EXPECT_NEAR(cam.transform().position().y, -10 + 5.625f, 1e-4);
  player.transform().SetPosition({-100, 100, 0});
  w.Frame();
  EXPECT_NEAR(cam.transform().position().x, -10, 1e-4);
  EXPECT_NEAR(cam.transform().position().y, 20 - 5.625f, 1e-4);
}

// At a level's end the knight walks up to the wall; with clearance the view goes on past the
// bound so he stays clear of the controls at the screen's edge. Inside the bounds nothing changes.
TEST(CameraFollow, ClearanceKeepsTheTargetAwayFromTheEdgeAtTheBounds) {
  struct Case { float targetX, withoutClearance, withClearance; };
  for (const Case& c : {Case{41, 34, 38}, Case{20, 20, 20}, Case{-3, 6, 0}}) {
    TestWorld w;
    GameObject& player = w.Object("Player", nullptr, {c.targetX, 3.2f, 0});
    auto& cam = w.Object("Camera").AddComponent<Camera>();
    cam.target = &player.transform();
    cam.min = {-4, -2.5f};
    cam.max = {44, 11};
    w.Begin();
    w.Frame();
    EXPECT_NEAR(cam.transform().position().x, c.withoutClearance, 1e-4) << c.targetX;
    cam.targetClearance = {7, 0};
    w.Frame();
    EXPECT_NEAR(cam.transform().position().x, c.withClearance, 1e-4) << c.targetX;
    const float screenX = cam.WorldToScreenPoint(player.transform().position()).x;
    EXPECT_GE(screenX, 7 * 64 - 1e-3) << c.targetX;
    EXPECT_LE(screenX, 1280 - 7 * 64 + 1e-3) << c.targetX;
  }
}

// A level walked to the right leads the view: the knight stands left of the centre, what lies
// ahead shows first. At the bounds the view stops as ever, and the clearance still keeps the
// knight himself (not the point ahead of him) away from the screen's edges.
TEST(CameraFollow, AnOffsetLeadsTheViewWithinTheBoundsAndTheClearance) {
  struct Case { float targetX, centre; };
  for (const Case& c : {Case{20, 23}, Case{41, 38}, Case{-3, 0}, Case{2, 5}, Case{12, 15}}) {
    TestWorld w;
    GameObject& player = w.Object("Player", nullptr, {c.targetX, 3.2f, 0});
    auto& cam = w.Object("Camera").AddComponent<Camera>();
    cam.target = &player.transform();
    cam.min = {-4, -2.5f};
    cam.max = {44, 11};
    cam.targetClearance = {7, 0};
    cam.targetOffset = {3, 0};
    w.Begin();
    w.Frame();
    EXPECT_NEAR(cam.transform().position().x, c.centre, 1e-4) << c.targetX;
    const float screenX = cam.WorldToScreenPoint(player.transform().position()).x;
    EXPECT_GE(screenX, 7 * 64 - 1e-3) << c.targetX;
    EXPECT_LE(screenX, 1280 - 7 * 64 + 1e-3) << c.targetX;
  }
}

TEST(CameraFollow, CentresALevelNarrowerThanTheView) {
  TestWorld w;
  GameObject& player = w.Object("Player", nullptr, {7, 0, 0});
  auto& cam = w.Object("Camera").AddComponent<Camera>();
  cam.target = &player.transform();
  cam.min = {0, -100};
  cam.max = {8, 100};
  w.Begin();
  w.Frames(2);
  EXPECT_NEAR(cam.transform().position().x, 4, 1e-4);
}

TEST(CameraFollow, SmoothingEasesWithoutOvershootAtAnyFrameRate) {
  auto after = [](float frame, int frames) {
    TestWorld w;
    GameObject& player = w.Object("Player");
    auto& cam = w.Object("Camera").AddComponent<Camera>();
    cam.target = &player.transform();
    cam.smoothing = 0.2f;
    w.Begin();
    w.Frame();
    player.transform().SetPosition({10, 0, 0});
    for (int i = 0; i < frames; ++i) w.engine.Frame(frame);
    return cam.transform().position().x;
  };
  const float at60 = after(1.0f / 60, 30), at144 = after(1.0f / 144, 72);
  EXPECT_GT(at60, 8.0f);   // most of the way after half a second
  EXPECT_LT(at60, 10.0f);  // never past the target
  EXPECT_NEAR(at60, at144, 0.05f);
}

TEST(CameraMain, IsTheEnabledCameraOfTheScene) {
  TestWorld w;
  EXPECT_EQ(Camera::Main(*w.scene), nullptr);
  auto& a = w.Object("A").AddComponent<Camera>();
  w.Begin();
  EXPECT_EQ(Camera::Main(*w.scene), &a);
  a.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(*w.scene), nullptr);
}

}  // namespace
