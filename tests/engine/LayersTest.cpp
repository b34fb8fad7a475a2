// The engine's folders are layers, each built only on those below it; the game is built on the
// engine's components and services, never on the platform under them. These tests read every
// include of the source tree and name each one that runs the wrong way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/engine/data/TempData.h"

namespace ek {
namespace {

namespace fs = std::filesystem;

// Bottom to top, as docs/architecture.md draws them. A folder may include its own files and
// any folder of a lower layer; folders that share a layer know nothing of each other.
const std::map<std::string, int>& EngineLayers() {
  static const std::map<std::string, int> layers = {
      {"compat", 0},                    // what the two standard libraries lack
      {"base", 1},                      // math, events, time, log, random numbers, data files
      {"services", 2},                  // input, texts, saved values, adverts, the sound device
      {"scene", 3},                     // objects, components, the class registry, scenes
      {"data", 4},   {"physics", 4},    // level files into scenes; bodies and triggers
      {"ui", 5},                        // widgets, layout, focus, keys to buttons
      {"render", 6},                    // the draw list: sprites, tile maps, particles, widgets
      {"anim", 7},   {"audio", 7},      // animators drive renderers and widgets; sound sources
      {"runtime", 8},                   // the running game: services, scenes, notice, frame
      {"backend", 9},                   // devices without a platform (silent sound, file watch)
      {"sdl", 10},                      // the platform: window, input, sound, the page
  };
  return layers;
}

// Engine folders the game may not include: it reaches the running game through its services.
bool GameMayInclude(const std::string& engineFolder) {
  return engineFolder != "runtime" && engineFolder != "backend" && engineFolder != "sdl";
}

// Libraries only one engine folder speaks to.
const std::vector<std::pair<std::string, std::string>>& LibraryHomes() {
  static const std::vector<std::pair<std::string, std::string>> homes = {
      {"SDL", "engine/sdl"}, {"emscripten", "engine/sdl"}, {"box2d/", "engine/physics"}, {"sqlite3", "engine/services"}};
  return homes;
}

struct Include {
  std::string file;  // relative to the root, "engine/ui/Text.cpp"
  int line = 0;
  std::string target;  // as written between the quotes or brackets
  bool quoted = true;
};

std::vector<Include> IncludesUnder(const fs::path& root, const std::string& top) {
  std::vector<Include> found;
  if (!fs::exists(root / top)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    int number = 0;
    const std::string file = fs::relative(entry.path(), root).generic_string();
    while (std::getline(in, text)) {
      ++number;
      const auto start = text.find_first_not_of(" \t");
      if (start == std::string::npos || text.compare(start, 8, "#include") != 0) continue;
      const auto open = text.find_first_of("\"<", start + 8);
      if (open == std::string::npos) continue;
      const auto close = text.find(text[open] == '"' ? '"' : '>', open + 1);
      if (close == std::string::npos) continue;
      found.push_back({file, number, text.substr(open + 1, close - open - 1), text[open] == '"'});
    }
  }
  std::sort(found.begin(), found.end(), [](const Include& a, const Include& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return found;
}

std::string FolderOf(const std::string& path, std::size_t depth) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < depth && at != std::string::npos; ++i) at = path.find('/', at + 1);
  return at == std::string::npos ? path : path.substr(0, at);
}

std::string Where(const Include& i) { return i.file + ":" + std::to_string(i.line) + " includes " + i.target; }

// Every include of `root`'s engine/, game/ and app/ that runs against the layers, one line each.
std::vector<std::string> WrongWayIncludes(const fs::path& root) {
  std::vector<std::string> wrong;
  const auto& layers = EngineLayers();
  auto layerOf = [&](const std::string& path) {  // "engine/ui/Text.h" -> ui's layer, -1 if none
    const std::string folder = FolderOf(path, 2).substr(std::string("engine/").size());
    const auto it = layers.find(folder);
    return it == layers.end() ? -1 : it->second;
  };
  for (const std::string top : {"engine", "game", "app"}) {
    for (const Include& i : IncludesUnder(root, top)) {
      if (!i.quoted) {
        for (const auto& [library, home] : LibraryHomes())
          if (i.target.rfind(library, 0) == 0 && FolderOf(i.file, 2) != home)
            wrong.push_back(Where(i) + ": only " + home + " speaks to " + library);
        continue;
      }
      const std::string targetTop = FolderOf(i.target, 1);
      if (top == "engine") {
        const std::string from = FolderOf(i.file, 2), to = FolderOf(i.target, 2);
        if (targetTop != "engine") {
          wrong.push_back(Where(i) + ": the engine knows nothing of " + targetTop + "/");
        } else if (layerOf(i.file) < 0) {
          wrong.push_back(Where(i) + ": " + from + " has no layer (add it to the table of this test and to docs/architecture.md)");
        } else if (from != to && !(layerOf(i.target) >= 0 && layerOf(i.target) < layerOf(i.file))) {
          wrong.push_back(Where(i) + ": " + from + " (layer " + std::to_string(layerOf(i.file)) + ") may include only layers below it, not " +
                          to + " (layer " + std::to_string(layerOf(i.target)) + ")");
        }
      } else if (top == "game") {
        if (targetTop == "app" || (targetTop == "engine" && !GameMayInclude(FolderOf(i.target, 2).substr(7))))
          wrong.push_back(Where(i) + ": the game is built on the engine's components and services only");
      }
    }
  }
  return wrong;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(Layers, EveryIncludeOfTheTreeRunsDownward) {
  const std::vector<std::string> wrong = WrongWayIncludes(EK_SOURCE_DIR);
  EXPECT_TRUE(wrong.empty()) << Lines(wrong);
}

TEST(Layers, EveryEngineFolderHasALayer) {
  for (const auto& entry : fs::directory_iterator(fs::path(EK_SOURCE_DIR) / "engine")) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    EXPECT_TRUE(EngineLayers().count(folder)) << "engine/" << folder << " has no layer in this test's table";
  }
}

// A small tree with one include of each wrong kind, and the right ones beside them.
TEST(Layers, EachWrongWayIncludeIsNamedWithItsFileAndLine) {
  test::TempData tree;
  tree.Write("engine/base/Math.h", "#pragma once\n");
  tree.Write("engine/scene/Scene.h", "#include \"engine/base/Math.h\"\n");
  tree.Write("engine/ui/Text.cpp", "#include \"engine/scene/Scene.h\"\n\n#include \"engine/runtime/Engine.h\"\n");
  tree.Write("engine/data/Level.cpp", "#include \"engine/physics/Body.h\"\n");
  tree.Write("engine/render/Draw.cpp", "#include <box2d/box2d.h>\n#include \"game/player/Player.h\"\n");
  tree.Write("engine/tools/Tool.cpp", "#include \"engine/base/Math.h\"\n");
  tree.Write("game/player/Player.cpp", "#include \"engine/ui/Text.h\"\n#include \"engine/sdl/SdlApp.h\"\n");
  tree.Write("app/Main.cpp", "#include \"engine/sdl/SdlApp.h\"\n#include \"game/player/Player.h\"\n");

  const std::vector<std::string> wrong = WrongWayIncludes(tree.dir);
  const std::vector<std::string> expected = {
      "engine/data/Level.cpp:1 includes engine/physics/Body.h: engine/data (layer 4) may include only layers below it, not engine/physics (layer 4)",
      "engine/render/Draw.cpp:1 includes box2d/box2d.h: only engine/physics speaks to box2d/",
      "engine/render/Draw.cpp:2 includes game/player/Player.h: the engine knows nothing of game/",
      "engine/tools/Tool.cpp:1 includes engine/base/Math.h: engine/tools has no layer (add it to the table of this test and to docs/architecture.md)",
      "engine/ui/Text.cpp:3 includes engine/runtime/Engine.h: engine/ui (layer 5) may include only layers below it, not engine/runtime (layer 8)",
      "game/player/Player.cpp:2 includes engine/sdl/SdlApp.h: the game is built on the engine's components and services only",
  };
  EXPECT_EQ(wrong, expected) << Lines(wrong);
}

}  // namespace
}  // namespace ek
