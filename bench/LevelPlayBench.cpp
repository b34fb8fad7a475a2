// A whole level as a player plays it: the village, the forest or the dungeon (build index 1, 2
// or 3) loaded from the game's data and played headless by its own scenario script
// (tests/scenarios/*/: walking, jumping, fighting from the first step to the finish), every
// frame exactly 1/60 s.
//   BM_LevelPlay/level:N/drawn:0   the game's frames alone
//   BM_LevelPlay/level:N/drawn:1   each frame also drawn at 1280x720 by the software renderer
// Reported: processor µs per frame of this thread over the level's own play (the best of three
// plays): its frames from the start until the script leads on to another scene, or to a load of
// any, for a load is not a frame of play; `whole_us_per_frame` is the whole script's, those last
// lines and loads included, as measured until that was told apart. Also the scene's load time
// (wall ms, the best of three), and the process's resident memory at the end of the first play,
// with the level still loaded (MiB). Run each case in a process of its own for the memory:
//   --benchmark_filter=LevelPlay/level:2/drawn:1
// BM_MenuFirstFrame: from nothing to the menu's first frame drawn by the software renderer, as
// the game starts: the engine made, the menu loaded, its first frame run and drawn (processor
// ms of this thread, and wall ms, of the first start in the process, which finds no picture or
// font made yet; `again_ms` is a second start after it).
// Release build, one pinned core:  SDL_VIDEODRIVER=dummy taskset -c 2 ./ek_bench --benchmark_filter=LevelPlay
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/ScenarioScript.h"
#include "bench/Measure.h"
#include "engine/data/DataSceneSource.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SoftwareFrame.h"
#include "engine/services/PreferenceStore.h"

namespace ek {
namespace {

const std::string kData = EK_DEFAULT_DATA_DIR;
constexpr int kPlays = 3;

// Each level's own walkthrough, by build index.
std::string ScriptOf(int level) {
  const char* name = level == 1 ? "village/village.txt" : level == 2 ? "forest/walkthrough.txt" : "dungeon/walkthrough.txt";
  return kData + "/../tests/scenarios/" + name;
}

struct Play {
  double microsPerFrame = 0, wholeMicrosPerFrame = 0, loadMillis = 0, residentMiB = 0;
  long frames = 0, wholeFrames = 0;
  std::string failure;
};

Play PlayLevel(int level, const ScenarioScript& script, bool drawn) {
  Play play;
  Engine engine;
  engine.log.echo = false;
  engine.dataDir = kData;
  engine.SetPrefs(PreferenceStore::Open(":memory:"));
  std::string error;
  engine.scenes().SetSource(std::make_unique<DataSceneSource>(kData, &error));
  const double loadStart = bench::Micros(CLOCK_MONOTONIC);
  if (!error.empty() || !engine.scenes().LoadScene(level, &error)) {
    play.failure = "the level did not load: " + error;
    return play;
  }
  play.loadMillis = (bench::Micros(CLOCK_MONOTONIC) - loadStart) / 1000;

  std::unique_ptr<sdl::SoftwareFrame> frame;
  if (drawn) frame = std::make_unique<sdl::SoftwareFrame>(kData);
  ScenarioScript run = script;
  const double start = bench::Micros(CLOCK_THREAD_CPUTIME_ID);
  // The clock is read once when the play ends (a thread's processor clock is a system call
  // here: one a frame would be a few percent of a frame). The frame that asks for the load is
  // the last one counted; the load's own work starts at the end of the next.
  double playEnd = 0;
  run.afterFrame = [&] {
    ++play.wholeFrames;
    if (frame && engine.activeScene()) frame->Render(*engine.activeScene());
    if (playEnd != 0) return;
    ++play.frames;
    if (engine.scenes().activeBuildIndex() != level || engine.scenes().loading())
      playEnd = bench::Micros(CLOCK_THREAD_CPUTIME_ID);
  };
  std::ostringstream out;
  if (run.Run(engine, out, &play.failure) != 0) return play;
  if (playEnd == 0) playEnd = bench::Micros(CLOCK_THREAD_CPUTIME_ID);
  play.microsPerFrame = (playEnd - start) / static_cast<double>(std::max(1L, play.frames));
  play.wholeMicrosPerFrame =
      (bench::Micros(CLOCK_THREAD_CPUTIME_ID) - start) / static_cast<double>(std::max(1L, play.wholeFrames));
  play.residentMiB = bench::ResidentMiB();  // the whole process, with the level and its frame still alive
  return play;
}

void BM_LevelPlay(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const int level = static_cast<int>(state.range(0));
  ScenarioScript script;
  std::string error;
  if (!script.ParseFile(ScriptOf(level), &error)) return state.SkipWithError(error.c_str());
  const bool drawn = state.range(1) != 0;
  Play best;
  for (auto _ : state) {
    for (int i = 0; i < kPlays; ++i) {
      const Play p = PlayLevel(level, script, drawn);
      if (!p.failure.empty()) return state.SkipWithError(p.failure.c_str());
      if (i == 0 || p.microsPerFrame < best.microsPerFrame) best.microsPerFrame = p.microsPerFrame;
      if (i == 0 || p.wholeMicrosPerFrame < best.wholeMicrosPerFrame) best.wholeMicrosPerFrame = p.wholeMicrosPerFrame;
      if (i == 0 || p.loadMillis < best.loadMillis) best.loadMillis = p.loadMillis;
      best.frames = p.frames;
      best.wholeFrames = p.wholeFrames;
      if (i == 0) best.residentMiB = p.residentMiB;  // later plays reuse what the first one grew
    }
  }
  state.counters["us_per_frame"] = best.microsPerFrame;
  state.counters["load_ms"] = best.loadMillis;
  state.counters["frames"] = static_cast<double>(best.frames);
  state.counters["whole_us_per_frame"] = best.wholeMicrosPerFrame;
  state.counters["whole_frames"] = static_cast<double>(best.wholeFrames);
  state.counters["resident_mib"] = best.residentMiB;
}

BENCHMARK(BM_LevelPlay)
    ->ArgNames({"level", "drawn"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The menu's first drawn frame, from nothing: a game's start as the player waits for it.
// The phases in processor time of this thread (page faults included), which other work on a
// shared machine does not stretch; the whole also in wall time.
struct FirstFrame {
  double engineMillis = 0, loadMillis = 0, frameMillis = 0, drawMillis = 0, wallMillis = 0;
  std::string failure;
  double total() const { return engineMillis + loadMillis + frameMillis + drawMillis; }
};

FirstFrame StartToMenu() {
  FirstFrame f;
  const double wallStart = bench::Micros(CLOCK_MONOTONIC);
  auto lap = [last = bench::Micros(CLOCK_THREAD_CPUTIME_ID)]() mutable {
    const double now = bench::Micros(CLOCK_THREAD_CPUTIME_ID), ms = (now - last) / 1000;
    last = now;
    return ms;
  };
  Engine engine;
  engine.log.echo = false;
  engine.dataDir = kData;
  engine.SetPrefs(PreferenceStore::Open(":memory:"));
  std::string error;
  engine.scenes().SetSource(std::make_unique<DataSceneSource>(kData, &error));
  sdl::SoftwareFrame frame(kData);
  f.engineMillis = lap();
  if (!error.empty() || !engine.scenes().LoadScene(0, &error)) {
    f.failure = "the menu did not load: " + error;
    return f;
  }
  f.loadMillis = lap();
  engine.Frame(1.0f / 60.0f);
  f.frameMillis = lap();
  frame.Render(*engine.activeScene());
  f.drawMillis = lap();
  f.wallMillis = (bench::Micros(CLOCK_MONOTONIC) - wallStart) / 1000;
  return f;
}

void BM_MenuFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  FirstFrame first;
  double later = 0;
  for (auto _ : state) {
    first = StartToMenu();
    if (!first.failure.empty()) return state.SkipWithError(first.failure.c_str());
    later = StartToMenu().total();
  }
  state.counters["start_to_drawn_ms"] = first.total();
  state.counters["wall_ms"] = first.wallMillis;
  state.counters["engine_ms"] = first.engineMillis;
  state.counters["load_ms"] = first.loadMillis;
  state.counters["frame_ms"] = first.frameMillis;
  state.counters["draw_ms"] = first.drawMillis;
  state.counters["again_ms"] = later;  // a second start in the same process, its files cached
}

BENCHMARK(BM_MenuFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ek
