// The costs of the engine's core: the frame loop over many components, events, routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Event.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"

namespace ek {
namespace {

// A component with the least possible per-frame step.
class Ticker : public Component {
  EK_COMPONENT(Ticker)
 public:
  void Update() override { ++ticks; }
  int ticks = 0;
};

// Owns routines that each wait one frame, forever.
class Waiter : public Component {
  EK_COMPONENT(Waiter)
 public:
  // The wait hands control back on each pass; without it the loop would never return to the frame.
  // `steps` counts the passes.
  Routine EveryFrame() {
    while (true) {
      ++steps;
      co_await NextFrame();
    }
  }
  long steps = 0;
};

// The in-memory store starts each benchmark from empty preferences and leaves no file behind.
struct World {
  World() {
    engine.log.echo = false;
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
  }
  Scene& Adopt(std::unique_ptr<Scene> scene) { return engine.scenes().Adopt(std::move(scene)); }
  Engine engine;
};

// The divisor of both per-item counters: 1000 objects with 10 tickers each in one benchmark, 100
// owners with 100 routines each in the other. Changing the count per object or owner means
// changing the matching division too.
constexpr int kComponents = 10000;

void BM_FramePerComponent(benchmark::State& state) {
  World w;
  auto scene = std::make_unique<Scene>(w.engine, "Bench", 0);
  // Ten components an object, as a level's objects have a few each.
  for (int i = 0; i < kComponents / 10; ++i) {
    GameObject& g = scene->CreateObject("O" + std::to_string(i));
    for (int c = 0; c < 10; ++c) g.AddComponent<Ticker>();
  }
  w.Adopt(std::move(scene));
  w.engine.Frame(1.0f / 60);  // the Start pass
  for (auto _ : state) w.engine.Frame(1.0f / 60);
  // A rate, inverted, is seconds per component: a 50 microsecond frame over 10000 components shows
  // as 5n.
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kComponents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_FramePerComponent)->Unit(benchmark::kMicrosecond);

struct Handler {
  int calls = 0;
  void OnValue(int v) { calls += v; }
};

// The time reported is for one Raise reaching all ten handlers, not for a single call.
void BM_RaiseWithTenHandlers(benchmark::State& state) {
  Event<int> changed;
  Handler handlers[10];
  for (Handler& h : handlers) changed.Subscribe(&h, &Handler::OnValue);
  for (auto _ : state) changed.Raise(1);
  // Makes a handler's total observable, so the optimizer cannot drop the work that produces it.
  benchmark::DoNotOptimize(handlers[9].calls);
}
BENCHMARK(BM_RaiseWithTenHandlers);

void BM_ResumeRoutinesEachFrame(benchmark::State& state) {
  World w;
  auto scene = std::make_unique<Scene>(w.engine, "Bench", 0);
  // These pointers stay good after Adopt, since moving the unique_ptr does not move the scene or
  // its objects.
  std::vector<Waiter*> owners;
  for (int i = 0; i < 100; ++i) owners.push_back(&scene->CreateObject("W" + std::to_string(i)).AddComponent<Waiter>());
  w.Adopt(std::move(scene));
  for (Waiter* o : owners)
    for (int r = 0; r < kComponents / 100; ++r) o->StartCoroutine(o->EveryFrame());
  // Runs outside the timed loop, so the work of the first frame is not averaged in.
  w.engine.Frame(1.0f / 60);
  for (auto _ : state) w.engine.Frame(1.0f / 60);
  // The 100 owners times 100 routines make kComponents, so the same product gives the time per
  // resumed routine.
  state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_ResumeRoutinesEachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

EK_REGISTER(Ticker)
EK_REGISTER(Waiter)

}  // namespace ek
