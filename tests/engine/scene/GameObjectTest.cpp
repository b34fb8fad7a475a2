// What an object keeps however compactly it is stored: its tag found by the lookups after it
// changes, its name, and its components found while they are added and removed at run time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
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

// Objects that share a name each keep it through the others' renaming and destruction, and a
// name whose last object has gone is taken afresh by the next.
TEST(ObjectNames, SharedNamesStayWithEachObject) {
  TestWorld w;
  GameObject& first = w.Object("Goblin");
  GameObject& second = w.Object("Goblin");
  GameObject& child = w.Object("Bar", &first.transform());
  w.Begin();
  second.SetName("Boss");
  EXPECT_EQ(first.name(), "Goblin");
  EXPECT_EQ(second.name(), "Boss");
  EXPECT_EQ(child.Path(), "Goblin/Bar");
  first.SetName(std::string(first.name()));  // renamed to the name it has
  EXPECT_EQ(w.scene->FindByPath("Goblin/Bar"), &child);
  w.scene->Destroy(first);
  w.Frame();
  w.scene->SweepDestroyed();
  GameObject& again = w.Object("Goblin");
  EXPECT_EQ(again.name(), "Goblin");
  EXPECT_EQ(w.scene->FindByPath("Goblin"), &again);
  EXPECT_EQ(w.scene->FindByPath("Boss"), &second);
}

class Part : public Component {
  EK_COMPONENT(Part)
 public:
  explicit Part(int n = 0) : number(n) {}
  void Start() override { started = true; }
  int number;
  bool started = false;
};
EK_REGISTER(Part)

class OtherPart : public Component {
  EK_COMPONENT(OtherPart)
};
EK_REGISTER(OtherPart)

// A class nothing derives from is looked up by its exact type; one with subclasses by a cast.
class SpecialPart final : public Part {
  EK_COMPONENT(SpecialPart)
};
EK_REGISTER(SpecialPart)

TEST(ObjectComponents, LookupsFindExactClassesAndSubclassesAlike) {
  TestWorld w;
  GameObject& g = w.Object("G");
  OtherPart& other = g.AddComponent<OtherPart>();
  SpecialPart& special = g.AddComponent<SpecialPart>();
  Part& plain = g.AddComponent<Part>(7);
  w.Begin();
  EXPECT_EQ(g.GetComponent<SpecialPart>(), &special);
  EXPECT_EQ(g.GetComponent<Part>(), &special) << "a subclass is a Part too, and comes first";
  EXPECT_EQ(g.GetComponents<Part>(), (std::vector<Part*>{&special, &plain}));
  EXPECT_EQ(g.GetComponents<SpecialPart>(), (std::vector<SpecialPart*>{&special}));
  EXPECT_EQ(g.GetComponent<OtherPart>(), &other);
  GameObject& bare = w.Object("Bare");
  bare.AddComponent<Part>();
  EXPECT_EQ(bare.GetComponent<SpecialPart>(), nullptr);
}

class LoneFinal final : public Component {
  EK_COMPONENT(LoneFinal)
};
EK_REGISTER(LoneFinal)

// An object tells at once that it has no component of a final class; each way a component is
// attached (by code, by the loader through the registry, bare by hand) still lets it be found,
// also beside other final classes and after the object's other components.
TEST(ObjectComponents, FinalClassesAreFoundHoweverTheyAreAttached) {
  using Attach = Component* (*)(GameObject&);
  const std::pair<const char*, Attach> ways[] = {
      {"AddComponent", [](GameObject& g) -> Component* { return &g.AddComponent<SpecialPart>(); }},
      {"registry", [](GameObject& g) { return &g.AttachComponent(Registry::Get().Find("SpecialPart")->create()); }},
      {"bare", [](GameObject& g) { return &g.AttachComponent(std::make_unique<SpecialPart>()); }},
  };
  for (const auto& [way, attach] : ways) {
    TestWorld w;
    GameObject& g = w.Object("G");
    g.AddComponent<Part>();
    LoneFinal& lone = g.AddComponent<LoneFinal>();
    EXPECT_EQ(g.GetComponent<SpecialPart>(), nullptr) << way;
    w.Begin();
    Component* special = attach(g);
    EXPECT_EQ(g.GetComponent<SpecialPart>(), special) << way;
    EXPECT_EQ(g.GetComponents<SpecialPart>().size(), 1u) << way;
    EXPECT_EQ(g.GetComponent<LoneFinal>(), &lone) << way;
    GameObject& other = w.Object("Other");
    other.AddComponent<LoneFinal>();
    EXPECT_EQ(other.GetComponent<SpecialPart>(), nullptr) << way;
    EXPECT_TRUE(other.GetComponents<SpecialPart>().empty()) << way;
  }
}

// Room made for fewer components than come, and components added to a live object: every one
// is found, in the order added, and goes live like the rest.
TEST(ObjectComponents, ComponentsAddedBeyondTheRoomMadeAndAtRunTimeAreFound) {
  TestWorld w;
  GameObject& g = w.Object("G");
  g.ReserveComponents(2);
  g.AddComponent<Part>(1);
  g.AddComponent<Part>(2);
  g.AddComponent<Part>(3);
  w.Begin();
  w.Frame();
  const auto version = g.componentsVersion();
  EXPECT_EQ(g.GetComponent<OtherPart>(), nullptr);
  auto& late = g.AddComponent<OtherPart>();
  Part& fourth = g.AddComponent<Part>(4);
  EXPECT_NE(g.componentsVersion(), version);
  EXPECT_EQ(g.GetComponent<OtherPart>(), &late);
  EXPECT_EQ(g.GetComponentByTypeName("OtherPart"), &late);
  std::vector<int> numbers;
  for (Part* p : g.GetComponents<Part>()) numbers.push_back(p->number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
  w.Frame();
  EXPECT_TRUE(fourth.started);
}

// Lists short enough for the block pool and long ones past it keep every entry in order as they
// grow from one to the other and shrink again.
TEST(ObjectComponents, LongListsOfComponentsAndChildrenKeepTheirOrder) {
  TestWorld w;
  GameObject& g = w.Object("G");
  std::vector<GameObject*> children;
  for (int i = 0; i < 100; ++i) {
    g.AddComponent<Part>(i);
    children.push_back(&w.Object("C" + std::to_string(i), &g.transform()));
  }
  w.Begin();
  std::vector<int> numbers;
  for (Part* p : g.GetComponents<Part>()) numbers.push_back(p->number);
  ASSERT_EQ(numbers.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(numbers[i], i);
  for (int i = 0; i < 100; i += 2) w.scene->Destroy(*children[i]);
  w.Frame();
  ASSERT_EQ(g.transform().childCount(), 50);
  for (int k = 0; k < 50; ++k) EXPECT_EQ(g.transform().GetChild(k)->gameObject().name(), "C" + std::to_string(2 * k + 1));
}

}  // namespace
}  // namespace ek
