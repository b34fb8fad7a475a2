#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using ek::test::TestWorld;

namespace {

// A reference "@Path#Type" finds the first live component of that class or of a class
// derived from it; lookups by a class's own name, its base's name and an unknown name.
struct LookupCase {
  const char* name;
  const char* typeName;
  const char* expected;  // the class of the component found, or "" for none
};

class ComponentByTypeName : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ComponentByTypeName, FindsTheFirstOfTheClassOrItsDescendants) {
  TestWorld w;
  GameObject& g = w.Object("Thing");
  g.AddComponent<SpriteRenderer>();
  g.AddComponent<CircleCollider>();
  g.AddComponent<BoxCollider>();
  w.Begin();
  for (int pass = 0; pass < 2; ++pass) {  // the second answer comes from what the first learnt
    Component* found = g.GetComponentByTypeName(GetParam().typeName);
    EXPECT_EQ(found ? std::string(found->TypeName()) : std::string(), GetParam().expected) << "pass " << pass;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ComponentByTypeName,
    ::testing::Values(LookupCase{"OwnName", "BoxCollider", "BoxCollider"},
                      LookupCase{"BaseName", "Collider2D", "CircleCollider"},
                      LookupCase{"UnknownName", "NoSuchThing", ""},
                      LookupCase{"AbsentClass", "PolygonCollider", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegistryOf, AnswersEachComponentWithItsOwnClass) {
  TestWorld w;
  GameObject& g = w.Object("Thing");
  const Component& box = g.AddComponent<BoxCollider>();
  const Component& sprite = g.AddComponent<SpriteRenderer>();
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_NE(Registry::Get().Of(box), nullptr);
    EXPECT_EQ(Registry::Get().Of(box)->name, "BoxCollider");
    EXPECT_EQ(Registry::Get().Of(sprite)->name, "SpriteRenderer");
    EXPECT_TRUE(Registry::Get().Of(box)->IsA(Registry::Get().Find("Collider2D")));
    EXPECT_FALSE(Registry::Get().Of(sprite)->IsA(Registry::Get().Find("Collider2D")));
  }
}

}  // namespace
