// Every foe that stands on a floor in a shipped level is drawn standing on it: a goblin, a
// scout, the sentry and a spitter with their colliders' bottoms on the floor under them (their
// bodies are kinematic: they walk where they are placed, nothing pulls them down), and every
// one of them, the rats and the Warden too, with its drawn soles within two screen pixels
// of that floor in every frame its animations show. A walker's route runs at its own height.
// The knight of every level likewise: in every frame of every look he can take (bare-handed,
// sword, spear), his drawn soles are exactly at his collider's bottom, where the ground holds him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SoftwareFrame.h"
#include "engine/services/PreferenceStore.h"
#include "game/enemies/BossEvent.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFly.h"
#include "game/enemies/EnemyMover.h"
#include "game/enemies/EnemyPatrol.h"
#include "game/level/scenery/Animals.h"

namespace ek::test {
namespace {

constexpr float kScreenPixel = 1.0f / 64;  // the game's 64 screen pixels per unit
constexpr float kSoleTolerance = 2 * kScreenPixel;

std::string WalkerData() { return std::string(EK_SOURCE_DIR) + "/data"; }

// How far under its pivot a frame's lowest drawn pixel ends, in world units.
class Soles {
  static constexpr sdl::Rgba kMagenta{255, 0, 255, 255};

 public:
  Soles() : _frame(WalkerData()) {}
  bool ok() const { return _frame.ok(); }

  float Below(const SpriteFrame& f) {
    DrawList list;
    list.clear = {1, 0, 1, 1};  // a magenta that no art uses
    list.sprites = &_frame.sprites();
    DrawCommand c;
    c.image = f.image;
    c.sx = f.x, c.sy = f.y, c.sw = f.w, c.sh = f.h;
    c.w = static_cast<float>(f.w), c.h = static_cast<float>(f.h);
    c.color = {1, 1, 1, 1};
    list.commands.push_back(c);
    _frame.Draw(list);
    int lowest = -1;
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x)
        if (!(_frame.Pixel(x, y) == kMagenta)) lowest = y;
    return (lowest + 1 - f.pivot.y * f.h) / f.pixelsPerUnit;
  }

  const SpriteFrame* Find(const std::string& name) { return _frame.sprites().Find(name); }

 private:
  sdl::SoftwareFrame _frame;
};

// Every frame the object's animator can show (its own clips and those of each clip set), or
// its sprite without one.
std::set<std::string> FramesOf(const GameObject& o) {
  std::set<std::string> names;
  auto add = [&](const AnimationClip& clip) {
    for (const auto& frame : clip.frames) names.insert(frame.str());
  };
  if (const auto* animator = o.GetComponent<Animator>()) {
    std::vector<std::string> errors;
    auto controller = LoadController(WalkerData(), animator->controller(), errors);
    EXPECT_TRUE(controller) << o.name() << ": " << (errors.empty() ? "" : errors.front());
    if (controller) {
      for (const AnimatorState& state : controller->states) add(state.clip);
      for (const auto& [set, clips] : controller->clipSets)
        for (const auto& [state, clip] : clips) add(clip);
    }
  }
  if (names.empty())
    if (const auto* sprite = o.GetComponent<SpriteRenderer>()) names.insert(sprite->sprite());
  return names;
}

// The top of the solid ground under (x, y): probed down from y in steps of a quarter pixel.
std::optional<float> FloorUnder(Scene& scene, float x, float y) {
  LayerMask ground;
  ground.bits = 1u << scene.LayerIndex("Ground");
  auto solidAt = [&](float py) {
    for (Collider2D* c : Physics2D::OverlapCircleAll(scene, {x, py}, 0.001f, ground))
      if (!c->isTrigger()) return true;
    return false;
  };
  if (solidAt(y + 0.25f)) return std::nullopt;  // buried: no floor to stand on
  for (float py = y + 0.25f; py > y - 2; py -= kScreenPixel / 4)
    if (solidAt(py)) return py + kScreenPixel / 8;
  return std::nullopt;
}

bool StandsOnAFloor(const GameObject& o) {
  if (o.GetComponent<Animals>() || o.GetComponent<BossEvent>()) return true;
  return o.GetComponent<Enemy>() && !o.GetComponent<EnemyFly>() && o.GetComponent<BoxCollider>();
}

float ColliderBottom(const GameObject& o) {
  const auto* box = o.GetComponent<BoxCollider>();
  return o.transform().position().y + box->offset().y - box->size().y / 2;
}

std::vector<Transform*> RouteOf(const GameObject& o) {
  std::vector<Transform*> points;
  for (const Component* mover : {static_cast<const Component*>(o.GetComponent<EnemyMover>()),
                                 static_cast<const Component*>(o.GetComponent<EnemyPatrol>()),
                                 static_cast<const Component*>(o.GetComponent<Animals>())}) {
    if (!mover) continue;
    auto route = Registry::GetField(*mover, "_movePoint");
    if (const ValueList* list = route ? route->get<ValueList>() : nullptr)
      for (const Value& v : *list)
        if (Transform* const* t = v.get<Transform*>()) points.push_back(*t);
  }
  return points;
}

TEST(Walkers, EveryWalkerOfAShippedLevelStandsOnTheFloorUnderIt) {
  Soles soles;
  ASSERT_TRUE(soles.ok());
  int walkers = 0;
  for (int level = 1; level <= 6; ++level) {
    std::string error;
    Engine engine;
    engine.dataDir = WalkerData();
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
    engine.scenes().SetSource(OpenScenes(WalkerData(), level, &error));
    ASSERT_TRUE(engine.scenes().LoadScene(level, &error)) << error;
    Scene& scene = *engine.activeScene();
    for (const auto& owned : scene.objects()) {
      const GameObject& o = *owned;
      if (!StandsOnAFloor(o)) continue;
      ++walkers;
      const std::string where = scene.name() + " " + o.name();
      const Vec3 at = o.transform().position();
      const bool hasCollider = o.GetComponent<BoxCollider>() != nullptr;
      const float feet = hasCollider ? ColliderBottom(o) : at.y;
      const std::optional<float> floor = FloorUnder(scene, at.x, feet);
      ASSERT_TRUE(floor) << where << " has no floor under it";
      if (hasCollider) {
        EXPECT_NEAR(ColliderBottom(o), *floor, kScreenPixel) << where << ": its collider is not on the floor";
      }
      for (const std::string& name : FramesOf(o)) {
        const SpriteFrame* frame = soles.Find(name);
        ASSERT_NE(frame, nullptr) << where << ": no frame " << name;
        EXPECT_NEAR(at.y - soles.Below(*frame), *floor, kSoleTolerance)
            << where << " in " << name << ": drawn soles off the floor";
      }
      for (const Transform* point : RouteOf(o))
        EXPECT_NEAR(point->position().y, at.y, 0.001f) << where << ": route point " << point->gameObject().name();
    }
  }
  EXPECT_GT(walkers, 0);
}

// Where the knight's soles belong: his collider's bottom, or, for a knight only drawn there
// (a picture of him with no body), the floor under him.
std::optional<float> KnightGround(Scene& scene, const GameObject& knight) {
  const Vec3 at = knight.transform().position();
  const auto* polygon = knight.GetComponent<PolygonCollider>();
  if (!polygon) return FloorUnder(scene, at.x, at.y);
  float lowest = 0;
  for (const Vec2& p : polygon->points()) lowest = std::min(lowest, p.y);
  return at.y + polygon->offset().y + lowest;
}

TEST(Walkers, TheKnightOfEveryShippedLevelIsDrawnWithHisSolesOnTheGroundUnderHim) {
  Soles soles;
  ASSERT_TRUE(soles.ok());
  for (int level = 1; level <= 6; ++level) {
    std::string error;
    Engine engine;
    engine.dataDir = WalkerData();
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
    engine.scenes().SetSource(OpenScenes(WalkerData(), level, &error));
    ASSERT_TRUE(engine.scenes().LoadScene(level, &error)) << error;
    Scene& scene = *engine.activeScene();
    const GameObject* knight = scene.FindWithTag("Player");
    ASSERT_NE(knight, nullptr) << scene.name() << " has no knight";
    const std::optional<float> ground = KnightGround(scene, *knight);
    ASSERT_TRUE(ground) << scene.name() << ": the knight has no floor under him";
    const std::set<std::string> frames = FramesOf(*knight);
    EXPECT_FALSE(frames.empty()) << scene.name() << ": the knight shows no frames";
    for (const std::string& name : frames) {
      const SpriteFrame* frame = soles.Find(name);
      ASSERT_NE(frame, nullptr) << scene.name() << ": no frame " << name;
      EXPECT_NEAR(knight->transform().position().y - soles.Below(*frame), *ground, kScreenPixel)
          << scene.name() << " in " << name << ": drawn soles off the ground he stands on";
    }
  }
}

}  // namespace
}  // namespace ek::test
