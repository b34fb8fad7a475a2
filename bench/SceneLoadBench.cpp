// Reading, checking and building a large scene file: 5,000 objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/data/LevelBuilder.h"
#include "engine/data/LevelLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace ek {
namespace {

constexpr int kObjects = 5000;

// A scene of 500 groups: a parent with two widgets and nine children, each child a button bound
// to its parent's; written once into a folder of its own.
class LargeScene {
 public:
  LargeScene() {
    dir = std::filesystem::temp_directory_path() / ("ek-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream out(dir / "scenes/large.json");
    out << R"({"name": "Large", "layers": ["Default", "Ground"], "objects": [)";
    for (int g = 0; g < kObjects / 10; ++g) {
      const std::string name = "Group" + std::to_string(g);
      out << (g ? "," : "") << R"({"name": ")" << name << R"(", "layer": "Ground", "position": [)" << g << R"(, 0, 0],
        "components": [{"type": "Text", "text": "group", "fontSize": 20, "color": [1, 0.5, 0.5, 1]},
                       {"type": "Button"}], "children": [)";
      for (int c = 0; c < 9; ++c)
        out << (c ? "," : "") << R"({"name": "Item)" << c << R"(", "position": [0, )" << c << R"(, 0],
          "components": [{"type": "Button", "interactable": true,
            "onClick": [{"target": "@)" << name << R"(#Button", "call": "Press"}]}]})";
      out << "]}";
    }
    out << "]}";
  }
  ~LargeScene() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

void BM_LoadLargeScene(benchmark::State& state) {
  LargeScene files;
  Engine engine;
  engine.log.echo = false;
  std::size_t built = 0;
  for (auto _ : state) {
    LevelLoader loader(files.dir.string());
    std::vector<std::string> errors;
    auto def = loader.LoadScene("scenes/large.json", errors);
    if (!def) {
      state.SkipWithError(errors.empty() ? "refused" : errors.front().c_str());
      break;
    }
    auto scene = BuildScene(engine, *def, 0);
    built = scene->objects().size();
    // Unloading is not loading: the scene and its definitions go outside the measured time.
    state.PauseTiming();
    scene.reset();
    def.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(built);
}
BENCHMARK(BM_LoadLargeScene)->Unit(benchmark::kMillisecond);

// The two halves of a load: reading and checking the file, then building the objects.
void BM_ReadAndCheckLargeScene(benchmark::State& state) {
  LargeScene files;
  for (auto _ : state) {
    LevelLoader loader(files.dir.string());
    std::vector<std::string> errors;
    benchmark::DoNotOptimize(loader.LoadScene("scenes/large.json", errors));
  }
}
BENCHMARK(BM_ReadAndCheckLargeScene)->Unit(benchmark::kMillisecond);

void BM_BuildLargeScene(benchmark::State& state) {
  LargeScene files;
  Engine engine;
  engine.log.echo = false;
  LevelLoader loader(files.dir.string());
  std::vector<std::string> errors;
  auto def = loader.LoadScene("scenes/large.json", errors);
  if (!def) {
    state.SkipWithError("refused");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(BuildScene(engine, *def, 0));
}
BENCHMARK(BM_BuildLargeScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ek
