// The level fuzzer: every input is a whole data folder (see FuzzFolder.h), a scene and the
// files it may reach: prefabs, maps with their tile sets and templates, animations, atlases,
// text tables, the build order. Each one is checked as `emberknight check` checks it, then
// loaded, built and played for half a second, and its frames drawn into a draw list, all
// beside the game's own sprites, sounds and the files the input leaves alone. Whatever a
// data folder holds, nothing may crash, leak, abort in a library or trip a sanitizer.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/data/DataChecks.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/LevelLoader.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Engine.h"
#include "engine/services/PreferenceStore.h"
#include "fuzz/FuzzFolder.h"
#include "game/localization/TextId.h"

namespace fs = std::filesystem;
using namespace ek;

namespace {

constexpr int kFrames = 30;  // half a second: Start, physics, triggers and animations
constexpr float kFrame = 1.0f / 60;
constexpr const char* kScene = "scenes/fuzz.json";

// The folders an input may write into: copied from the game's data, put back after each input.
constexpr const char* kWritten[] = {"prefabs", "maps", "animations", "sprites", "texts"};

struct Folder {
  fs::path dir;
  std::map<std::string, std::string> shipped;  // path -> text of every file an input may replace
  SpriteLibrary sprites;
};

Folder* g_folder = nullptr;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A data folder of its own: the game's sounds and music by links, what inputs replace by copies.
void MakeFolder(Folder& f) {
  const fs::path shipped = EK_DEFAULT_DATA_DIR;
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  f.dir = base / ("ek-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(f.dir);
  fs::create_directories(f.dir / "scenes");
  for (const char* folder : {"sounds", "music"})
    if (fs::exists(shipped / folder)) fs::create_directory_symlink(shipped / folder, f.dir / folder);
  for (const char* folder : kWritten) {
    fs::create_directories(f.dir / folder);
    if (!fs::exists(shipped / folder)) continue;
    for (const auto& entry : fs::directory_iterator(shipped / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string path = std::string(folder) + "/" + entry.path().filename().string();
      fs::copy_file(entry.path(), f.dir / path);
      if (ek::fuzz::IsDataFileName(path)) f.shipped[path] = Slurp(entry.path());
    }
  }
  f.shipped["build.json"] = std::string(R"({"scenes": [")") + kScene + "\"]}";
  Write(f.dir / "build.json", f.shipped["build.json"]);
  f.sprites.LoadFolder((f.dir / "sprites").string());
}

void RemoveFolder() {
  std::error_code ignored;
  if (g_folder) fs::remove_all(g_folder->dir, ignored);
}

bool InFolder(const std::string& path, const std::string& folder) { return path.rfind(folder + "/", 0) == 0; }

// Each file of the input as `check` reads a file of its kind.
void CheckAsTheCommandDoes(const ek::fuzz::FuzzFolder& input) {
  const std::string dir = g_folder->dir.string();
  LevelLoader loader(dir);
  std::vector<std::string> errors;
  loader.LoadScene(kScene, errors);
  bool texts = false;
  for (const auto& [path, text] : input.files) {
    const std::string folder = path.substr(0, path.find('/'));
    const std::string extension = fs::path(path).extension().string();
    if (folder == "prefabs") loader.LoadPrefab(path, errors);
    else if (folder == "animations") ValidateController(dir, path, errors);
    else if (folder == "texts") texts = true;
    else if (const DataCheck* check = FindDataCheck(folder, extension)) (*check)(dir, path, errors);
  }
  if (texts) CheckTextTables(dir, errors);
  std::vector<std::string> order;
  std::string error;
  DataSceneSource::ReadBuildOrder(dir, order, error);
}

void LoadAndPlay(SpriteLibrary& sprites) {
  Engine engine;
  engine.log.echo = false;
  engine.dataDir = g_folder->dir.string();
  engine.SetPrefs(PreferenceStore::Open(":memory:"));
  std::string error;
  engine.scenes().SetSource(std::make_unique<DataSceneSource>(engine.dataDir, &error));
  if (!engine.scenes().LoadScene(0, &error)) return;
  FrameBuilder builder(sprites);
  DrawList list;
  for (int i = 0; i < kFrames && engine.activeScene(); ++i) {
    engine.Frame(kFrame);
    if (const Scene* scene = engine.activeScene()) builder.Build(*scene, list);
  }
}

// Puts back what the input wrote: the game's own file, or nothing where it had none.
void Restore(const ek::fuzz::FuzzFolder& input) {
  for (const auto& [path, text] : input.files) {
    auto shipped = g_folder->shipped.find(path);
    if (shipped != g_folder->shipped.end()) Write(g_folder->dir / path, shipped->second);
    else fs::remove(g_folder->dir / path);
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
  bool atlases = false, animations = false;
  for (const auto& [path, text] : input.files) {
    Write(g_folder->dir / path, text);
    atlases = atlases || InFolder(path, "sprites");
    animations = animations || InFolder(path, "animations");
  }
  // Controllers are kept by file name: an input's own must be read afresh, and forgotten after.
  if (animations) ClearControllerCache();
  CheckAsTheCommandDoes(input);
  if (atlases) {
    SpriteLibrary own;
    own.LoadFolder((g_folder->dir / "sprites").string());
    LoadAndPlay(own);
  } else {
    LoadAndPlay(g_folder->sprites);
  }
  Restore(input);
  if (animations) ClearControllerCache();
  return 0;
}
