// The level fuzzer: every input is a whole data folder (see FuzzFolder.h), a scene and the
// prefab files it may place. Each one is checked as `emberknight check` checks it, then loaded,
// built and played for a few frames, and its frame drawn into a draw list, all beside the
// game's own animations, sprites, maps, sounds and prefabs. Whatever level data holds, nothing
// may crash, leak, abort in a library or trip a sanitizer.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/data/DataSceneSource.h"
#include "engine/data/LevelLoader.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/services/PreferenceStore.h"
#include "fuzz/FuzzFolder.h"

namespace fs = std::filesystem;
using namespace ek;

namespace {

constexpr int kFrames = 12;  // a fifth of a second: enough for Start, physics and triggers
constexpr float kFrame = 1.0f / 60;
constexpr const char* kScene = "scenes/fuzz.json";

struct Folder {
  fs::path dir;
  std::map<std::string, std::string> shippedPrefabs;  // path -> text, put back after each input
  SpriteLibrary sprites;
};

Folder* g_folder = nullptr;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A data folder of its own: the game's data by links, its prefabs by copies (inputs replace them).
void MakeFolder(Folder& f) {
  const fs::path shipped = EK_DEFAULT_DATA_DIR;
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  f.dir = base / ("ek-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(f.dir);
  fs::create_directories(f.dir / "scenes");
  fs::create_directories(f.dir / "prefabs");
  for (const char* folder : {"animations", "sprites", "sounds", "music", "maps", "texts"})
    if (fs::exists(shipped / folder)) fs::create_directory_symlink(shipped / folder, f.dir / folder);
  for (const auto& entry : fs::directory_iterator(shipped / "prefabs")) {
    if (entry.path().extension() != ".json") continue;
    const std::string path = "prefabs/" + entry.path().filename().string();
    f.shippedPrefabs[path] = Slurp(entry.path());
    Write(f.dir / path, f.shippedPrefabs[path]);
  }
  Write(f.dir / "build.json", std::string(R"({"scenes": [")") + kScene + "\"]}");
  f.sprites.LoadFolder((f.dir / "sprites").string());
}

void RemoveFolder() {
  std::error_code ignored;
  if (g_folder) fs::remove_all(g_folder->dir, ignored);
}

void CheckAsTheCommandDoes(const ek::fuzz::FuzzFolder& input) {
  LevelLoader loader(g_folder->dir.string());
  std::vector<std::string> errors;
  loader.LoadScene(kScene, errors);
  for (const auto& [path, text] : input.prefabs) loader.LoadPrefab(path, errors);
}

void LoadAndPlay() {
  Engine engine;
  engine.log.echo = false;
  engine.dataDir = g_folder->dir.string();
  engine.SetPrefs(PreferenceStore::Open(":memory:"));
  std::string error;
  engine.scenes().SetSource(std::make_unique<DataSceneSource>(engine.dataDir, &error));
  if (!engine.scenes().LoadScene(0, &error)) return;
  FrameBuilder builder(g_folder->sprites);
  DrawList list;
  for (int i = 0; i < kFrames && engine.activeScene(); ++i) {
    engine.Frame(kFrame);
    if (const Scene* scene = engine.activeScene()) builder.Build(*scene, list);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_folder = new Folder;
  MakeFolder(*g_folder);
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = ek::fuzz::SplitFolder({reinterpret_cast<const char*>(data), size});
  Write(g_folder->dir / kScene, input.scene);
  for (const auto& [path, text] : input.prefabs) Write(g_folder->dir / path, text);
  CheckAsTheCommandDoes(input);
  LoadAndPlay();
  for (const auto& [path, text] : input.prefabs) {
    auto shipped = g_folder->shippedPrefabs.find(path);
    if (shipped != g_folder->shippedPrefabs.end()) Write(g_folder->dir / path, shipped->second);
    else fs::remove(g_folder->dir / path);
  }
  return 0;
}
