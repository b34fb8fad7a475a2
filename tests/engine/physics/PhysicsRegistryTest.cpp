/*
 * Checks what the class registry holds for the physics components: their level fields by name and
 * order, their base class and the names of an enum's values.
 */
#include <gtest/gtest.h>

#include "engine/scene/Registry.h"

using namespace ek;

namespace {

std::vector<std::string> FieldNames(const char* type) {
  std::vector<std::string> out;
  const ClassInfo* info = Registry::Get().Find(type);
  // An unregistered type gives an empty list, so the caller's comparison fails instead of a null
  // being dereferenced.
  if (!info) return out;
  for (const FieldInfo* f : info->AllFields())
    if (f->levelData) out.push_back(f->name);
  return out;
}

}  // namespace

TEST(PhysicsRegistryTest, ComponentsRegisterUnderTheirNamesWithTheirFields) {
  EXPECT_EQ(FieldNames("Body"), (std::vector<std::string>{"bodyType", "gravityScale", "mass", "fixedRotation", "meetsDynamicBodies"}));
  // Order counts in these comparisons: the four fields both colliders share come first, then the
  // shape's own.
  EXPECT_EQ(FieldNames("BoxCollider"), (std::vector<std::string>{"offset", "isTrigger", "friction", "wallFriction", "size"}));
  EXPECT_EQ(FieldNames("CircleCollider"), (std::vector<std::string>{"offset", "isTrigger", "friction", "wallFriction", "radius"}));
  EXPECT_EQ(FieldNames("HingeJoint"), (std::vector<std::string>{"connectedBody", "anchor"}));
  const ClassInfo* base = Registry::Get().Find("Collider2D");
  // Stops the test here on null, since the next line reads through the pointer.
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->create, nullptr);  // abstract
  EXPECT_TRUE(Registry::Get().Find("BoxCollider")->IsA("Collider2D"));
  EXPECT_TRUE(Registry::Get().Find("CircleCollider")->IsA("Collider2D"));
  const FieldInfo* type = Registry::Get().Find("Body")->FindField("bodyType");
  EXPECT_EQ(type->type.enumNames, (std::vector<std::string>{"dynamic", "kinematic", "static"}));
}
