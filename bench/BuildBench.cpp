// Building copies of the shipped prefabs, without the rest of a level: N goblins
// (prefabs/enemy.json) and N coins (prefabs/coin.json) placed with BuildObject into a scene of
// a fresh engine, the prefabs loaded first, then the scene begun. `copies_ms` is the builder and
// what it calls (object and component creation, fields, references), `begin_ms` every component
// waking (bodies, animators...); destroying the scene goes outside the timing.
//   taskset -c 4 build/rel/ek_bench --benchmark_filter=BM_BuildPrefabCopies
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/Measure.h"
#include "engine/data/LevelBuilder.h"
#include "engine/data/LevelLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"

namespace ek {
namespace {

const std::string kDataDir = EK_DEFAULT_DATA_DIR;

std::shared_ptr<const ObjectDef> LoadPrefab(LevelLoader& loader, const std::string& file) {
  std::vector<std::string> errors;
  auto def = loader.LoadPrefab(file, errors);
  if (!def) throw std::runtime_error(file + ": " + (errors.empty() ? "refused" : errors.front()));
  return def;
}

// One level's build: a fresh engine (its caches, such as animation controllers, empty), its
// saved values, the two prefabs loaded, N copies of each, then the scene begun as a level's is.
// Wall milliseconds.
struct Millis {
  double built, begun;  // building the copies (with the engine and the prefabs), then the scene's begin
};

Millis BuildOnce(int n) {
  malloc_trim(0);  // as a level's first build finds the heap: nothing freed to reuse
  const double start = bench::Micros(CLOCK_MONOTONIC);
  auto engine = std::make_unique<Engine>();
  engine->log.echo = false;
  engine->dataDir = kDataDir;
  engine->SetPrefs(PreferenceStore::Open(":memory:"));
  LevelLoader loader(kDataDir);
  const auto goblin = LoadPrefab(loader, "prefabs/enemy.json");
  const auto coin = LoadPrefab(loader, "prefabs/coin.json");
  auto scene = std::make_unique<Scene>(*engine, "Copies", 0);
  scene->SetLayers({"Default", "Ground", "Player", "Enemy", "Box", "Lever", "Training", "CampFire", "UI"});
  for (int i = 0; i < n; ++i) {
    BuildObject(*scene, *goblin, nullptr).transform().SetLocalPosition({2.0f * i, 0.8f, 0});
    BuildObject(*scene, *coin, nullptr).transform().SetLocalPosition({2.0f * i + 1, 1.2f, 0});
  }
  const double built = bench::Micros(CLOCK_MONOTONIC);
  engine->scenes().Adopt(std::move(scene));  // the scene begins: every component wakes
  const double end = bench::Micros(CLOCK_MONOTONIC);
  return {(built - start) / 1000, (end - built) / 1000};
}

// The best of five fresh builds (the machine is shared).
void BM_BuildPrefabCopies(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Millis best{};
  for (auto _ : state)
    for (int run = 0; run < 5; ++run) {
      const Millis m = BuildOnce(n);
      if (run == 0 || m.built < best.built) best.built = m.built;
      if (run == 0 || m.begun < best.begun) best.begun = m.begun;
    }
  state.counters["copies_ms"] = best.built;
  state.counters["begin_ms"] = best.begun;
}
BENCHMARK(BM_BuildPrefabCopies)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ek

namespace ek {
namespace {

// What a level's build costs before its first copy: the engine, its saved values, the prefabs.
void BM_BuildSetup(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    engine.log.echo = false;
    engine.dataDir = kDataDir;
    engine.SetPrefs(PreferenceStore::Open(":memory:"));
    LevelLoader loader(kDataDir);
    benchmark::DoNotOptimize(LoadPrefab(loader, "prefabs/enemy.json"));
    benchmark::DoNotOptimize(LoadPrefab(loader, "prefabs/coin.json"));
  }
}
BENCHMARK(BM_BuildSetup)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ek
