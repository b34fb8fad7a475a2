/*
 * Writes level JSON into a temporary folder, runs LevelLoader on it, and checks either the scene
 * that results or the wording of the problems reported. Load gives a definition, or null with
 * errors filled in; Live goes on to build the definition and hands the scene to the engine, after
 * which frames can be run. Many tests write to the same scenes/test.json, so each write replaces
 * the text before it, and a loader kept across writes shows what it remembers between loads.
 * Several limits are tried both at the last accepted value and one past it.
 */
#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/LevelLimits.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/LevelBuilder.h"
#include "engine/data/LevelLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "tests/engine/data/DataProbe.h"
#include "tests/engine/data/TempData.h"

using namespace ek;
using namespace ek::test;
using ::testing::HasSubstr;

namespace {

// Puts the problems into one text, so a check can look for a fragment without knowing which entry
// holds it or how many there are.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Each test gets its own folder, engine and error list. Load can be called repeatedly within a
// test, since it clears the errors and makes a new loader each time; tests about what a loader
// remembers make their own loader instead.
class LoaderFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine.log.echo = false; }

  // Loads scenes/test.json from the temp folder.
  std::shared_ptr<const SceneDef> Load(const std::string& sceneText) {
    data.Write("scenes/test.json", sceneText);
    errors.clear();
    // A new loader for each call, so prefabs read by an earlier call cannot affect this one. The
    // definition returned is shared and outlives the loader.
    LevelLoader loader(data.Path());
    return loader.LoadScene("scenes/test.json", errors);
  }
  // Loads and builds; the scene is live afterwards.
  Scene* Live(const std::string& sceneText) {
    auto def = Load(sceneText);
    if (!def) {
      // ASSERT macros return void and cannot be used in a function with a result, so the failure
      // is recorded here and null is returned. Callers check for null before going on.
      ADD_FAILURE() << Joined(errors);
      return nullptr;
    }
    // The scene is built completely before the engine adopts it. The pointer returned refers to
    // the adopted scene, which the caller does not own.
    return &engine.scenes().Adopt(BuildScene(engine, *def, 0));
  }
  DataProbe* ProbeAt(Scene& s, const std::string& path) {
    GameObject* g = s.FindByPath(path);
    // Null means either that there is no such object or that it has no DataProbe.
    return g ? g->GetComponent<DataProbe>() : nullptr;
  }

  // Declared before the engine and so destroyed after it: the folder object outlives the engine
  // that may read from it.
  TempData data;
  Engine engine;
  std::vector<std::string> errors;
};

// ---- every kind of field ----------------------------------------------------------------

TEST_F(LoaderFixture, SetsEveryKindOfFieldAndTheObjectsPlace) {
  // Player comes first and refers to Ground, which is listed after it, and to its own child Feet.
  // These can be resolved only once the objects they name are known, so the scene also tests
  // references that point forward.
  Scene* s = Live(R"({
    "name": "Sandbox", "layers": ["Default", "Ground", "Player"], "gravity": [0, -20],
    "objects": [
      { "name": "Player", "tag": "Hero", "layer": "Player", "position": [1, 2, 0], "rotation": [0, 180, 0],
        "scale": [2, 2, 1],
        "components": [ { "type": "DataProbe", "_range": 0.2, "_count": 3, "_flag": true, "_label": "knight",
                          "_offset": [1, -1], "_tint": [1, 0, 0, 0.5], "_target": "@Ground",
                          "_point": "@Player/Feet", "_peer": "@Ground#DataProbe", "_base": "@Ground#DataProbeBase",
                          "_points": ["@Player/Feet", "@Ground"], "_mask": ["Ground", "Player"],
                          "_calls": [{"target": "@Ground#DataProbe", "call": "Add", "arg": 2},
                                     {"target": "@Ground#DataProbe", "call": "Hit"}],
                          "_numbers": [1, 2, 3], "_mode": "run", "_baseValue": 9, "enabled": false } ],
        "children": [ { "name": "Feet", "position": [0, -0.8, 0] } ] },
      { "name": "Ground", "active": false, "components": [ { "type": "DataProbe" } ] }
    ] })");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "Sandbox");
  EXPECT_EQ(s->gravity(), Vec2(0, -20));
  GameObject* player = s->FindByPath("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->tag(), "Hero");
  // Layers are numbered by their place in the scene's own list: Default 0, Ground 1, Player 2.
  EXPECT_EQ(player->layer(), 2);
  EXPECT_EQ(player->transform().localEulerAngles(), Vec3(0, 180, 0));
  EXPECT_EQ(player->transform().localScale(), Vec3(2, 2, 1));
  GameObject* feet = s->FindByPath("Player/Feet");
  ASSERT_NE(feet, nullptr);
  EXPECT_NEAR(feet->transform().localPosition().y, -0.8f, 1e-6);
  GameObject* ground = s->FindByPath("Ground");
  // Ground is inactive, yet it is found by path and the references to it below are set.
  EXPECT_FALSE(ground->activeSelf());

  DataProbe* p = player->GetComponent<DataProbe>();
  DataProbe* g = ground->GetComponent<DataProbe>();
  EXPECT_FLOAT_EQ(p->_range, 0.2f);
  EXPECT_EQ(p->_count, 3);
  EXPECT_TRUE(p->_flag);
  EXPECT_EQ(p->_label, "knight");
  EXPECT_EQ(p->_offset, Vec2(1, -1));
  EXPECT_EQ(p->_tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(p->_target, ground);
  EXPECT_EQ(p->_point, &feet->transform());
  EXPECT_EQ(p->_peer, g);
  // The reference asks for DataProbeBase and gets the DataProbe, which derives from it.
  EXPECT_EQ(p->_base, g);
  EXPECT_EQ(p->_points, (std::vector<Transform*>{&feet->transform(), &ground->transform()}));
  // Ground is layer 1 and Player layer 2, so bits 1 and 2 are set: 2 + 4 = 6.
  EXPECT_EQ(p->_mask.bits, 0b110u);
  EXPECT_EQ(p->_numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->_mode, ProbeMode::Run);
  // The field is bound by the base class and can still be set through the derived component.
  EXPECT_EQ(p->_baseValue, 9);
  EXPECT_FALSE(p->enabled());
  ASSERT_EQ(p->_calls.size(), 2u);
  EXPECT_EQ(p->_calls[0].target, g);
  // The number is wrapped in an optional; the second call, Hit, gives none.
  EXPECT_EQ(p->_calls[0].arg, 2);
  EXPECT_EQ(p->_calls[1].operation, "Hit");
}

TEST_F(LoaderFixture, IgnoredCollisionsKeepThoseLayersApartAndLeaveTheRestMeeting) {
  Scene* s = Live(R"({"name": "T", "layers": ["Default", "Ground", "Enemy", "Arrow", "Coin"],
                      "ignoreCollisions": [["Enemy", "Enemy"], ["Arrow", "Coin"]], "objects": []})");
  ASSERT_NE(s, nullptr);
  // Layers are looked up by name, so the checks do not depend on the order of the list.
  const int ground = s->LayerIndex("Ground"), enemy = s->LayerIndex("Enemy");
  const int arrow = s->LayerIndex("Arrow"), coin = s->LayerIndex("Coin");
  // A pair may name one layer twice, which keeps its members from meeting each other.
  EXPECT_FALSE(s->LayersCollide(enemy, enemy));
  // The file says Arrow, Coin and the question is asked as coin, arrow, so the rule must have been
  // stored for both orders.
  EXPECT_FALSE(s->LayersCollide(coin, arrow)) << "both ways";
  EXPECT_TRUE(s->LayersCollide(enemy, ground));
  // Arrow is in an ignored pair, but only with Coin. It still meets itself and Enemy.
  EXPECT_TRUE(s->LayersCollide(arrow, arrow));
  EXPECT_TRUE(s->LayersCollide(arrow, enemy));
}

// ---- problems, each naming its place ----------------------------------------------------

struct BrokenCase {
  // Also becomes the test's name, so it must differ from the others even after its spaces and
  // punctuation turn into underscores.
  const char* what;
  std::string scene;
  // Each of these must occur somewhere in the reported problems; other problems may be reported
  // too.
  std::vector<std::string> fragments;
};

// Wraps object texts in a small valid scene, so that a case contains just the part it is about.
// Default is layer 0 and Ground layer 1; another layer name is unknown here.
std::string Objects(const std::string& objects) {
  return R"({"name": "T", "layers": ["Default", "Ground"], "objects": [)" + objects + "]}";
}

class BrokenScenes : public LoaderFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, AreRefusedWithTheirPlace) {
  const BrokenCase& c = GetParam();
  // These two prefabs place each other. They are written for each case but matter only to one that
  // places a.json.
  data.Write("prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})");
  data.Write("prefabs/b.json", R"({"name": "B", "children": [{"prefab": "prefabs/a.json"}]})");
  // A refused scene gives no definition at all, even when just one field in it is wrong.
  EXPECT_EQ(Load(c.scene), nullptr) << c.what;
  const std::string all = Joined(errors);
  for (const auto& f : c.fragments) EXPECT_THAT(all, HasSubstr(f)) << c.what;
}

// An object with `depth` levels of children below it.
std::string Nested(int depth) {
  // Counts the levels below the top, so the object has depth + 1 levels in all. Nested(2) is N, N,
  // Leaf: three levels. Nested(100) therefore has 101, one past the limit of 100.
  std::string s;
  for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
  s += R"({"name": "Leaf"})";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s;
}

// Left open on purpose: the case that uses it adds a component and then the closing "]}]}" for the
// components, Feet, the children and Player.
const std::string kPlayer = R"({"name": "Player", "children": [{"name": "Feet", "components": [)";

// Expected places and values can be worked out from the texts. In the malformed case the second
// line has its first comma at column 28 and the stray one at 29, counted from 1.
// 18446744073709551615 is 2^64 - 1, which would turn into -1 if it wrapped to a signed number. In
// the last case Default takes index 0, so L16 has index 16 and is the seventeenth layer.
INSTANTIATE_TEST_SUITE_P(
    Loader, BrokenScenes,
    ::testing::Values(
        BrokenCase{"malformed JSON", "{\"name\": \"T\",\n  \"objects\": [ {\"name\": \"A\",, } ]}",
                   {"scenes/test.json: line 2, column 29: malformed JSON: syntax error"}},
        BrokenCase{"wrong value type", Objects(kPlayer + R"({"type": "DataProbe", "_range": "abc"}]}]})"),
                   {R"(scenes/test.json: object "Player/Feet", component DataProbe, field "_range": expected number, got "abc")"}},
        BrokenCase{"unknown component type", Objects(R"({"name": "A", "components": [{"type": "Nope"}]})"),
                   {R"(object "A", component Nope: unknown component type "Nope")"}},
        BrokenCase{"abstract component type", Objects(R"({"name": "A", "components": [{"type": "DataProbeBase"}]})"),
                   {R"(component DataProbeBase: DataProbeBase is an abstract base)"}},
        BrokenCase{"unknown field", Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_nope": 1}]})"),
                   {R"(object "A", component DataProbe, field "_nope": unknown field)"}},
        BrokenCase{"runtime state", Objects(R"({"name": "A", "components": [{"type": "DataProbe", "IsHit": true}]})"),
                   {R"(field "IsHit": "IsHit" is runtime state)"}},
        BrokenCase{"int given a fraction", Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_count": 1.5}]})"),
                   {R"(field "_count": expected int, got 1.5)"}},
        BrokenCase{"int past 64 bits does not wrap",
                   Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_count": 18446744073709551615}]})"),
                   {R"(field "_count": expected int, got 18446744073709551615)"}},
        BrokenCase{"unknown enum name", Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_mode": "fly"}]})"),
                   {R"(field "_mode": expected one of "idle" "run", got "fly")"}},
        BrokenCase{"reference to nothing", Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_target": "@Ghost/Hand"}]})"),
                   {R"(object "A", component DataProbe, field "_target": reference "@Ghost/Hand" resolves to nothing)"}},
        BrokenCase{"component reference to an object without it",
                   Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_peer": "@B"}]}, {"name": "B"})"),
                   {R"(field "_peer": reference "@B" resolves to nothing: "B" has no DataProbe)"}},
        BrokenCase{"ambiguous reference",
                   Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_point": "@Twin"}]}, {"name": "Twin"}, {"name": "Twin"})"),
                   {R"(field "_point": reference "@Twin" is ambiguous: 2 objects named "Twin")"}},
        BrokenCase{"relative reference outside a prefab",
                   Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_point": "@./B"}]})"),
                   {R"(field "_point": reference "@./B": "@./" is only meaningful inside a prefab)"}},
        BrokenCase{"unknown layer", Objects(R"({"name": "A", "layer": "Water"})"),
                   {R"(object "A", field "layer": unknown layer "Water")"}},
        BrokenCase{"unknown layer in a mask",
                   Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_mask": ["Ground", "Lava"]}]})"),
                   {R"(component DataProbe, field "_mask": unknown layer "Lava")"}},
        BrokenCase{"missing prefab file", Objects(R"({"prefab": "prefabs/none.json", "name": "Coin1"})"),
                   {R"(object "Coin1": missing prefab file "prefabs/none.json")"}},
        BrokenCase{"missing template prefab",
                   Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_spawn": "prefabs/none.json"}]})"),
                   {R"(field "_spawn": missing prefab file "prefabs/none.json")"}},
        BrokenCase{"prefab cycle", Objects(R"({"prefab": "prefabs/a.json"})"),
                   {"prefab cycle: prefabs/a.json -> prefabs/b.json -> prefabs/a.json"}},
        BrokenCase{"call of an unknown operation",
                   Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_calls": [{"target": "@A#DataProbe", "call": "Fly"}]}]})"),
                   {R"(field "_calls": call "Fly" on "@A#DataProbe": DataProbe has no operation "Fly")"}},
        BrokenCase{"call with an arg the operation does not take",
                   Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_calls": [{"target": "@A#DataProbe", "call": "Hit", "arg": 1}]}]})"),
                   {R"(DataProbe.Hit takes no argument)"}},
        BrokenCase{"every problem of the file, not only the first",
                   Objects(R"({"name": "A", "layer": "Water", "components": [{"type": "DataProbe", "_range": true, "_target": "@Nobody"}, {"type": "Nope"}]})"),
                   {R"(unknown layer "Water")", R"(field "_range": expected number, got true)",
                    R"(reference "@Nobody" resolves to nothing)", R"(unknown component type "Nope")"}},
        BrokenCase{"unknown key of an object", Objects(R"({"name": "A", "postion": [1, 2]})"),
                   {R"(object "A": unknown key "postion")"}},
        BrokenCase{"objects nested one past the limit", Objects(Nested(100)), {"objects nested deeper than 100 levels"}},
        BrokenCase{"a value nested a million levels deep",
                   Objects(R"({"name": "A", "position": )" + std::string(1000000, '[') + std::string(1000000, ']') + "}"),
                   {R"(scenes/test.json: values nested deeper than 256 levels, inside "objects" / "position")"}},
        BrokenCase{"a position past a float", Objects(R"({"name": "A", "position": [1e39, 0]})"),
                   {R"(object "A", field "position": expected [x, y, z] from -100000 to 100000, got [1e+39,0])"}},
        BrokenCase{"a rotation past the world's range", Objects(R"({"name": "A", "rotation": [0, 0, 1e39]})"),
                   {R"(field "rotation": expected [x, y, z] from -100000 to 100000)"}},
        BrokenCase{"a scale past its range", Objects(R"({"name": "A", "scale": [1001, 1, 1]})"),
                   {R"(field "scale": expected [x, y, z] from -1000 to 1000, got [1001,1,1])"}},
        BrokenCase{"a number field past its range",
                   Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_range": 1e308}]})"),
                   {R"(field "_range": expected number from -100000 to 100000, got 1e+308)"}},
        BrokenCase{"a vector field past its range",
                   Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_offset": [0, -100001]}]})"),
                   {R"(field "_offset": expected [x, y] from -100000 to 100000, got [0,-100001])"}},
        BrokenCase{"a colour past 1", Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_tint": [1, 2, 0]}]})"),
                   {R"(field "_tint": expected colour [r, g, b, a] from 0 to 1, got [1,2,0])"}},
        BrokenCase{"a gravity past its range", R"({"name": "T", "gravity": [0, -1e6], "objects": []})",
                   {R"(field "gravity": expected [x, y])"}},
        BrokenCase{"ignored collision of an unknown layer",
                   R"({"name": "T", "layers": ["Default", "Enemy"], "ignoreCollisions": [["Enemy", "Ghost"]], "objects": []})",
                   {R"(scenes/test.json: field "ignoreCollisions": unknown layer "Ghost")"}},
        BrokenCase{"ignored collision that is no pair",
                   R"({"name": "T", "layers": ["Default", "Enemy"], "ignoreCollisions": [["Enemy"]], "objects": []})",
                   {R"(field "ignoreCollisions": expected an array of layer pairs)"}},
        BrokenCase{"ignored collision past the layers Box2D can keep apart",
                   R"({"name": "T", "layers": ["Default", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10",
                       "L11", "L12", "L13", "L14", "L15", "L16"], "ignoreCollisions": [["L1", "L16"]], "objects": []})",
                   {R"(layer "L16" is not among the first 16 layers)"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
      std::string name;
      // GoogleTest accepts only letters, digits and underscores in these names, so "a colour past
      // 1" becomes a_colour_past_1. The cast is needed because isalnum is undefined for negative
      // values, which a plain char can hold.
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST_F(LoaderFixture, ProblemsInsideAPrefabNameThePrefabFile) {
  data.Write("prefabs/coin.json", R"({"name": "Coin", "children": [{"name": "Shine", "components": [{"type": "DataProbe", "_count": "x"}]}]})");
  EXPECT_EQ(Load(Objects(R"({"prefab": "prefabs/coin.json", "name": "Coin1"})")), nullptr);
  // The path starts with the prefab's own root name, Coin, not with Coin1, the name given where it
  // is placed.
  EXPECT_THAT(Joined(errors), HasSubstr(R"(prefabs/coin.json: object "Coin/Shine", component DataProbe, field "_count": expected int, got "x")"));
}

TEST_F(LoaderFixture, NoTruncationOfAValidFileCrashesTheLoader) {
  data.Write("prefabs/coin.json", R"({"name": "Coin", "components": [{"type": "DataProbe", "_point": "@./Shine"}], "children": [{"name": "Shine"}]})");
  // The text uses many features at once: references, a mask, a call, a template, a placed prefab
  // and an override. Cuts at different points therefore stop the loader in different parts of its
  // work.
  const std::string valid = Objects(R"(
      {"name": "A", "components": [{"type": "DataProbe", "_range": 2, "_target": "@B", "_mask": ["Ground"],
                                    "_calls": [{"target": "@B#DataProbe", "call": "Add", "arg": 1}]}]},
      {"name": "B", "components": [{"type": "DataProbe", "_spawn": "prefabs/coin.json"}]},
      {"prefab": "prefabs/coin.json", "name": "C", "set": {"DataProbe._count": 4}})");
  // If the whole text did not load, the broken versions below would prove nothing.
  ASSERT_NE(Load(valid), nullptr) << Joined(errors);
  // The fixed seed makes each run try the same 300 texts, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    // The remainder runs from 0 to size - 1, so the text can be empty and always lacks at least
    // its last character.
    std::string broken = valid.substr(0, random() % valid.size());
    // In every third round one character is also replaced by one of 11 that carry meaning in JSON
    // or in references. An empty text has nothing to replace and would make the remainder divide
    // by zero.
    if (i % 3 == 0 && !broken.empty()) broken[random() % broken.size()] = "{}[]\",:@#x1"[random() % 11];
    auto def = Load(broken);
    // A refusal has to give a reason: null with an empty error list fails the test.
    EXPECT_TRUE(def != nullptr || !errors.empty()) << broken;
    // Damage may still leave a valid scene, and one that the loader accepts must also build.
    if (def) BuildScene(engine, *def, 0);
  }
}

// ---- limits ----------------------------------------------------------------------------

// A chain of prefab files, each `levels` objects deep, the deepest of which places the next
// file as its child (or names it as a template); the last one may hold one more child.
void WriteChain(TempData& data, int files, int levels, bool asTemplates, bool extraChild) {
  // Each file is made from the inside out. With 2 files of 3 levels, p0 is L, L, P0 and P0 names
  // p1, which is L, L, P1: 6 levels in total. The extra child would make it 7.
  for (int i = 0; i < files; ++i) {
    const std::string next = "prefabs/p" + std::to_string(i + 1) + ".json";
    std::string deepest = R"({"name": "P)" + std::to_string(i) + "\"";
    // The last file names no further one, which ends the chain; only there can the extra child be
    // added.
    if (i + 1 < files) {
      deepest += asTemplates ? R"(, "components": [{"type": "DataProbe", "_spawn": ")" + next + "\"}]"
                             : R"(, "children": [{"prefab": ")" + next + "\"}]";
    } else if (extraChild) {
      deepest += R"(, "children": [{"name": "Extra"}])";
    }
    std::string body = deepest + "}";
    // Starts at 1 because the deepest object is itself one of the levels.
    for (int l = 1; l < levels; ++l) body = R"({"name": "L", "children": [)" + body + "]}";
    data.Write("prefabs/p" + std::to_string(i) + ".json", body);
  }
}

TEST_F(LoaderFixture, NestingLimitsCountAcrossPrefabFilesAtTheLimitAndOnePast) {
  // Two limits are counted separately, files and objects. 32 files of one level reach the first,
  // while 20 files of 5 levels make 100 objects in depth and reach the second with just 20 files.
  // The extra child makes 101. Each limit is tried with placed prefabs and with templates, since
  // both count.
  struct Case {
    const char* what;
    int files, levels;
    bool asTemplates, extraChild;
    const char* refusal;  // "" when the scene loads
  } cases[] = {
      {"placed prefabs as deep as prefabs may go", 32, 1, false, false, ""},
      {"one placed prefab deeper", 33, 1, false, false, "prefabs nested deeper than 32 files"},
      {"templates as deep as prefabs may go", 32, 1, true, false, ""},
      {"one template deeper", 33, 1, true, false, "prefabs nested deeper than 32 files"},
      {"objects as deep as they may go, through placed prefabs", 20, 5, false, false, ""},
      {"one object deeper, in the last prefab", 20, 5, false, true, "objects nested deeper than 100 levels"},
      {"objects as deep as they may go, through templates", 20, 5, true, false, ""},
      {"one object deeper, through templates", 20, 5, true, true, "objects nested deeper than 100 levels"},
      {"a chain of 3000 prefab files", 3000, 1, false, false, "prefabs nested deeper than 32 files"},
      {"a chain of 3000 templates", 3000, 1, true, false, "prefabs nested deeper than 32 files"},
  };
  for (const Case& c : cases) {
    // A folder for each case, so files of a longer chain do not remain for a shorter one.
    TempData chain;
    WriteChain(chain, c.files, c.levels, c.asTemplates, c.extraChild);
    // The placement becomes the prefab's root and adds no level of its own; otherwise 20 files of
    // 5 levels would be one too deep.
    chain.Write("scenes/test.json", Objects(R"({"prefab": "prefabs/p0.json"})"));
    errors.clear();
    LevelLoader loader(chain.Path());
    auto def = loader.LoadScene("scenes/test.json", errors);
    if (!*c.refusal) {
      EXPECT_NE(def, nullptr) << c.what << "\n" << Joined(errors);
      // Accepted scenes are built too, so the deepest ones allowed also go through the builder.
      if (def) BuildScene(engine, *def, 0);
    } else {
      EXPECT_EQ(def, nullptr) << c.what;
      EXPECT_THAT(Joined(errors), HasSubstr(c.refusal)) << c.what;
    }
  }
}

TEST_F(LoaderFixture, APrefabReadBeforeIsStillMeasuredWherePlacedAgain) {
  // 60 levels deep on its own: fine at the root, too deep under 50 levels of the scene.
  data.Write("prefabs/tower.json", Nested(59));
  auto shallow = Load(Objects(R"({"prefab": "prefabs/tower.json"})"));
  EXPECT_NE(shallow, nullptr) << Joined(errors);

  std::string deep = R"({"prefab": "prefabs/tower.json"})";
  // The 50 wrappers put the prefab's root at level 51. Its 60 levels would reach level 110, past
  // the limit of 100.
  for (int i = 0; i < 50; ++i) deep = R"({"name": "N", "children": [)" + deep + "]}";
  LevelLoader loader(data.Path());
  errors.clear();
  // Reading the prefab alone first is the point of the test: the same loader then meets it again
  // deeper down and must still count its levels there.
  ASSERT_NE(loader.LoadPrefab("prefabs/tower.json", errors), nullptr) << Joined(errors);
  data.Write("scenes/test.json", Objects(deep));
  EXPECT_EQ(loader.LoadScene("scenes/test.json", errors), nullptr);
  EXPECT_THAT(Joined(errors), HasSubstr(R"(prefab "prefabs/tower.json" adds 60 levels at level 51)"));

  // The same as a template, named by an object 50 levels down.
  std::string naming = R"({"name": "Bow", "components": [{"type": "DataProbe", "_spawn": "prefabs/tower.json"}]})";
  // One wrapper fewer than before, because Bow itself is level 50. Its template is then counted
  // from level 51, like the placed prefab.
  for (int i = 0; i < 49; ++i) naming = R"({"name": "N", "children": [)" + naming + "]}";
  data.Write("scenes/test.json", Objects(naming));
  errors.clear();
  EXPECT_EQ(loader.LoadScene("scenes/test.json", errors), nullptr);
  EXPECT_THAT(Joined(errors), HasSubstr(R"(template "prefabs/tower.json" adds 60 levels at level 51)"));
  // Puts back the scene with the placed prefab, which the new loader below has to refuse first.
  data.Write("scenes/test.json", Objects(deep));

  // And the other way round: refused deep inside first, the same prefab still loads at the root.
  LevelLoader fresh(data.Path());
  errors.clear();
  EXPECT_EQ(fresh.LoadScene("scenes/test.json", errors), nullptr);
  // The same loader reads the changed file under the same name, so the scene's text is not kept
  // between loads. Nor may the refusal be held against the prefab, which is fine at level 1.
  data.Write("scenes/test.json", Objects(R"({"prefab": "prefabs/tower.json"})"));
  errors.clear();
  EXPECT_NE(fresh.LoadScene("scenes/test.json", errors), nullptr) << Joined(errors);
}

TEST_F(LoaderFixture, FilesUpToTheSizeLimitLoadAndLargerOnesAreRefusedByName) {
  const std::string scene = Objects(R"({"name": "A"})");
  const std::size_t limit = ek::level::kMaxFileBytes;
  // Spaces after the closing brace are valid JSON, so they bring the file to exactly the limit
  // without changing what it says.
  data.Write("scenes/test.json", scene + std::string(limit - scene.size(), ' '));
  LevelLoader loader(data.Path());
  errors.clear();
  EXPECT_NE(loader.LoadScene("scenes/test.json", errors), nullptr) << Joined(errors);
  // One byte more and nothing else changed, so the size alone causes the refusal. The limit is 32
  // * 1024 * 1024 = 33554432 bytes.
  data.Write("scenes/test.json", scene + std::string(limit - scene.size() + 1, ' '));
  errors.clear();
  EXPECT_EQ(loader.LoadScene("scenes/test.json", errors), nullptr);
  EXPECT_THAT(Joined(errors), HasSubstr("scenes/test.json is 33554433 bytes, more than the 33554432 a level file may have"));
}

TEST_F(LoaderFixture, NumbersAtTheEdgesOfTheirRangesLoadAndPlay) {
  // The largest accepted: a dynamic box far away, huge, turned and scaled, seen by a camera as
  // large as a field may be. Nothing may abort.
  Scene* s = Live(R"({"name": "T", "gravity": [0, -100000], "objects": [
      {"name": "Far", "position": [100000, -100000, 100000], "rotation": [100000, -100000, 100000],
       "scale": [1000, -1000, 1000],
       "components": [{"type": "Body", "bodyType": "dynamic", "gravityScale": 100000, "mass": 100000},
                      {"type": "BoxCollider", "size": [100000, 100000], "offset": [-100000, 100000]}]},
      {"name": "Tiny", "scale": [0, 0, 0],
       "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0},
                      {"type": "BoxCollider", "size": [0, 0]}, {"type": "CircleCollider", "radius": 0}]},
      {"name": "Eye", "components": [{"type": "Camera", "size": 100000, "smoothing": -100000}]},
      {"name": "Blind", "components": [{"type": "Camera", "size": 0, "smoothing": 100000}]}]})");
  ASSERT_NE(s, nullptr);
  // Two seconds of play at 60 frames per second. There is no check on where things end up; the
  // test passes if the extreme and zero sizes, masses and scales get through the frames without an
  // abort.
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
}

// ---- prefabs ----------------------------------------------------------------------------

TEST_F(LoaderFixture, PlacementsOverrideTheRootAndRelativeReferencesStayInsideEachCopy) {
  data.Write("prefabs/coin.json", R"({
      "name": "Coin", "position": [9, 9, 0],
      "components": [{"type": "DataProbe", "_count": 1, "_point": "@./Shine", "_target": "@."}],
      "children": [{"name": "Shine", "position": [0, 1, 0], "components": [{"type": "DataProbe", "_label": "shine"}]}]})");
  // Coin1 refers to Coin2, which is placed after it, so an override may point forward just as a
  // field can.
  Scene* s = Live(Objects(R"(
      {"prefab": "prefabs/coin.json", "name": "Coin1", "position": [3, 1, 0], "active": false,
       "set": {"DataProbe._count": 7, "DataProbe._peer": "@Coin2#DataProbe"}},
      {"prefab": "prefabs/coin.json", "name": "Coin2", "rotation": [0, 180, 0], "scale": [2, 2, 1]})"));
  ASSERT_NE(s, nullptr);
  GameObject* coin1 = s->FindByPath("Coin1");
  GameObject* coin2 = s->FindByPath("Coin2");
  ASSERT_TRUE(coin1 && coin2);
  // The placement's position replaces the prefab's (9, 9, 0) and is not added to it.
  EXPECT_EQ(coin1->transform().position(), Vec3(3, 1, 0));
  EXPECT_FALSE(coin1->activeSelf());
  EXPECT_EQ(coin2->transform().position(), Vec3(9, 9, 0));  // the prefab's own place when not overridden
  EXPECT_EQ(coin2->transform().localEulerAngles(), Vec3(0, 180, 0));
  EXPECT_EQ(coin2->transform().localScale(), Vec3(2, 2, 1));

  DataProbe* p1 = coin1->GetComponent<DataProbe>();
  DataProbe* p2 = coin2->GetComponent<DataProbe>();
  // "set" reaches just the copy it is written on: Coin1 has 7 and Coin2 keeps the prefab's 1.
  EXPECT_EQ(p1->_count, 7);
  EXPECT_EQ(p2->_count, 1);
  // The override also fills a field that the prefab leaves out. Its reference is looked up in the
  // scene, not inside the copy.
  EXPECT_EQ(p1->_peer, p2);
  // Both copies have a child named Shine, and each must point to its own.
  EXPECT_EQ(p1->_point, &s->FindByPath("Coin1/Shine")->transform());
  EXPECT_EQ(p2->_point, &s->FindByPath("Coin2/Shine")->transform());
  EXPECT_EQ(p1->_target, coin1);
  EXPECT_EQ(ProbeAt(*s, "Coin2/Shine")->_label, "shine");
}

TEST_F(LoaderFixture, OverrideOfAComponentThePrefabLacksIsRefused) {
  data.Write("prefabs/coin.json", R"({"name": "Coin"})");
  EXPECT_EQ(Load(Objects(R"({"prefab": "prefabs/coin.json", "name": "Coin1", "set": {"DataProbe._count": 7}})")), nullptr);
  // The problem names the placed object, Coin1, because the mistake is in the override and not in
  // the prefab.
  EXPECT_THAT(Joined(errors), HasSubstr(R"(object "Coin1", component DataProbe, field "_count": the prefab has no DataProbe component)"));
}

// Records the moments of spawned copies, in order.
std::vector<std::string> g_moments;

// Plays both parts in the spawning test: on Bow it creates a copy when it starts, on Arrow it is
// the copy. Both write to the one shared list, and the object's name in front of each moment tells
// them apart.
class SpawnProbe : public Component {
  EK_COMPONENT(SpawnProbe)
 public:
  static void Bind(ClassBuilder<SpawnProbe>& b) {
    b.field("_template", &SpawnProbe::_template);
    b.field("_spawnOnStart", &SpawnProbe::_spawnOnStart);
    b.field("_self", &SpawnProbe::_self);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    // The flag is false unless the level data sets it, so the spawned arrow stops here and does
    // not spawn in its turn.
    if (!_spawnOnStart) return;
    spawned = Instantiate(_template, Vec3(5, 2, 0), Vec3(0, 180, 0));
    // Noted after Instantiate returns, so whatever stands between "Start" and "Spawned" in the
    // list happened during that call.
    Note("Spawned");
  }
  void Update() override { Note("Update"); }
  void Note(const char* moment) { g_moments.push_back(gameObject().name() + "." + moment); }

  Prefab _template;
  bool _spawnOnStart = false;
  // Set in the prefab to "@./Tip", to show that a spawned copy refers to its own child.
  Transform* _self = nullptr;
  // Not bound, so level data cannot set it. It keeps the result of the spawn for the test to look
  // at and does not own it.
  GameObject* spawned = nullptr;
};
EK_REGISTER(SpawnProbe)

TEST_F(LoaderFixture, ASpawnedCopyWakesAtOnceStartsBeforeItsFirstStepAndPointsIntoItself) {
  data.Write("prefabs/arrow.json", R"({"name": "Arrow", "components": [{"type": "SpawnProbe", "_self": "@./Tip"}],
                                       "children": [{"name": "Tip", "position": [1, 0, 0]}]})");
  Scene* s = Live(Objects(R"({"name": "Bow", "components": [{"type": "SpawnProbe", "_template": "prefabs/arrow.json", "_spawnOnStart": true}]})"));
  ASSERT_NE(s, nullptr);
  // Bow woke and was enabled while the scene was being made live, so those moments are dropped
  // here and the list starts with the first frame.
  g_moments.clear();
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  // In the first frame the arrow wakes inside Bow's Start, but its own Start waits until Bow's has
  // finished. It still comes before the first Update, so both objects update in that same frame.
  // The second frame adds just the two updates.
  EXPECT_EQ(g_moments, (std::vector<std::string>{"Bow.Start", "Arrow.Awake", "Arrow.OnEnable", "Bow.Spawned",
                                                 "Arrow.Start", "Bow.Update", "Arrow.Update", "Bow.Update",
                                                 "Arrow.Update"}));
  auto* bow = s->FindByPath("Bow")->GetComponent<SpawnProbe>();
  ASSERT_NE(bow->spawned, nullptr);
  EXPECT_EQ(bow->spawned->transform().position(), Vec3(5, 2, 0));
  EXPECT_EQ(bow->spawned->transform().eulerAngles(), Vec3(0, 180, 0));
  auto* arrow = bow->spawned->GetComponent<SpawnProbe>();
  ASSERT_NE(arrow->_self, nullptr);
  // A template's "@./" reference leads to the copy in the scene.
  EXPECT_EQ(&arrow->_self->gameObject(), s->FindByPath("Arrow/Tip"));
  // The tip is 1 along x in the arrow's own space. Turned by 180 degrees about y it lies at -1,
  // and 5 - 1 = 4. The tolerance allows for rounding in the rotation.
  EXPECT_NEAR(arrow->_self->position().x, 4, 1e-5);  // faces left: the tip is at -1
}

// ---- the build order --------------------------------------------------------------------

TEST_F(LoaderFixture, ScenesLoadByBuildIndexAndARefusedOneKeepsTheCurrentScene) {
  // A scene's place in this list is its build index: a.json is 0, broken.json is 1, and 2 is past
  // the end.
  data.Write("build.json", R"({"scenes": ["scenes/a.json", "scenes/broken.json"]})");
  data.Write("scenes/a.json", Objects(R"({"name": "A", "components": [{"type": "DataProbe"}]})"));
  data.Write("scenes/broken.json", Objects(R"({"name": "A", "components": [{"type": "DataProbe", "_count": "x"}]})"));
  std::string error;
  engine.scenes().SetSource(std::make_unique<DataSceneSource>(data.Path(), &error));
  // Making the source only reads the order without complaint; the broken scene is reported when it
  // is asked for.
  EXPECT_EQ(error, "");
  ASSERT_TRUE(engine.scenes().LoadScene(0, &error)) << error;
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 0);
  EXPECT_FALSE(engine.scenes().LoadScene(1, &error));
  EXPECT_THAT(error, HasSubstr(R"(broken.json: object "A", component DataProbe, field "_count")"));
  EXPECT_FALSE(engine.scenes().LoadScene(2, &error));
  // Neither the refused scene nor the index past the end has replaced scene 0.
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 0);

  auto load = engine.scenes().LoadSceneAsync(0);
  // The load moves on as frames run. The bound of 3 keeps the test from waiting forever if it
  // never finishes.
  for (int i = 0; i < 3 && !load->isDone; ++i) engine.Frame(1.0f / 60);
  EXPECT_TRUE(load->isDone);
  // The active scene is asked for again, because the load may have put a new one in place of the
  // old.
  EXPECT_NE(engine.activeScene()->FindByPath("A"), nullptr);
}

}  // namespace
