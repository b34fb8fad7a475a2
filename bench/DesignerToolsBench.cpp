// What the designer's tools cost, on the shipped sandbox:
//   BM_HotReload     a saved change seen: the data folder checked as `check` checks it and the
//                    running level built again (the knight kept), as `play --dev` does it
//   BM_OverlayFrame  the debug overlay added to one frame's draw list (F1 on)
//   BM_FrameNoTools  the same frame without it, for comparison: with F1 off the overlay is
//                    never called, so a frame costs what it costs here
// Release build, from the build folder:  SDL_VIDEODRIVER=dummy ./ek_bench --benchmark_filter=Designer
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/HotReload.h"
#include "app/ScenarioScript.h"
#include "engine/backend/FileWatcher.h"
#include "engine/data/DataSceneSource.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/services/PreferenceStore.h"

namespace ek {
namespace {

const std::string kData = std::string(EK_DEFAULT_DATA_DIR);

std::unique_ptr<Engine> Sandbox() {
  auto engine = std::make_unique<Engine>();
  engine->log.echo = false;
  engine->dataDir = kData;
  engine->SetPrefs(PreferenceStore::Open(":memory:"));
  engine->scenes().SetSource(std::make_unique<DataSceneSource>(kData));
  engine->scenes().LoadScene(5);  // the sandbox
  for (int i = 0; i < 30; ++i) engine->Frame(ScenarioScript::kFrame);
  return engine;
}

void BM_DesignerHotReload(benchmark::State& state) {
  auto engine = Sandbox();
  HotReload reload(*engine, nullptr);
  for (auto _ : state) {
    if (!reload.Reload()) state.SkipWithError(reload.refusal().c_str());
    engine->Frame(ScenarioScript::kFrame);
  }
}
BENCHMARK(BM_DesignerHotReload)->Unit(benchmark::kMillisecond);

void FrameList(benchmark::State& state, bool overlayOn) {
  auto engine = Sandbox();
  SpriteLibrary sprites;
  sprites.LoadFolder(kData + "/sprites");
  FrameBuilder builder(sprites);
  DebugOverlay overlay;
  overlay.pointer = Vec2{640, 500};  // over the knight: the inspector reads his fields too
  DrawList list;
  for (auto _ : state) {
    builder.Build(*engine->activeScene(), list);
    if (overlayOn) overlay.AddTo(*engine->activeScene(), builder.view(), list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
}

void BM_DesignerOverlayFrame(benchmark::State& state) { FrameList(state, true); }
void BM_DesignerFrameNoTools(benchmark::State& state) { FrameList(state, false); }
BENCHMARK(BM_DesignerOverlayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignerFrameNoTools)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ek
