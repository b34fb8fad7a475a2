// What an object keeps however compactly it is stored: its tag found by the lookups after it
// changes, its name, and its components found while they are added and removed at run time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestWorld.h"

namespace ek {
namespace {

using test::TestWorld;

TEST(ObjectTags, LookupsFollowATagThroughEveryChange) {
  TestWorld w;
  GameObject& a = w.Object("A");
  GameObject& b = w.Object("B");
  EXPECT_EQ(a.tag(), "Untagged");
  std::string tag = "Coins";
  a.SetTag(tag);
  tag = "Changed";  // the object keeps its own copy
  b.SetTag(std::string("Co") + "ins");
  w.Begin();
  w.Frame();
  EXPECT_EQ(a.tag(), "Coins");
  EXPECT_TRUE(a.CompareTag("Coins"));
  EXPECT_EQ(w.scene->FindAllWithTag("Coins"), (std::vector<GameObject*>{&a, &b}));

  a.SetTag("Star");
  EXPECT_EQ(w.scene->FindAllWithTag("Coins"), (std::vector<GameObject*>{&b}));
  EXPECT_EQ(w.scene->FindWithTag("Star"), &a);
  EXPECT_FALSE(a.CompareTag("Coins"));
  EXPECT_EQ(w.scene->FindWithTag("NoObjectEverHadThis"), nullptr);
  EXPECT_TRUE(w.scene->FindAllWithTag("").empty());

  b.SetName("Renamed");
  EXPECT_EQ(w.scene->FindByPath("Renamed"), &b);
  w.scene->Destroy(a);
  w.Frame();
  EXPECT_EQ(w.scene->FindWithTag("Star"), nullptr);
}

}  // namespace
}  // namespace ek
