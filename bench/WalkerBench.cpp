// The cost of a level's physics as the game drives it, against plain Box2D doing the same work.
//
// One player (a dynamic box walking on gravity), ground of boxes about 10 units long, N walkers
// (kinematic boxes moved every frame between two patrol points 8 units apart, turning to face
// the next one), N coins (static trigger circles along the route) and N/10 arrows (weightless
// dynamic trigger boxes flying at 10 units/s, put back at the left end when they leave).
// 60 frames per second, physics steps of 0.02 s; one second of warm-up, then ten measured.
//
//   Engine: scene objects, components, bodies and trigger moments, through Engine::Frame.
//   Box2D:  the same bodies in a plain loop, with a contact listener that records the trigger
//           pairs and hands them on after the step.
//
// Reported per N: processor microseconds per frame of each side (the best of three fresh runs),
// and the engine's ratio to Box2D.
// Build Release to measure: cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <ctime>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/services/PreferenceStore.h"

namespace ek {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr float kWalkSpeed = 2;
constexpr float kPatrolLength = 8;
constexpr float kTurnDistance = 0.2f;
constexpr float kArrowSpeed = 10;
constexpr float kPlayerSpeed = 3;
constexpr float kGroundPiece = 10;

// Where everything stands; both sides build from it.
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
    for (int i = 0; i < std::max(1, n / 10); ++i) arrows.push_back({length * next(), 0.4f + 1.4f * next()});
    for (float x = -10; x < length + 10; x += kGroundPiece) groundPieces.push_back({x + kGroundPiece / 2, -0.5f});
  }
  float length;
  std::vector<Vec2> walkers, coins, arrows, groundPieces;
  Vec2 player{-3, 0.8f};
  float left() const { return -5; }
};

Vec2 NextStop(Vec2 start, int next) { return next == 1 ? start + Vec2{kPatrolLength, 0} : start; }

// ---- the engine side ------------------------------------------------------------------------

int g_triggerCalls = 0;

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
  void OnTriggerEnter(Collider2D&) override { ++g_triggerCalls; }
  void OnTriggerExit(Collider2D&) override { ++g_triggerCalls; }

 private:
  void Face() {
    const bool left = NextStop(start, next).x < transform().position().x;
    transform().SetLocalEulerAngles({0, left ? 180.0f : 0.0f, 0});
  }
};

class BenchCoin : public Component {
  EK_COMPONENT(BenchCoin)
 public:
  void OnTriggerEnter(Collider2D&) override { ++g_triggerCalls; }
  void OnTriggerExit(Collider2D&) override { ++g_triggerCalls; }
};

class BenchArrow : public Component {
  EK_COMPONENT(BenchArrow)
 public:
  float right = 0, left = 0;
  void Update() override {
    const Vec3 p = transform().position();
    if (p.x > right) transform().SetPosition({left, p.y, p.z});
  }
  void OnTriggerEnter(Collider2D&) override { ++g_triggerCalls; }
  void OnTriggerExit(Collider2D&) override { ++g_triggerCalls; }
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
  void OnTriggerEnter(Collider2D&) override { ++g_triggerCalls; }
  void OnTriggerExit(Collider2D&) override { ++g_triggerCalls; }
};

struct EngineLevel {
  explicit EngineLevel(const Layout& l) {
    engine.log.echo = false;
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
    auto owned = std::make_unique<Scene>(engine, "Walkers", 0);
    Scene& s = *owned;
    for (Vec2 g : l.groundPieces) {
      GameObject& o = s.CreateObject("Ground");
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
    for (Vec2 w : l.walkers) {
      GameObject& o = s.CreateObject("Walker");
      o.transform().SetLocalPosition(w);
      o.AddComponent<Body>().SetBodyType(BodyType::Kinematic);
      o.AddComponent<BoxCollider>().SetSize({0.8f, 1.6f});
      o.AddComponent<BenchWalker>().start = w;
    }
    for (Vec2 c : l.coins) {
      GameObject& o = s.CreateObject("Coin");
      o.transform().SetLocalPosition(c);
      CircleCollider& cc = o.AddComponent<CircleCollider>();
      cc.SetRadius(0.3f);
      cc.SetIsTrigger(true);
      o.AddComponent<BenchCoin>();
    }
    for (Vec2 a : l.arrows) {
      GameObject& o = s.CreateObject("Arrow");
      o.transform().SetLocalPosition(a);
      Body& b = o.AddComponent<Body>();
      b.SetGravityScale(0);
      b.SetVelocity({kArrowSpeed, 0});
      BoxCollider& box = o.AddComponent<BoxCollider>();
      box.SetSize({0.5f, 0.1f});
      box.SetIsTrigger(true);
      auto& arrow = o.AddComponent<BenchArrow>();
      arrow.right = l.length;
      arrow.left = l.left();
    }
    engine.scenes().Adopt(std::move(owned));
  }
  void Frame() { engine.Frame(kFrame); }
  long triggerCalls() const { return g_triggerCalls; }
  Engine engine;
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

struct PlainLevel {
  explicit PlainLevel(const Layout& l) : layout(l), world({0, -9.81f}) {
    world.SetContactListener(&recorder);
    world.SetAllowSleeping(false);
    for (Vec2 g : l.groundPieces) Add(b2_staticBody, g, kGround, Box(kGroundPiece, 1), false);
    player = Add(b2_dynamicBody, l.player, kPlayer, Box(0.8f, 1.6f), false);
    player->SetFixedRotation(true);
    for (Vec2 w : l.walkers) {
      walkers.push_back({Add(b2_kinematicBody, w, kWalker, Box(0.8f, 1.6f), false), w, w, 1, false});
    }
    for (Vec2 c : l.coins) {
      b2CircleShape circle;
      circle.m_radius = 0.3f;
      Add(b2_staticBody, c, kCoin, circle, true);
    }
    for (Vec2 a : l.arrows) {
      b2Body* b = Add(b2_dynamicBody, a, kArrow, Box(0.5f, 0.1f), true);
      b->SetGravityScale(0);
      b->SetLinearVelocity({kArrowSpeed, 0});
      arrows.push_back(b);
    }
  }

  static b2PolygonShape Box(float w, float h) {
    b2PolygonShape box;
    box.SetAsBox(w / 2, h / 2);
    return box;
  }

  b2Body* Add(b2BodyType type, Vec2 at, Kind kind, const b2Shape& shape, bool sensor) {
    b2BodyDef def;
    def.type = type;
    def.position = {at.x, at.y};
    def.userData.pointer = kind;
    b2Body* b = world.CreateBody(&def);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = sensor ? 0.0f : 1.0f;
    fd.friction = 0.4f;
    fd.isSensor = sensor;
    b->CreateFixture(&fd);
    if (type == b2_dynamicBody && !sensor) {
      b2MassData md;
      b->GetMassData(&md);
      md.I *= 1 / md.mass;
      md.mass = 1;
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
    for (Walker& w : walkers) {
      const Vec2 target = NextStop(w.start, w.next);
      w.position = MoveTowards(w.position, target, kWalkSpeed * kFrame);
      if (Distance(w.position, target) < kTurnDistance) {
        w.next = 1 - w.next;
        w.facingLeft = NextStop(w.start, w.next).x < w.position.x;
      }
    }
    for (b2Body* a : arrows)
      if (a->GetPosition().x > layout.length) a->SetTransform({layout.left(), a->GetPosition().y}, 0);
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
    for (const auto& p : recorder.pairs) {
      // Each side of the pair hears of the other.
      calls += p.a->GetBody()->GetUserData().pointer != 0;
      calls += p.b->GetBody()->GetUserData().pointer != 0;
    }
    recorder.pairs.clear();
  }

  long triggerCalls() const { return calls; }

  struct Walker {
    b2Body* body;
    Vec2 start, position;
    int next;
    bool facingLeft;
  };
  const Layout& layout;
  PairRecorder recorder;
  b2World world;
  b2Body* player = nullptr;
  std::vector<Walker> walkers;
  std::vector<b2Body*> arrows;
  double accumulator = 0;
  long calls = 0;
};

// ---- the benchmarks -------------------------------------------------------------------------

std::map<int, double> g_box2dMicros;  // per N, for the ratio
constexpr int kRuns = 3;              // the best of three fresh runs: the machine may be busy

// Processor time of this thread: other work on the machine does not count.
double ThreadMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

template <class Level>
double MicrosPerFrame(Level& level) {
  for (int i = 0; i < kWarmupFrames; ++i) level.Frame();
  const double start = ThreadMicros();
  for (int i = 0; i < kMeasuredFrames; ++i) level.Frame();
  return (ThreadMicros() - start) / kMeasuredFrames;
}

template <class Level>
double BestMicrosPerFrame(benchmark::State& state, const Layout& layout, long& triggerCalls) {
  double best = 0;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      state.PauseTiming();
      g_triggerCalls = 0;
      auto level = std::make_unique<Level>(layout);
      state.ResumeTiming();
      const double micros = MicrosPerFrame(*level);
      if (run == 0 || micros < best) best = micros;
      state.PauseTiming();
      triggerCalls = level->triggerCalls();
      level.reset();
      state.ResumeTiming();
    }
  }
  state.counters["us_per_frame"] = best;
  state.counters["trigger_calls"] = static_cast<double>(triggerCalls);
  return best;
}

void BM_WalkersBox2D(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  long calls = 0;
  g_box2dMicros[n] = BestMicrosPerFrame<PlainLevel>(state, Layout(n), calls);
}

void BM_WalkersEngine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  long calls = 0;
  const double micros = BestMicrosPerFrame<EngineLevel>(state, Layout(n), calls);
  if (auto b = g_box2dMicros.find(n); b != g_box2dMicros.end() && b->second > 0)
    state.counters["ratio_to_box2d"] = micros / b->second;
}

BENCHMARK(BM_WalkersBox2D)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkersEngine)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ek
