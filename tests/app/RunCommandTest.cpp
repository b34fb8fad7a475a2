// The real `emberknight` binary, as a player or a test script runs it.
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/PreferenceStore.h"
#include "tests/engine/data/TempData.h"

using namespace ek;
using ek::test::TempData;
using ::testing::HasSubstr;

namespace {

struct Result {
  int code = -1;
  std::string out, err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RunCommand : public ::testing::Test {
 protected:
  RunCommand() {
    data.Write("build.json", R"({"scenes": ["scenes/menu.json", "scenes/level.json", "scenes/broken.json"]})");
    data.Write("scenes/menu.json", R"({"name": "Menu", "objects": [
        {"name": "StartParamets", "components": [{"type": "StartParamets"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Title", "components": [{"type": "Text", "text": "Emberknight"}]},
          {"name": "Play", "components": [{"type": "Button"}]}]}]})");
    data.Write("scenes/level.json", R"({"name": "Level", "objects": [{"name": "Ground", "position": [0, -1, 0]}]})");
    data.Write("scenes/broken.json", R"({"name": "Broken", "objects": [
        {"name": "Player", "children": [{"name": "Feet", "components": [{"type": "Text", "fontSize": "big"}]}]}]})");
  }

  Result Run(const std::string& args) {
    const std::string out = data.Path("stdout.txt"), err = data.Path("stderr.txt");
    const std::string command = std::string("'") + EK_BINARY + "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }
  std::string Script(const std::string& text) {
    data.Write("script.txt", text);
    return "--script '" + data.Path("script.txt") + "'";
  }
  std::string Data() const { return "--data '" + data.Path() + "' --prefs '" + prefs.Path("prefs.db") + "'"; }

  TempData data;
  TempData prefs;
};

TEST_F(RunCommand, TheMenuOfTheGameSeedsAFreshStore) {
  const Result r = Run("run --scene 0 --seconds 1 --prefs '" + prefs.Path("prefs.db") + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  auto store = PreferenceStore::Open(prefs.Path("prefs.db"));
  ASSERT_NE(store, nullptr);
  // The 24 defaults and "NewGame", and the settings screen's two volume controls at step 5.
  EXPECT_EQ(store->All().size(), 27u);
  EXPECT_EQ(store->GetInt("NewGame"), 1);
  EXPECT_EQ(store->GetInt("MusicVolum"), 5);
  EXPECT_EQ(store->GetInt("EffectsVolume"), 5);
  EXPECT_EQ(store->GetInt("PriceGreenElixir"), 50);
}

TEST_F(RunCommand, APassingScriptExitsZeroAndTheStoreKeepsItsWrites) {
  const Result r = Run("run --scene 0 " + Data() + " --seconds 0.5 " + Script(R"(
      frames 1
      expect pref NewGame == 1
      expect text @Canvas/Title "Emberknight"
      set pref Coins 40
      load 1
      frames 3
      expect scene 1
      expect pos @Ground 0 -1 0.001
  )"));
  ASSERT_EQ(r.code, 0) << r.err;
  auto store = PreferenceStore::Open(prefs.Path("prefs.db"));
  EXPECT_EQ(store->GetInt("Coins"), 40);
}

TEST_F(RunCommand, ADamagedStoreIsSetAsideWithANoticeAndTheRunGoesOn) {
  prefs.Write("prefs.db", std::string(4096, 'x'));
  const Result r = Run("run --scene 0 " + Data() + " --seconds 0.1");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("not a valid database"));
  auto store = PreferenceStore::Open(prefs.Path("prefs.db"));
  EXPECT_EQ(store->GetInt("NewGame"), 1);  // the fresh store was seeded
}

TEST_F(RunCommand, TheLastFrameIsSavedAsAPicture) {
  const Result r = Run("run --scene 0 " + Data() + " --seconds 0.1 --screenshot '" + prefs.Path("shot.png") + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Slurp(prefs.Path("shot.png")).substr(0, 4), "\x89PNG");
}

TEST_F(RunCommand, AFailedExpectationExitsOneNamingTheLine) {
  const Result r = Run("run --scene 0 " + Data() + " " + Script("frames 1\nexpect pref Coins == 5\n"));
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr(R"(script line 2: "expect pref Coins == 5": found 0)"));
}

TEST_F(RunCommand, ARefusedSceneExitsOneWithItsProblems) {
  const Result direct = Run("run --scene 2 " + Data());
  EXPECT_EQ(direct.code, 1);
  EXPECT_THAT(direct.err, HasSubstr(R"(scenes/broken.json: object "Player/Feet", component Text, field "fontSize": expected int, got "big")"));

  const Result loaded = Run("run --scene 0 " + Data() + " " + Script("load 2\nframes 5\n"));
  EXPECT_EQ(loaded.code, 1);
  EXPECT_THAT(loaded.err, HasSubstr(R"(field "fontSize")"));
}

TEST_F(RunCommand, WrongCommandLinesExitTwoWithAMessage) {
  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"run --scene 0 " + Data() + " --seconds -1", "--seconds"},
      {"run --scene 9 " + Data(), "no scene with build index 9"},
      {"run --scene -1 " + Data(), "--scene"},
      {"run --scene 0 " + Data() + " --script /nonexistent/script.txt", "--script"},
      {"run --scene 0 --data /nonexistent/folder", "--data"},
      {"run " + Data(), "--scene"},
      {"run --scene 0 " + Data() + " --screenshot /nonexistent/folder/shot.png", "--screenshot: no folder"},
      {"run --scene 0 --data '" + prefs.Path() + "'", "has no usable build order"},
      {"run --scene 0 " + Data() + " --seconds soon", "expected seconds of game time (0 or more), got \"soon\""},
      {"fly", "fly"},
      {"run --scene 0 " + Data() + " " + Script("wait 1\nexpect pref Coins = 1\n"),
       R"(script line 2: "expect pref Coins = 1")"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.args;
  }
}

TEST_F(RunCommand, CheckPrintsOneLinePerProblemOfTheDataFolder) {
  data.Write("prefabs/coin.json", R"({"name": "Coin", "components": [{"type": "Nope"}]})");
  data.Write("animations/broken.json", "{ not json");
  const Result r = Run("check --data '" + data.Path() + "'");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.out, HasSubstr(R"(scenes/broken.json: object "Player/Feet", component Text, field "fontSize")"));
  EXPECT_THAT(r.out, HasSubstr(R"(prefabs/coin.json: object "Coin", component Nope: unknown component type "Nope")"));
  EXPECT_THAT(r.out, HasSubstr("animations/broken.json"));
}

TEST_F(RunCommand, TheGamesOwnDataPassesCheck) {
  const Result r = Run("check");
  EXPECT_EQ(r.code, 0) << r.out << r.err;
}

}  // namespace
