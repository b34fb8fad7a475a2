// Sprite, material and particle names are kept once for the whole program and shared by every
// renderer that names them: whoever writes a name (a scene file, code, the registry, an
// animator), it reads back as written and draws its own picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/compat/InternedString.h"
#include "engine/data/LevelBuilder.h"
#include "engine/data/LevelLoader.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "tests/engine/data/TempData.h"

using namespace ek;

namespace {

// Longer than a string keeps inside itself, so a copy of its own would cost an allocation.
constexpr const char* kRolled = "barrel_rolling_sideways_1";

constexpr const char* kAtlas = R"({
  "image": "barrels.png", "pixelsPerUnit": 4,
  "frames": {
    "barrel_rolling_sideways_0": {"x": 0, "y": 0, "w": 4, "h": 4},
    "barrel_rolling_sideways_1": {"x": 4, "y": 0, "w": 4, "h": 4},
    "crate": {"x": 8, "y": 0, "w": 4, "h": 4},
    "barrel_painted_red": {"x": 12, "y": 0, "w": 4, "h": 4}
  } })";

// Rolls from frame 0 to frame 1 after half a second and stays there.
constexpr const char* kController = R"({
  "defaultState": "Roll",
  "states": { "Roll": { "frames": "barrel_rolling_sideways_0..1", "fps": 2, "loop": false } } })";

constexpr const char* kScene = R"({
  "name": "Barrels",
  "objects": [
    { "name": "FromFile", "components": [ { "type": "SpriteRenderer", "sprite": "barrel_rolling_sideways_1" } ] },
    { "name": "Animated", "position": [2, 0, 0],
      "components": [ { "type": "SpriteRenderer", "sprite": "crate" },
                      { "type": "Animator", "controller": "animations/barrel.json" } ] },
    { "name": "Label", "position": [-2, 1, 0], "components": [ { "type": "Canvas", "mode": "world", "size": [16, 16] } ],
      "children": [ { "name": "Icon", "components": [
        { "type": "Image", "sprite": "barrel_rolling_sideways_1", "size": [16, 16] } ] } ] },
    { "name": "Dust", "position": [-2, -1, 0], "components": [
      { "type": "ParticleSystem", "sprite": "barrel_rolling_sideways_1", "burst": 3, "speed": 0, "lifetime": 5,
        "playOnAwake": true } ] }
  ] })";

class SpriteNames : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log.echo = false;
    data.Write("sprites/barrels.json", kAtlas);
    data.Write("animations/barrel.json", kController);
    data.Write("scenes/barrels.json", kScene);
    engine.dataDir = data.Path();
    sprites.LoadFolder(data.Path("sprites"));
    ASSERT_TRUE(sprites.errors().empty());
    std::vector<std::string> errors;
    auto def = LevelLoader(data.Path()).LoadScene("scenes/barrels.json", errors);
    ASSERT_TRUE(def) << errors.front();
    scene = &engine.scenes().Adopt(BuildScene(engine, *def, 0));
  }
  template <class T>
  T& Find(const std::string& path) {
    GameObject* g = scene->FindByPath(path);
    EXPECT_NE(g, nullptr) << path;
    return *g->GetComponent<T>();
  }
  SpriteRenderer& FromCode(const std::string& sprite) {
    GameObject& g = scene->CreateObject("FromCode", nullptr);
    auto& r = g.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    scene->GoLive(g);
    return r;
  }
  // How many sprites the frame draws from the atlas picture `frame`.
  int Drawn(const std::string& frame) {
    DrawList list;
    FrameBuilder(sprites).Build(*scene, list);
    const SpriteFrame* f = sprites.Find(frame);
    return static_cast<int>(std::count_if(list.commands.begin(), list.commands.end(), [&](const DrawCommand& c) {
      return c.kind == DrawKind::Sprite && c.sx == f->x && c.sy == f->y;
    }));
  }

  test::TempData data;
  Engine engine;
  SpriteLibrary sprites;
  Scene* scene = nullptr;
};

TEST_F(SpriteNames, FromTheFileFromCodeAndFromAnAnimatorReadBackAsOneNameAndDrawItsPicture) {
  auto& animated = Find<SpriteRenderer>("Animated");
  engine.Frame(1.0f / 60);
  EXPECT_EQ(animated.sprite(), "barrel_rolling_sideways_0");  // the animator's first frame over the file's
  for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60);

  // Made at run time from pieces: no copy of the file's text.
  auto& fromCode = FromCode(std::string("barrel_rolling_") + "sideways_" + std::to_string(1));
  auto& fromFile = Find<SpriteRenderer>("FromFile");
  auto& icon = Find<Image>("Label/Icon");
  auto& dust = Find<ParticleSystem>("Dust");
  for (const std::string* name : {&fromFile.sprite(), &animated.sprite(), &fromCode.sprite(), &icon.sprite(),
                                  &dust.sprite.str()}) {
    EXPECT_EQ(*name, kRolled);
    EXPECT_EQ(name, &fromFile.sprite()) << "one kept copy for every holder";
  }
  // Three renderers, the icon and the three motes of dust; nothing shows the others.
  EXPECT_EQ(Drawn(kRolled), 7);
  EXPECT_EQ(Drawn("barrel_rolling_sideways_0"), 0);
  EXPECT_EQ(Drawn("crate"), 0);
}

TEST_F(SpriteNames, ANameNothingNamedBeforeIsKeptReadAndDrawn) {
  const std::string fresh = std::string("barrel_painted_") + "red";
  ASSERT_EQ(FindInterned(fresh), nullptr) << "no file or code of this test named it before";
  auto& byCode = FromCode(fresh);
  auto& byName = FromCode("crate");
  ASSERT_TRUE(Registry::SetField(byName, "sprite", Value(fresh)));
  auto& icon = Find<Image>("Label/Icon");
  icon.SetSprite(fresh);
  ASSERT_TRUE(Registry::SetField(Find<ParticleSystem>("Dust"), "sprite", Value(fresh)));

  EXPECT_EQ(byCode.sprite(), fresh);
  EXPECT_EQ(icon.sprite(), fresh);
  const auto read = Registry::GetField(byName, "sprite");
  ASSERT_TRUE(read && read->is<std::string>());
  EXPECT_EQ(*read->get<std::string>(), fresh);
  EXPECT_EQ(*Registry::GetField(Find<ParticleSystem>("Dust"), "sprite")->get<std::string>(), fresh);
  EXPECT_EQ(Drawn(fresh), 6);  // two renderers, the icon, three motes
  EXPECT_EQ(Drawn("crate"), 0);

  // A name the atlas lacks reads back too and draws nothing, as before.
  byCode.SetSprite("no_such_barrel");
  EXPECT_EQ(byCode.sprite(), "no_such_barrel");
  EXPECT_EQ(Drawn(fresh), 5);
}

TEST_F(SpriteNames, TheMaterialIsDefaultUntilSetAndAFlashNameDrawsWhite) {
  auto& barrel = Find<SpriteRenderer>("FromFile");
  EXPECT_EQ(barrel.material(), "Default");
  EXPECT_EQ(FromCode("crate").material(), "Default");
  auto flashed = [&] {
    DrawList list;
    FrameBuilder(sprites).Build(*scene, list);
    return std::count_if(list.commands.begin(), list.commands.end(), [](const DrawCommand& c) { return c.flash; });
  };
  EXPECT_EQ(flashed(), 0);
  barrel.SetMaterial(std::string("Enemy") + "Blink");
  EXPECT_EQ(flashed(), 1);
  ASSERT_TRUE(Registry::SetField(barrel, "material", Value(std::string("Autumn"))));
  EXPECT_EQ(barrel.material(), "Autumn");
  EXPECT_EQ(*Registry::GetField(barrel, "material")->get<std::string>(), "Autumn");
  EXPECT_EQ(flashed(), 0);
}

}  // namespace
