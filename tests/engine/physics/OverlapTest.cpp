#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace ek;
using namespace ek::test;

namespace {

class OverlapTest : public ::testing::Test {
 protected:
  TestWorld w{{"Default", "Ground", "Enemy"}};
  LayerMask Mask(std::initializer_list<const char*> names) {
    LayerMask m;
    for (const char* n : names) m.bits |= LayerMask::Of(w.scene->LayerIndex(n)).bits;
    return m;
  }
  GameObject& On(const char* layer, const std::string& name, Vec3 at) {
    GameObject& g = w.Object(name, nullptr, at);
    g.SetLayer(w.scene->LayerIndex(layer));
    return g;
  }
};

TEST_F(OverlapTest, MaskSelectsLayersAndTriggersAreFound) {
  AddBox(On("Ground", "Ground", {0, -0.5f, 0}), {10, 1});
  AddCircle(On("Enemy", "Spirit", {1, 0.2f, 0}), 0.5f, true);
  AddBox(On("Default", "Crate", {-1, 0.5f, 0}), {1, 1});
  w.Begin();  // queries see colliders before the first step
  Scene& s = *w.scene;
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(s, {0, 0}, 1.2f, Mask({"Ground", "Enemy"}))),
            (std::vector<std::string>{"Ground", "Spirit"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(s, {0, 0}, 1.2f, Mask({"Enemy"}))), (std::vector<std::string>{"Spirit"}));
  EXPECT_EQ(Physics2D::OverlapCircle(s, {0, 0}, 1.2f, Mask({"Ground", "Enemy", "Default"}))->gameObject().name(), "Ground");
  // Only exact overlaps count: the box's bounding square would reach, the circle does not.
  EXPECT_EQ(Physics2D::OverlapCircle(s, {1.45f, 0.65f}, 0.05f, Mask({"Enemy"})), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle(s, {0, 3}, 0.5f, Mask({"Ground", "Enemy", "Default"})), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle(s, {0, 0}, 1.2f, LayerMask{}), nullptr);
}

TEST_F(OverlapTest, DisabledCollidersAndInactiveObjectsAreNotFound) {
  AddCircle(On("Enemy", "Off", {0, 0, 0}), 0.5f).SetEnabled(false);
  GameObject& asleep = On("Enemy", "Asleep", {0, 0, 0});
  AddCircle(asleep, 0.5f);
  asleep.SetActive(false);
  GameObject& later = On("Enemy", "Later", {0, 0, 0});
  CircleCollider& laterCollider = AddCircle(later, 0.5f);
  w.Begin();
  const LayerMask enemy = Mask({"Enemy"});
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(*w.scene, {0, 0}, 0.2f, enemy)), (std::vector<std::string>{"Later"}));
  laterCollider.SetEnabled(false);
  asleep.SetActive(true);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(*w.scene, {0, 0}, 0.2f, enemy)), (std::vector<std::string>{"Asleep"}));
}

TEST_F(OverlapTest, LayerIsTheObjectsLayerWhenItChanges) {
  GameObject& g = On("Default", "Shifter", {0, 0, 0});
  AddCircle(g, 0.5f);
  w.Begin();
  EXPECT_EQ(Physics2D::OverlapCircle(*w.scene, {0, 0}, 0.1f, Mask({"Enemy"})), nullptr);
  g.SetLayer(w.scene->LayerIndex("Enemy"));
  EXPECT_NE(Physics2D::OverlapCircle(*w.scene, {0, 0}, 0.1f, Mask({"Enemy"})), nullptr);
}

}  // namespace
