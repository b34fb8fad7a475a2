// Scenes played by the real binary. Each script in tests/scenarios/sandbox walks the knight to
// one of the sandbox level's things and checks that the level data wires it as intended; the
// village script plays the first level through; the forest script plays that level from start
// to end; the menu script starts the game as a new player does; the dungeon script walks that
// level from its entrance to its finish and loads it again to see what it remembers.
// The scripts carry their own expectations; a run that passes exits 0, a failed expectation
// exits 1 naming the script line.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/data/TempData.h"

namespace {

using ek::test::TempData;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kSandboxBuildIndex = 4;
constexpr int kForestBuildIndex = 2;

struct RunResult {
  int code = -1;
  std::string out, err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ScriptPath(const std::string& name) {
  return std::string(EK_SOURCE_DIR) + "/tests/scenarios/" + name;
}

// Runs a scene with a script (relative to tests/scenarios) on a fresh preference store of its own.
RunResult RunScript(int buildIndex, const std::string& script) {
  TempData scratch;
  const std::string out = scratch.Path("stdout.txt"), err = scratch.Path("stderr.txt");
  const std::string command = std::string("'") + EK_BINARY + "' run --scene " + std::to_string(buildIndex) +
                              " --script '" + ScriptPath(script) + "' --prefs '" + scratch.Path("prefs.db") +
                              "' --data '" + EK_SOURCE_DIR + "/data' >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  RunResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

RunResult RunSandboxScript(const std::string& script) { return RunScript(kSandboxBuildIndex, "sandbox/" + script); }

class SandboxScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(SandboxScenario, PassesEveryExpectation) {
  const RunResult r = RunSandboxScript(GetParam());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxScenario,
                         ::testing::Values("walk_right.txt", "pickups.txt", "jump.txt", "ladder.txt", "box.txt",
                                           "training_target.txt", "lever_door_gate.txt", "bow.txt", "campfire.txt",
                                           "enemy.txt", "defeat.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '_');
                           return name;
                         });

TEST(SandboxScenarioFailure, AFailedExpectationExitsOneAndNamesItsLine) {
  const RunResult r = RunSandboxScript("failing_expectation.txt");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr("script line 6: \"expect active @Coin1 true\": found inactive"));
  // The run stops at the first failure: the wrong line 7 is never reached.
  EXPECT_THAT(r.err, Not(HasSubstr("line 7")));
}

}  // namespace

// The village, the first level, played from its first step to the forest road.
TEST(VillageScenario, PlaysFromTheFirstStepToTheForestRoad) {
  constexpr int kVillageBuildIndex = 1;
  const RunResult r = RunScript(kVillageBuildIndex, "village/village.txt");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

class ForestScenario : public ::testing::TestWithParam<const char*> {};

// The walkthrough fights from the first step to the flag; the others take the level's secrets.
TEST_P(ForestScenario, PassesEveryExpectation) {
  const RunResult r = RunScript(kForestBuildIndex, std::string("forest/") + GetParam());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Forest, ForestScenario, ::testing::Values("walkthrough.txt", "ravine_secret.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '_');
                           return name;
                         });

TEST(MenuScenario, PlayOpensTheSandboxAndItsMenuButtonLeadsBack) {
  const RunResult r = RunScript(0, "menu/play.txt");
  EXPECT_EQ(r.code, 0) << r.err;
}

// The settings screen's language control: the menu's labels follow it, and so do a level's panels.
TEST(MenuScenario, TheChosenLanguageShowsOnTheMenuAndOnALevelsPanels) {
  const RunResult r = RunScript(0, "menu/language.txt");
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(DungeonScenario, TheKnightWalksTheDungeonFromTheEntranceToTheFinishAndItRemembersHim) {
  constexpr int kDungeonBuildIndex = 3;
  const RunResult r = RunScript(kDungeonBuildIndex, "dungeon/walkthrough.txt");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// Menu, a level played to its finish, the next level, the menu again: progress and stars kept.
TEST(MenuScenario, AJourneyFromTheMenuThroughALevelWinKeepsTheProgress) {
  const RunResult r = RunScript(0, "menu/journey.txt");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}
