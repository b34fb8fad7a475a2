// The cost of a level as a level designer fills it, against plain Box2D doing the same physics.
//
// One player (a dynamic box walking on gravity), ground of boxes about 10 units long, and from
// the game's own prefabs: N goblins (data/prefabs/enemy.json: body, collider, sprite, animator,
// audio, Enemy, EnemyController, EnemyEvents, a health-bar canvas and hit sparks) patrolling
// between two points 8 units apart and turning at each end, N coins (prefabs/coin.json: a
// trigger circle with its animator and pickup components) and N/10 arrows (prefabs/arrow.json)
// flying over the goblins through the coins; each arrow ends after its second of flight (with its
// hit effect) and a new one is shot in its place. 60 frames per second, physics steps of 0.02 s;
// one second of warm-up, then ten measured.
//
//   Engine: the prefabs built as a scene file would build them, run through Engine::Frame.
//   Box2D:  the same bodies in a plain loop: kinematic walkers moved to the same points, arrows
//           destroyed and created at the same moments, trigger pairs recorded in the step and
//           handed on after it, and the walkers paired with the trigger areas they cross (which
//           Box2D leaves to the game for kinematic bodies) as a game on Box2D would: the areas
//           around each walker looked up now and then, each tested with b2TestOverlap.
//   Step:   the same plain loop without the trigger work: Box2D's step on the same bodies and
//           nothing else, the floor any game on Box2D stands on. What the engine costs above
//           it (the pairing included) is the engine's own work.
//
// Reported per N: processor microseconds per frame of each side (the best of three fresh runs),
// the engine's ratios to the plain loop and to the step alone (from runs of all three taken in
// turn), the engine's microseconds per goblin per frame, in all and above the step, the
// resident memory the level adds, and the time to build it.
// Both sides must end where the other ends (every walker, the player, the arrows in flight, as
// many trigger pairs begun and ended), and the sizes and speeds below must be the prefabs' own:
// otherwise the run fails with an error instead of comparing different work.
// Build Release to measure: cmake -DCMAKE_BUILD_TYPE=Release (see bench/README.md).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Measure.h"
#include "engine/base/Time.h"
#include "engine/compat/BlockPool.h"
#include "engine/data/LevelBuilder.h"
#include "engine/data/LevelDefs.h"
#include "engine/data/LevelLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Value.h"
#include "engine/services/PreferenceStore.h"
#include "game/player/PlayerArrow.h"

namespace ek {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWalkSpeed = 2;
constexpr float kPatrolLength = 8;
constexpr float kTurnDistance = 0.2f;
constexpr float kPlayerSpeed = 3;
constexpr float kGroundPiece = 10;
// As the shipped prefabs set them (checked when the engine side is built).
constexpr float kArrowSpeed = 12;
constexpr float kArrowLife = 1;
constexpr Vec2 kGoblinSize{0.7f, 1.1f}, kGoblinOffset{0, 0.05f};
constexpr Vec2 kArrowSize{0.6f, 0.12f};
constexpr float kCoinRadius = 0.3f;

const std::string kDataDir = EK_DEFAULT_DATA_DIR;

// Where everything stands and when each arrow is shot; both sides build from it.
struct Layout {
  explicit Layout(int n) {
    length = std::max(2.0f * n + 10, 40.0f);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < n; ++i) {
      const float x = 2.0f * i;
      walkers.push_back({x, 0.8f});
      coins.push_back({x + 8 * next(), 0.6f + 1.2f * next()});
    }
    // Above the goblins' heads (their tops are at 1.4), through the upper coins.
    const int arrowCount = std::max(1, n / 10);
    for (int i = 0; i < arrowCount; ++i) {
      arrows.push_back({{length * next(), 1.5f + 0.5f * next()}, static_cast<float>(i) / arrowCount});
    }
    for (float x = -10; x < length + 10; x += kGroundPiece) groundPieces.push_back({x + kGroundPiece / 2, -0.5f});
  }
  struct ArrowSlot {
    Vec2 at;
    float firstShot;  // seconds after the start; then again each time the last one ends
  };
  float length;
  std::vector<Vec2> walkers, coins, groundPieces;
  std::vector<ArrowSlot> arrows;
  Vec2 player{-3, 0.8f};
  float left() const { return -5; }
};

// Where a run ended: the same on both sides when they did the same work.
struct Outcome {
  std::vector<Vec2> walkers;
  Vec2 player;
  int arrowsInFlight = 0;
  std::uint64_t triggerPairs = 0;  // began or ended touching; the step alone counts none
};

// The first difference between two outcomes, or "" when they agree. The walkers are moved by
// the same float steps on both sides; the player is moved by each side's physics.
std::string Difference(const Outcome& engine, const Outcome& plain) {
  constexpr float kWalkerTolerance = 1e-4f, kPlayerTolerance = 0.05f;
  if (engine.walkers.size() != plain.walkers.size()) return "the sides have different numbers of walkers";
  for (size_t i = 0; i < engine.walkers.size(); ++i)
    if (Distance(engine.walkers[i], plain.walkers[i]) > kWalkerTolerance)
      return "walker " + std::to_string(i) + " ended elsewhere: x " + std::to_string(engine.walkers[i].x) +
             " against " + std::to_string(plain.walkers[i].x);
  if (Distance(engine.player, plain.player) > kPlayerTolerance)
    return "the player ended elsewhere: x " + std::to_string(engine.player.x) + " against " +
           std::to_string(plain.player.x);
  if (engine.arrowsInFlight != plain.arrowsInFlight)
    return std::to_string(engine.arrowsInFlight) + " arrows in flight against " + std::to_string(plain.arrowsInFlight);
  if (engine.triggerPairs != plain.triggerPairs)
    return std::to_string(engine.triggerPairs) + " trigger pairs begun or ended against " +
           std::to_string(plain.triggerPairs);
  return "";
}

Vec2 NextStop(Vec2 start, int next) { return next == 1 ? start + Vec2{kPatrolLength, 0} : start; }

// ---- the engine side ------------------------------------------------------------------------

// The patrol the level's walkers do: to the far point and back, facing where they go.
class BenchWalker : public Component {
  EK_COMPONENT(BenchWalker)
 public:
  Vec2 start;
  int next = 1;
  void Start() override { Face(); }
  void Update() override {
    const Vec3 p = transform().position();
    const Vec2 target = NextStop(start, next);
    const Vec2 moved = MoveTowards(p.xy(), target, kWalkSpeed * time().deltaTime);
    transform().SetPosition({moved.x, moved.y, p.z});
    if (Distance(moved, target) < kTurnDistance) {
      next = 1 - next;
      Face();
    }
  }

 private:
  void Face() {
    const bool left = NextStop(start, next).x < transform().position().x;
    transform().SetLocalEulerAngles({0, left ? 180.0f : 0.0f, 0});
  }
};

class BenchPlayer : public Component {
  EK_COMPONENT(BenchPlayer)
 public:
  Body* body = nullptr;
  float right = 0, left = 0;
  void FixedUpdate() override {
    body->SetVelocity({kPlayerSpeed, body->velocity().y});
    if (transform().position().x > right) body->MovePosition({left, 0.8f});
  }
};

// Shoots each arrow of the layout at its moment, and a new one whenever the last has ended.
class BenchArrowShooter : public Component {
  EK_COMPONENT(BenchArrowShooter)
 public:
  const Layout* layout = nullptr;
  Prefab arrow;
  std::vector<double> nextShot;
  void Update() override {
    const double now = time().time;
    for (size_t i = 0; i < nextShot.size(); ++i) {
      if (now + 1e-6 < nextShot[i]) continue;
      const Vec2 at = layout->arrows[i].at;
      Instantiate(arrow, {at.x, at.y, 0}, {0, 0, 0});
      nextShot[i] += kArrowLife + kFrame;  // it ends in the frame its second is up; shot again next frame
    }
  }
};

std::shared_ptr<const ObjectDef> LoadShippedPrefab(LevelLoader& loader, const std::string& file) {
  std::vector<std::string> errors;
  auto def = loader.LoadPrefab(file, errors);
  if (!def) throw std::runtime_error(file + ": " + (errors.empty() ? "refused" : errors.front()));
  return def;
}

struct EngineLevel {
  explicit EngineLevel(const Layout& l) {
    engine.log.echo = false;
    engine.dataDir = kDataDir;
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
    LevelLoader loader(kDataDir);
    const auto goblin = LoadShippedPrefab(loader, "prefabs/enemy.json");
    const auto coin = LoadShippedPrefab(loader, "prefabs/coin.json");
    auto owned = std::make_unique<Scene>(engine, "Walkers", 0);
    Scene& s = *owned;
    s.SetLayers({"Default", "Ground", "Player", "Enemy", "Box", "Lever", "Training", "CampFire", "UI"});
    for (Vec2 g : l.groundPieces) {
      GameObject& o = s.CreateObject("Ground");
      o.SetTag("Ground");
      o.transform().SetLocalPosition(g);
      o.AddComponent<BoxCollider>().SetSize({kGroundPiece, 1});
    }
    GameObject& player = s.CreateObject("Player");
    player.transform().SetLocalPosition(l.player);
    Body& pb = player.AddComponent<Body>();
    pb.SetFixedRotation(true);
    player.AddComponent<BoxCollider>().SetSize({0.8f, 1.6f});
    auto& pc = player.AddComponent<BenchPlayer>();
    pc.body = &pb;
    pc.right = l.length;
    pc.left = l.left();
    this->player = &player;
    scene = &s;
    for (Vec2 w : l.walkers) {
      GameObject& o = BuildObject(s, *goblin, nullptr);
      o.transform().SetLocalPosition(w);
      o.AddComponent<BenchWalker>().start = w;
      walkers.push_back(&o);
    }
    if (!walkers.empty()) ExpectGoblin(*walkers.front());
    for (size_t i = 0; i < l.coins.size(); ++i) {
      GameObject& o = BuildObject(s, *coin, nullptr);
      o.transform().SetLocalPosition(l.coins[i]);
      if (i == 0) ExpectCoin(o);
    }
    GameObject& shooter = s.CreateObject("ArrowShooter");
    auto& arrows = shooter.AddComponent<BenchArrowShooter>();
    arrows.layout = &l;
    arrows.arrow.path = "prefabs/arrow.json";
    arrows.arrow.def = LoadShippedPrefab(loader, arrows.arrow.path.str());
    ExpectArrow(*arrows.arrow.def);
    for (const auto& slot : l.arrows) arrows.nextShot.push_back(slot.firstShot);
    engine.scenes().Adopt(std::move(owned));
  }
  void Frame() { engine.Frame(kFrame); }
  Outcome Ended() const {
    Outcome o;
    for (const GameObject* w : walkers) o.walkers.push_back(w->transform().position().xy());
    o.player = player->transform().position().xy();
    o.arrowsInFlight = static_cast<int>(scene->FindObjectsOfType<PlayerArrow>().size());
    o.triggerPairs = scene->System<PhysicsWorld>().triggerPairsTold();
    return o;
  }
  Engine engine;
  Scene* scene = nullptr;
  GameObject* player = nullptr;
  std::vector<GameObject*> walkers;  // the goblins: the arrows fly over them, none is destroyed

 private:
  // The plain side's shapes and speeds are written out; they must be what the prefabs give.
  static_assert(kArrowLife == PlayerArrow::kLifeSeconds);
  static void Expect(bool holds, const std::string& what) {
    if (!holds) throw std::runtime_error("the shipped prefabs no longer match the plain side: " + what);
  }
  static void ExpectGoblin(GameObject& goblin) {
    const auto* box = goblin.GetComponent<BoxCollider>();
    Expect(box && box->size() == kGoblinSize && box->offset() == kGoblinOffset, "the goblin's box");
  }
  static void ExpectCoin(GameObject& coin) {
    const auto* circle = coin.GetComponent<CircleCollider>();
    Expect(circle && circle->radius() == kCoinRadius && circle->isTrigger(), "the coin's trigger circle");
  }
  static void ExpectArrow(const ObjectDef& arrow) {
    std::optional<double> speed;
    std::optional<Vec2> size;
    for (const ComponentDef& c : arrow.components)
      for (const FieldDef& f : c.fields) {
        if (c.type == "BulletMove" && f.name == "_speed") speed = f.value.AsNumber();
        if (c.type == "BoxCollider" && f.name == "size" && f.value.is<Vec2>()) size = *f.value.get<Vec2>();
      }
    Expect(speed && static_cast<float>(*speed) == kArrowSpeed, "the arrow's speed");
    Expect(size == kArrowSize, "the arrow's box");
  }
};

// ---- the plain Box2D side -------------------------------------------------------------------

enum Kind : std::uintptr_t { kGround = 1, kPlayer, kWalker, kCoin, kArrow };

class PairRecorder : public b2ContactListener {
 public:
  struct Pair {
    b2Fixture* a;
    b2Fixture* b;
    bool begin;
  };
  std::vector<Pair> pairs;
  void BeginContact(b2Contact* c) override { Record(c, true); }
  void EndContact(b2Contact* c) override { Record(c, false); }

 private:
  void Record(b2Contact* c, bool begin) {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
      pairs.push_back({c->GetFixtureA(), c->GetFixtureB(), begin});
  }
};

// What the plain loop does besides stepping.
enum class PlainWork { TriggersToo, StepAlone };

template <PlainWork kWork>
struct PlainLevel {
  static constexpr bool kTriggers = kWork == PlainWork::TriggersToo;

  explicit PlainLevel(const Layout& l) : layout(l), world({0, -9.81f}) {
    if (kTriggers) world.SetContactListener(&recorder);
    world.SetAllowSleeping(false);
    for (Vec2 g : l.groundPieces) Add(b2_staticBody, g, kGround, Box(kGroundPiece, 1, {}), false, 1);
    player = Add(b2_dynamicBody, l.player, kPlayer, Box(0.8f, 1.6f, {}), false, 1);
    player->SetFixedRotation(true);
    for (Vec2 w : l.walkers) {
      b2Body* b = Add(b2_kinematicBody, w, kWalker, Box(kGoblinSize.x, kGoblinSize.y, kGoblinOffset), false, 1);
      b->SetFixedRotation(true);
      walkers.push_back({b, w, w, 1, false});
    }
    for (Vec2 c : l.coins) {
      b2CircleShape circle;
      circle.m_radius = kCoinRadius;
      Add(b2_staticBody, c, kCoin, circle, true, 0);
    }
    for (const auto& slot : l.arrows) arrows.push_back({nullptr, slot.firstShot, 0});
  }

  static b2PolygonShape Box(float w, float h, Vec2 offset) {
    b2PolygonShape box;
    box.SetAsBox(w / 2, h / 2, {offset.x, offset.y}, 0);
    return box;
  }

  b2Body* Add(b2BodyType type, Vec2 at, Kind kind, const b2Shape& shape, bool sensor, float mass) {
    b2BodyDef def;
    def.type = type;
    def.position = {at.x, at.y};
    def.userData.pointer = kind;
    b2Body* b = world.CreateBody(&def);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.friction = 0.4f;
    fd.isSensor = sensor;
    b->CreateFixture(&fd);
    if (type == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      md.I *= mass / md.mass;
      md.mass = mass;
      b->SetMassData(&md);
    }
    return b;
  }

  void Frame() {
    accumulator += kFrame;
    while (accumulator + 1e-7 >= Time::kFixedStep) {
      accumulator -= Time::kFixedStep;
      Step();
    }
    time += kFrame;
    for (Walker& w : walkers) {
      const Vec2 target = NextStop(w.start, w.next);
      w.position = MoveTowards(w.position, target, kWalkSpeed * kFrame);
      if (Distance(w.position, target) < kTurnDistance) {
        w.next = 1 - w.next;
        w.facingLeft = NextStop(w.start, w.next).x < w.position.x;
      }
    }
    ShootAndEndArrows();
  }

  void ShootAndEndArrows() {
    for (size_t i = 0; i < arrows.size(); ++i) {
      Arrow& a = arrows[i];
      if (a.body && time + 1e-6 >= a.endsAt) {
        world.DestroyBody(a.body);
        a.body = nullptr;
      }
      if (!a.body && time + 1e-6 >= a.nextShot) {
        b2Body* b = Add(b2_dynamicBody, layout.arrows[i].at, kArrow, Box(kArrowSize.x, kArrowSize.y, {}), true, 0.1f);
        b->SetGravityScale(0);
        b->SetFixedRotation(true);
        b->SetLinearVelocity({kArrowSpeed, 0});
        a = {b, a.nextShot + kArrowLife + kFrame, time + kArrowLife};
      }
    }
    if (kTriggers) TellRecorded();
  }

  void Step() {
    const float dt = Time::kFixedStep;
    player->SetLinearVelocity({kPlayerSpeed, player->GetLinearVelocity().y});
    if (player->GetPosition().x > layout.length) player->SetTransform({layout.left(), 0.8f}, 0);
    for (Walker& w : walkers) {
      const b2Vec2 to{w.position.x, w.position.y};
      w.body->SetLinearVelocity((1.0f / dt) * (to - w.body->GetPosition()));
    }
    world.Step(dt, 8, 3);
    for (Walker& w : walkers) w.body->SetLinearVelocity({0, 0});
    if (!kTriggers) return;
    for (Walker& w : walkers) PairWithTriggers(w);
    TellRecorded();
  }

  // The pairs Box2D reported since the last telling: those of the step, and those an arrow
  // destroyed between steps ended (told in the same frame, as the engine tells them).
  void TellRecorded() {
    for (const auto& p : recorder.pairs) {
      // Each side of the pair hears of the other.
      calls += p.a->GetBody()->GetUserData().pointer != 0;
      calls += p.b->GetBody()->GetUserData().pointer != 0;
    }
    pairsTold += recorder.pairs.size();
    recorder.pairs.clear();
  }

  // Box2D pairs nothing with a kinematic body but dynamic ones; a game whose walkers must
  // enter trigger areas (coins, switches, water) looks for them itself after each step, as
  // the engine does: the static triggers around a box a little larger than the walker are
  // looked up when it leaves that box, and the ones its shape overlaps are compared with the
  // ones it was in.
  struct Walker {
    b2Body* body;
    Vec2 start, position;
    int next;
    bool facingLeft;
    std::vector<b2Fixture*> near{}, inside{};
    b2AABB nearBox{b2Vec2(0, 0), b2Vec2(0, 0)};  // empty: looked up at the first step
  };
  class SensorQuery : public b2QueryCallback {
   public:
    std::vector<b2Fixture*>* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      if (f->IsSensor() && f->GetBody()->GetType() == b2_staticBody) found->push_back(f);
      return true;
    }
  };
  void PairWithTriggers(Walker& w) {
    constexpr float kMargin = 0.5f;
    const b2Fixture* mine = w.body->GetFixtureList();
    const b2AABB box = mine->GetAABB(0);
    if (!w.nearBox.Contains(box)) {
      w.nearBox.lowerBound = box.lowerBound - b2Vec2(kMargin, kMargin);
      w.nearBox.upperBound = box.upperBound + b2Vec2(kMargin, kMargin);
      w.near.clear();
      query.found = &w.near;
      world.QueryAABB(&query, w.nearBox);
    }
    overlapping.clear();
    for (b2Fixture* f : w.near)
      if (b2TestOverlap(box, f->GetAABB(0)) &&
          b2TestOverlap(mine->GetShape(), 0, f->GetShape(), 0, mine->GetBody()->GetTransform(), f->GetBody()->GetTransform()))
        overlapping.push_back(f);
    for (b2Fixture* f : overlapping)
      if (std::find(w.inside.begin(), w.inside.end(), f) == w.inside.end()) calls += 2, ++pairsTold;  // each side hears of it
    for (b2Fixture* f : w.inside)
      if (std::find(overlapping.begin(), overlapping.end(), f) == overlapping.end()) calls += 2, ++pairsTold;
    w.inside.assign(overlapping.begin(), overlapping.end());
  }
  SensorQuery query;
  std::vector<b2Fixture*> overlapping;
  struct Arrow {
    b2Body* body;
    double nextShot, endsAt;
  };
  const Layout& layout;
  PairRecorder recorder;
  b2World world;
  b2Body* player = nullptr;
  std::vector<Walker> walkers;
  std::vector<Arrow> arrows;
  double accumulator = 0, time = 0;
  long calls = 0;
  std::uint64_t pairsTold = 0;

  Outcome Ended() const {
    Outcome o;
    for (const Walker& w : walkers) o.walkers.push_back(w.position);
    o.player = {player->GetPosition().x, player->GetPosition().y};
    o.arrowsInFlight = static_cast<int>(std::count_if(arrows.begin(), arrows.end(), [](const Arrow& a) { return a.body; }));
    o.triggerPairs = pairsTold;
    return o;
  }
};

// ---- the benchmarks -------------------------------------------------------------------------

// How long each side runs: 60 frames of warm-up and 600 measured, the best of three fresh runs
// (the machine may be busy). A cache simulation, some fifty times slower, sets
// EK_WALKER_FRAMES=n: n measured frames after 30 of warm-up, one run a side.
struct RunPlan {
  int warmupFrames = 60, measuredFrames = 600, runs = 3;
};
constexpr long kMostFrames = 100000;

// Empty when EK_WALKER_FRAMES is set to anything but a whole number from 1 to kMostFrames.
std::optional<RunPlan> PlanFromEnvironment() {
  const char* text = std::getenv("EK_WALKER_FRAMES");
  if (!text) return RunPlan{};
  char* end = nullptr;
  const long frames = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || frames < 1 || frames > kMostFrames) return std::nullopt;
  return RunPlan{30, static_cast<int>(frames), 1};
}
const std::optional<RunPlan> g_plan = PlanFromEnvironment();

bool PlanIsValid(benchmark::State& state) {
  if (g_plan) return true;
  state.SkipWithError(("EK_WALKER_FRAMES must be a whole number of frames from 1 to " +
                       std::to_string(kMostFrames)).c_str());
  return false;
}

template <class Level>
double MicrosPerFrame(Level& level) {
  for (int i = 0; i < g_plan->warmupFrames; ++i) level.Frame();
  const double start = bench::Micros(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < g_plan->measuredFrames; ++i) level.Frame();
  return (bench::Micros(CLOCK_THREAD_CPUTIME_ID) - start) / g_plan->measuredFrames;
}

// The best of one side's fresh runs.
struct Measured {
  double micros = 0, buildMicros = 0, residentAdded = 0;
  Outcome ended;  // of its first run
  int runs = 0;

  void Report(benchmark::State& state) const {
    state.counters["us_per_frame"] = micros;
    state.counters["build_ms"] = buildMicros / 1000;
    state.counters["resident_mib"] = residentAdded;
  }
};

// One fresh run: the level built, warmed up and measured, then taken down. Throws when a level
// cannot be built from the shipped prefabs.
template <class Level>
void Run(benchmark::State& state, const Layout& layout, Measured& best) {
  state.PauseTiming();
  malloc_trim(0);
  const double residentBefore = bench::ResidentMiB();
  const double buildStart = bench::Micros(CLOCK_MONOTONIC);
  auto level = std::make_unique<Level>(layout);
  const double build = bench::Micros(CLOCK_MONOTONIC) - buildStart;
  state.ResumeTiming();
  const double micros = MicrosPerFrame(*level);
  state.PauseTiming();
  const bool first = best.runs++ == 0;
  if (first || micros < best.micros) best.micros = micros;
  if (first || build < best.buildMicros) best.buildMicros = build;
  if (first) best.ended = level->Ended();
  best.residentAdded = std::max(best.residentAdded, bench::ResidentMiB() - residentBefore);
  level.reset();
  state.ResumeTiming();
}

// The heap's bytes in use, the large blocks it maps for itself included.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

struct PoolBytes {
  std::size_t live = 0, slabs = 0;
};

PoolBytes PoolBytesNow() {
  PoolBytes bytes;
  for (const BlockPool::ClassCensus& c : BlockPool::Census()) {
    bytes.live += c.live * c.blockSize;
    bytes.slabs += c.slabBytes;
  }
  return bytes;
}

void PrintCensus(int goblins) {
  std::fprintf(stderr, "block pool at N = %d: size, live blocks, blocks per goblin, live KiB, slab KiB\n", goblins);
  for (const BlockPool::ClassCensus& c : BlockPool::Census())
    std::fprintf(stderr, "%5zu %9zu %7.2f %9.1f %9.1f\n", c.blockSize, c.live, static_cast<double>(c.live) / goblins,
                 static_cast<double>(c.live * c.blockSize) / 1024, static_cast<double>(c.slabBytes) / 1024);
}

using PlainLoop = PlainLevel<PlainWork::TriggersToo>;
using StepAlone = PlainLevel<PlainWork::StepAlone>;

template <class Level>
void BM_LevelPlain(benchmark::State& state) {
  if (!PlanIsValid(state)) return;
  const Layout layout(static_cast<int>(state.range(0)));
  Measured plain;
  for (auto _ : state)
    for (int run = 0; run < g_plan->runs; ++run) Run<Level>(state, layout, plain);
  plain.Report(state);
}

// The engine's runs take turns with the plain loop's and the step's, which its ratios are to: a
// shared machine's caches and memory are busier in some minutes than in others, and all sides
// then meet the same ones. The lines above it are the plain sides run alone.
void BM_LevelEngine(benchmark::State& state) {
  if (!PlanIsValid(state)) return;
  const int n = static_cast<int>(state.range(0));
  const Layout layout(n);
  try {
    Measured plain, step, engine;
    for (auto _ : state) {
      for (int run = 0; run < g_plan->runs; ++run) {
        Run<PlainLoop>(state, layout, plain);
        Run<StepAlone>(state, layout, step);
        Run<EngineLevel>(state, layout, engine);
      }
    }
    engine.Report(state);
    state.counters["box2d_us_alongside"] = plain.micros;
    state.counters["step_us_alongside"] = step.micros;
    if (plain.micros > 0) state.counters["ratio_to_box2d"] = engine.micros / plain.micros;
    if (step.micros > 0) state.counters["ratio_to_step"] = engine.micros / step.micros;
    state.counters["us_per_goblin"] = engine.micros / n;
    state.counters["own_us_per_goblin"] = (engine.micros - step.micros) / n;
    if (const std::string difference = Difference(engine.ended, plain.ended); !difference.empty())
      state.SkipWithError(("the engine did other work than plain Box2D: " + difference).c_str());
    Outcome stepEnded = step.ended;
    stepEnded.triggerPairs = plain.ended.triggerPairs;  // the step alone tells none
    if (const std::string difference = Difference(stepEnded, plain.ended); !difference.empty())
      state.SkipWithError(("the step alone moved other bodies than the plain loop: " + difference).c_str());
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

// Where the level's bytes go, at its size after the warm-up: the block pool's size classes (the
// objects and components; the pool maps its own arenas, so heap tools do not see them), the
// heap in use (Box2D, the physics world's records, the scene's lists) and the resident memory
// the level adds, per goblin (each comes with a coin and a tenth of an arrow). EK_POOL_CENSUS=1
// also prints every size class's live blocks and bytes to standard error.
void BM_LevelMemory(benchmark::State& state) {
  if (!PlanIsValid(state)) return;
  const int n = static_cast<int>(state.range(0));
  const Layout layout(n);
  try {
    for (auto _ : state) {
      malloc_trim(0);
      const double residentBefore = bench::ResidentMiB();
      const std::size_t heapBefore = HeapInUse();
      const PoolBytes poolBefore = PoolBytesNow();
      auto level = std::make_unique<EngineLevel>(layout);
      for (int i = 0; i < g_plan->warmupFrames; ++i) level->Frame();
      const PoolBytes pool = PoolBytesNow();
      const double perGoblin = 1.0 / n;
      state.counters["resident_mib"] = bench::ResidentMiB() - residentBefore;
      state.counters["heap_bytes_per_goblin"] = static_cast<double>(HeapInUse() - heapBefore) * perGoblin;
      state.counters["pool_bytes_per_goblin"] = static_cast<double>(pool.slabs - poolBefore.slabs) * perGoblin;
      state.counters["pool_live_bytes_per_goblin"] = static_cast<double>(pool.live - poolBefore.live) * perGoblin;
      if (const char* census = std::getenv("EK_POOL_CENSUS"); census && std::string(census) == "1") PrintCensus(n);
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

// At each N the plain loop alone, the step alone, then the engine taking turns with both (its
// line carries the ratios).
BENCHMARK_TEMPLATE(BM_LevelPlain, PlainLoop)->Name("BM_LevelBox2D")->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LevelPlain, StepAlone)->Name("BM_LevelStep")->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelEngine)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LevelPlain, PlainLoop)->Name("BM_LevelBox2D")->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LevelPlain, StepAlone)->Name("BM_LevelStep")->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelEngine)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LevelPlain, PlainLoop)->Name("BM_LevelBox2D")->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_LevelPlain, StepAlone)->Name("BM_LevelStep")->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelEngine)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ek
