// A whole level as a player plays it: the forest (build index 2) loaded from the game's data and
// played headless by its own scenario script (tests/scenarios/forest/walkthrough.txt: walking,
// jumping, fighting from the first step to the flag), every frame exactly 1/60 s.
//   BM_ForestPlay/logic   the game's frames alone
//   BM_ForestPlay/drawn   each frame also drawn at 1280x720 by the software renderer
// Reported: processor µs per frame of this thread (the best of three plays), the scene's load
// time (wall ms, the best of three), and the process's resident memory at the end of the first
// play, with the level still loaded (MiB). Run each case in a process of its own for the memory:
//   --benchmark_filter=ForestPlay/drawn:1
// Release build, one pinned core:  SDL_VIDEODRIVER=dummy taskset -c 2 ./ek_bench --benchmark_filter=ForestPlay
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/ScenarioScript.h"
#include "engine/data/DataSceneSource.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SoftwareFrame.h"
#include "engine/services/PreferenceStore.h"
#include "bench/Measure.h"

namespace ek {
namespace {

const std::string kData = EK_DEFAULT_DATA_DIR;
const std::string kScript = kData + "/../tests/scenarios/forest/walkthrough.txt";
constexpr int kForest = 2;
constexpr int kPlays = 3;

struct Play {
  double microsPerFrame = 0, loadMillis = 0, residentMiB = 0;
  long frames = 0;
  std::string failure;
};

Play PlayForest(const ScenarioScript& script, bool drawn) {
  Play play;
  Engine engine;
  engine.log.echo = false;
  engine.dataDir = kData;
  engine.SetPrefs(PreferenceStore::Open(":memory:"));
  std::string error;
  engine.scenes().SetSource(std::make_unique<DataSceneSource>(kData, &error));
  const double loadStart = bench::Micros(CLOCK_MONOTONIC);
  if (!error.empty() || !engine.scenes().LoadScene(kForest, &error)) {
    play.failure = "the forest did not load: " + error;
    return play;
  }
  play.loadMillis = (bench::Micros(CLOCK_MONOTONIC) - loadStart) / 1000;

  std::unique_ptr<sdl::SoftwareFrame> frame;
  if (drawn) frame = std::make_unique<sdl::SoftwareFrame>(kData);
  ScenarioScript run = script;
  run.afterFrame = [&] {
    ++play.frames;
    if (frame && engine.activeScene()) frame->Render(*engine.activeScene());
  };
  std::ostringstream out;
  const double start = bench::Micros(CLOCK_THREAD_CPUTIME_ID);
  if (run.Run(engine, out, &play.failure) != 0) return play;
  play.microsPerFrame = (bench::Micros(CLOCK_THREAD_CPUTIME_ID) - start) / static_cast<double>(std::max(1L, play.frames));
  play.residentMiB = bench::ResidentMiB();  // the whole process, with the level and its frame still alive
  return play;
}

void BM_ForestPlay(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ScenarioScript script;
  std::string error;
  if (!script.ParseFile(kScript, &error)) return state.SkipWithError(error.c_str());
  const bool drawn = state.range(0) != 0;
  Play best;
  for (auto _ : state) {
    for (int i = 0; i < kPlays; ++i) {
      const Play p = PlayForest(script, drawn);
      if (!p.failure.empty()) return state.SkipWithError(p.failure.c_str());
      if (i == 0 || p.microsPerFrame < best.microsPerFrame) best.microsPerFrame = p.microsPerFrame;
      if (i == 0 || p.loadMillis < best.loadMillis) best.loadMillis = p.loadMillis;
      best.frames = p.frames;
      if (i == 0) best.residentMiB = p.residentMiB;  // later plays reuse what the first one grew
    }
  }
  state.counters["us_per_frame"] = best.microsPerFrame;
  state.counters["load_ms"] = best.loadMillis;
  state.counters["frames"] = static_cast<double>(best.frames);
  state.counters["resident_mib"] = best.residentMiB;
}

BENCHMARK(BM_ForestPlay)->ArgName("drawn")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ek
