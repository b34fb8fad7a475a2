// The designer's guide (docs/levels.md) builds an example level from its own pages: its files,
// put into a copy of the game's data folder and added to the build order, pass `check`, and
// the guide's script plays the level to its finish.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/data/TempData.h"

namespace ek::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every fenced block under a "<!-- file: PATH -->" line, by its path.
std::map<std::string, std::string> GuideFiles(const std::string& guide) {
  std::map<std::string, std::string> files;
  const std::string marker = "<!-- file: ";
  for (auto at = guide.find(marker); at != std::string::npos; at = guide.find(marker, at + 1)) {
    const auto nameEnd = guide.find(" -->", at);
    const auto open = guide.find("```", nameEnd);
    const auto bodyStart = guide.find('\n', open) + 1;
    const auto close = guide.find("\n```", bodyStart);
    if (nameEnd == std::string::npos || open == std::string::npos || close == std::string::npos) break;
    files[guide.substr(at + marker.size(), nameEnd - at - marker.size())] = guide.substr(bodyStart, close - bodyStart + 1);
  }
  return files;
}

int RunGame(const std::string& args, const TempData& folder, std::string& err) {
  const std::string errPath = folder.Path("stderr.txt");
  const int status = std::system(("'" + std::string(EK_BINARY) + "' " + args + " > /dev/null 2> '" + errPath + "'").c_str());
  err = ReadAll(errPath);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesignersGuide, ItsExampleLevelPassesCheckAndPlaysToItsFinish) {
  const auto files = GuideFiles(ReadAll(fs::path(EK_SOURCE_DIR) / "docs/levels.md"));
  ASSERT_EQ(files.size(), 3u) << "the scene, the map and the script";
  TempData folder;
  const fs::path data = folder.dir / "data";
  fs::copy(fs::path(EK_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
  for (const auto& [path, text] : files) folder.Write((path.find('/') == std::string::npos ? "" : "data/") + path, text);

  nlohmann::json build = nlohmann::json::parse(ReadAll(data / "build.json"));
  build["scenes"].push_back("scenes/meadow.json");
  folder.Write("data/build.json", build.dump());
  const int index = static_cast<int>(build["scenes"].size()) - 1;

  std::string err;
  EXPECT_EQ(RunGame("check --data '" + data.string() + "'", folder, err), 0) << err;
  EXPECT_EQ(RunGame("run --scene " + std::to_string(index) + " --data '" + data.string() + "' --script '" +
                    folder.Path("meadow.txt") + "'",
                folder, err),
            0)
      << err;
}

}  // namespace
}  // namespace ek::test
