/*
 * Builds objects into a scene with BuildObject, several times from one definition, and compares
 * the resulting pointers to see where each copy's references lead. The definition comes from
 * prefab files read once in SetUp, from a changed copy of it, or from structs filled in by hand.
 * Here a reference that finds nothing leaves null and a log line, and the rest of the object is
 * still built, so the tests check the log along with the objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/data/LevelBuilder.h"
#include "engine/data/LevelLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "tests/engine/data/DataProbe.h"
#include "tests/engine/data/TempData.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;

namespace {

// A prefab with references of every shape into itself and out to the scene, a disabled
// component, an inactive child, a layer by name and a prefab placed inside it.
constexpr const char* kLantern = R"({
  "name": "Lantern", "layer": "Ground",
  "components": [
    {"type": "DataProbe", "_label": "root", "_target": "@.", "_point": "@./Wick", "_peer": "@./Wick#DataProbe",
     "_base": "@./Glass#DataProbeBase", "_points": ["@./Wick", null, "@./Glass/Spark"],
     "_calls": [{"target": "@./Wick", "call": "Add", "arg": 3}, {"target": "@./Glass#DataProbe", "call": "Hit"}],
     "_mask": ["Ground", "Default"]},
    {"type": "DataProbe", "enabled": false, "_label": "spare", "_peer": "@Anchor#DataProbe", "_target": "@Nowhere"}
  ],
  "children": [
    {"name": "Wick", "position": [0, 1, 0], "components": [{"type": "DataProbe", "_label": "wick"}]},
    {"name": "Glass", "active": false, "components": [{"type": "DataProbe", "_label": "glass", "_point": "@./Glass/Spark"}],
     "children": [{"name": "Spark"}]},
    {"prefab": "prefabs/flame.json", "name": "Flame"}
  ]})";
constexpr const char* kFlame = R"({
  "name": "Flame", "components": [{"type": "DataProbe", "_label": "flame", "_point": "@./Tip", "_target": "@."}],
  "children": [{"name": "Tip"}]})";

// Holds one loaded lantern definition and a scene that contains an Anchor object. Anchor is made
// before a test builds anything, because the lantern's second component refers to it by scene
// path.
class PrefabCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    data.Write("prefabs/lantern.json", kLantern);
    data.Write("prefabs/flame.json", kFlame);
    // The loader ends with SetUp; the shared pointer keeps the definition alive for the test.
    LevelLoader loader(data.Path());
    std::vector<std::string> errors;
    lantern = loader.LoadPrefab("prefabs/lantern.json", errors);
    ASSERT_NE(lantern, nullptr) << (errors.empty() ? "" : errors.front());
    anchor = &w.Object("Anchor").AddComponent<DataProbe>();
  }
  // The object at `path` under `root`.
  static GameObject& At(GameObject& root, const std::string& path) {
    // Goes down one name per turn. For "Glass/Spark" the slash is at 5, so the first turn finds
    // "Glass" and leaves "Spark"; the second finds no slash, takes the whole rest and leaves it
    // empty, which ends the loop. An empty path gives root itself.
    GameObject* g = &root;
    std::string_view rest = path;
    while (g && !rest.empty()) {
      const auto slash = rest.find('/');
      Transform* t = g->transform().Find(rest.substr(0, slash));
      g = t ? &t->gameObject() : nullptr;
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // The result is a reference and cannot be null, so a missing name is thrown and fails the test
    // with its path.
    if (!g) throw std::runtime_error("no object " + path);
    return *g;
  }
  static DataProbe* Probe(GameObject& root, const std::string& path) { return At(root, path).GetComponent<DataProbe>(); }
  bool Logged(const std::string& line) const {
    const auto& lines = w.engine.log.lines;
    // The whole line must match, not a part of it.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  TempData data;
  // The order sets the layer numbers the tests expect: Default 0, Enemy 1, Ground 2.
  TestWorld w{{"Default", "Enemy", "Ground"}};
  // Const and shared by each build in a test, so one copy cannot alter what the next is built
  // from.
  std::shared_ptr<const ObjectDef> lantern;
  DataProbe* anchor = nullptr;
};

// Every copy points into itself, whichever copy comes first, and to the scene's objects.
TEST_F(PrefabCopies, EachCopysReferencesPointIntoItselfAndOutToTheScene) {
  GameObject& first = BuildObject(*w.scene, *lantern, nullptr);
  // Both copies exist before either is checked, one at the scene's root and one under Anchor. A
  // pointer kept from the first build and reused in the second would then show up as a mismatch.
  GameObject& second = BuildObject(*w.scene, *lantern, &w.scene->FindByPath("Anchor")->transform());
  for (GameObject* copy : {&first, &second}) {
    SCOPED_TRACE(copy->Path());
    const auto probes = copy->GetComponents<DataProbe>();
    ASSERT_EQ(probes.size(), 2u);
    DataProbe& root = *probes[0];
    DataProbe& wick = *Probe(*copy, "Wick");
    DataProbe& glass = *Probe(*copy, "Glass");
    EXPECT_EQ(root._target, copy);
    EXPECT_EQ(root._point, &wick.transform());
    EXPECT_EQ(root._peer, &wick);
    EXPECT_EQ(root._base, &glass);  // found through its base class
    // The null in the middle of the list keeps its place, so later entries do not move up.
    EXPECT_EQ(root._points, (std::vector<Transform*>{&wick.transform(), nullptr, &At(*copy, "Glass/Spark").transform()}));
    ASSERT_EQ(root._calls.size(), 2u);
    // The text names only the object "@./Wick", yet the call is bound to the DataProbe on it. A
    // call without "arg" holds nullopt, not 0.
    EXPECT_EQ(root._calls[0], (CallBinding{&wick, "Add", 3}));
    EXPECT_EQ(root._calls[1], (CallBinding{&glass, "Hit", std::nullopt}));
    // Names are combined as bits, so their order in the text makes no difference.
    EXPECT_EQ(root._mask.bits, LayerMask::Of(2).bits | LayerMask::Of(0).bits);
    EXPECT_EQ(glass._point, &At(*copy, "Glass/Spark").transform());
    // A prefab placed inside counts "@./" from its own root.
    DataProbe& flame = *Probe(*copy, "Flame");
    EXPECT_EQ(flame._target, &flame.gameObject());
    EXPECT_EQ(flame._point, flame.transform().Find("Tip"));
    // Out of the copy: by scene path; one that finds nothing stays null.
    DataProbe& spare = *probes[1];
    // The owner of this reference is disabled, and it is resolved all the same.
    EXPECT_EQ(spare._peer, anchor);
    EXPECT_EQ(spare._target, nullptr);
  }
  EXPECT_TRUE(Logged("level data: reference @Nowhere found nothing"));
  EXPECT_EQ(&second.transform().parent()->gameObject(), w.scene->FindByPath("Anchor"));
}

TEST_F(PrefabCopies, KeepTheirLayersDisabledComponentsAndInactiveChildren) {
  for (int copy = 0; copy < 2; ++copy) {
    GameObject& g = BuildObject(*w.scene, *lantern, nullptr);
    SCOPED_TRACE(copy);
    EXPECT_EQ(g.layer(), 2);
    // Wick gives no layer and gets 0; it does not take its parent's 2.
    EXPECT_EQ(At(g, "Wick").layer(), 0);
    const auto probes = g.GetComponents<DataProbe>();
    EXPECT_TRUE(probes[0]->enabled());
    EXPECT_FALSE(probes[1]->enabled());
    EXPECT_FALSE(At(g, "Glass").activeSelf());
    EXPECT_TRUE(At(g, "Wick").activeSelf());
    // Spark's own flag stays true under the inactive Glass. What the parent does to it shows in
    // activeInHierarchy, checked below.
    EXPECT_TRUE(At(g, "Glass/Spark").activeSelf());
    EXPECT_EQ(Probe(g, "Wick")->transform().localPosition(), Vec3(0, 1, 0));
  }
  w.Begin();
  // Two lanterns share this path. Either will do, since both were built alike.
  GameObject& live = *w.scene->FindByPath("Lantern");
  EXPECT_TRUE(live.activeInHierarchy());
  EXPECT_FALSE(At(live, "Glass").activeInHierarchy());
  EXPECT_FALSE(At(live, "Glass/Spark").activeInHierarchy());
}

// A copied definition is built as it is now, not as the original was planned.
TEST_F(PrefabCopies, AChangedCopyOfADefinitionBuildsWithItsChanges) {
  // The original has to be built before it is copied: the copy is then taken from a definition
  // that was already used once.
  BuildObject(*w.scene, *lantern, nullptr);
  ObjectDef changed = *lantern;
  changed.name = "Torch";
  changed.layer = "Enemy";
  // Renaming the child leaves the reference texts as they were, so they still ask for Wick.
  changed.children[0].name = "Fuse";  // "@./Wick" now finds nothing
  for (FieldDef& f : changed.components[0].fields)
    if (f.name == "_label") f.value = Value(std::string("torch"));
  GameObject& torch = BuildObject(*w.scene, changed, nullptr);
  DataProbe& root = *torch.GetComponent<DataProbe>();
  EXPECT_EQ(torch.name(), "Torch");
  EXPECT_EQ(torch.layer(), 1);
  EXPECT_EQ(root._label, "torch");
  EXPECT_EQ(root._point, nullptr);
  EXPECT_EQ(root._peer, nullptr);
  EXPECT_TRUE(Logged("level data: reference @./Wick found nothing"));
  // The original still builds with its own label and finds its Wick, so the edits stayed in the
  // copy.
  GameObject& again = BuildObject(*w.scene, *lantern, nullptr);
  EXPECT_EQ(again.GetComponent<DataProbe>()->_label, "root");
  EXPECT_EQ(again.GetComponent<DataProbe>()->_peer, Probe(again, "Wick"));
}

// Definitions made in code: a component that cannot be built, a field given twice, a
// reference into a copy without a prefab root.
TEST_F(PrefabCopies, HandMadeDefinitionsBuildWhatTheyCanInFieldOrder) {
  auto field = [](std::string name, Value v) {
    FieldDef f;
    f.name = std::move(name);
    f.value = std::move(v);
    return f;
  };
  auto ref = [](std::string name, FieldKind kind, const char* text) {
    FieldDef f;
    f.name = std::move(name);
    f.shape = FieldDef::Shape::Ref;
    f.kind = kind;
    // A component reference also needs the type to look for on the object; an object reference
    // leaves it empty.
    f.componentType = kind == FieldKind::Component ? "DataProbe" : "";
    f.refs.push_back(RefDef::Parse(text));
    return f;
  };
  ObjectDef box;
  box.name = "Box";
  box.prefabRoot = true;
  ComponentDef unknown, probe;
  unknown.type = "NoSuchComponent";
  probe.type = "DataProbe";
  probe.fields = {field("_count", 1), field("_count", 2), field("_label", "box"), ref("_peer", FieldKind::Component, "@./Lid")};
  // The unknown type comes first on purpose. DataProbe is entry 1 of the definition but component
  // 0 of the built object, and on the lid it goes from entry 2 to 0, so references cannot rely on
  // matching positions.
  box.components = {unknown, probe};
  ObjectDef lid;
  lid.name = "Lid";
  ComponentDef lidProbe;
  lidProbe.type = "DataProbe";
  lidProbe.fields = {field("_label", "lid"), ref("_target", FieldKind::Object, "@./Lid")};
  lid.components = {unknown, unknown, lidProbe};
  // The list takes a copy of lid, so lid must be complete by now. The same holds for loose, which
  // copies box.
  box.children = {lid};
  ObjectDef loose = box;  // no prefab root: "@./" means nothing
  loose.prefabRoot = false;
  loose.name = "Loose";

  // Box is built twice, so that a repeated build is checked as well as the first.
  for (const ObjectDef* def : {&box, &box, &loose}) {
    GameObject& g = BuildObject(*w.scene, *def, nullptr);
    SCOPED_TRACE(g.name());
    ASSERT_EQ(g.components().size(), 1u);
    DataProbe& p = *g.GetComponent<DataProbe>();
    DataProbe& lidProbeBuilt = *Probe(g, "Lid");
    EXPECT_EQ(p._count, 2);  // the later entry wins
    EXPECT_EQ(p._label, "box");
    EXPECT_EQ(p._peer, def->prefabRoot ? &lidProbeBuilt : nullptr);
    EXPECT_EQ(lidProbeBuilt._target, def->prefabRoot ? &lidProbeBuilt.gameObject() : nullptr);
  }
  EXPECT_TRUE(Logged("cannot build component NoSuchComponent on Box/Lid"));
  // This line comes from loose, where the same text that works in box finds nothing.
  EXPECT_TRUE(Logged("level data: reference @./Lid found nothing"));
}

}  // namespace
