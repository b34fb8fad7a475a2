// Scenes played by the real binary. Each script in tests/scenarios/sandbox walks the knight to
// one of the sandbox level's things and checks that the level data wires it as intended; the
// village scripts play the first level through, in each language, and come back to it; the
// forest scripts play that level from start to end and take its secrets; the menu scripts start
// the game as a new player does; the dungeon script walks that level from its entrance to its
// finish and loads it again to see what it remembers; the tower script climbs the last level from
// the menu to the boss and the story's end.
// The scripts carry their own expectations; a run that passes exits 0, a failed expectation
// exits 1 naming the script line.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/Localization.h"
#include "engine/services/PreferenceStore.h"
#include "game/quests/ChangeDialog.h"
#include "tests/engine/data/TempData.h"

namespace ek {
void PrintTo(const LanguageInfo& language, std::ostream* out) { *out << language.name; }
}  // namespace ek

namespace {

// A test case named by its script: "elevator_walk_off.txt" is "elevatorwalkoff".
std::string ScriptCaseName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  name = name.substr(0, name.find('.'));
  std::erase(name, '_');
  return name;
}

using ek::test::TempData;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kSandboxBuildIndex = 5;
constexpr int kVillageBuildIndex = 1;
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

// Runs a scene with a script (a path) on the preference store in `scratch`, fresh unless the test
// prepared it there as "prefs.db".
RunResult RunScriptFile(int buildIndex, const std::string& scriptPath, const TempData& scratch) {
  const std::string out = scratch.Path("stdout.txt"), err = scratch.Path("stderr.txt");
  const std::string command = std::string("'") + EK_BINARY + "' run --scene " + std::to_string(buildIndex) +
                              " --script '" + scriptPath + "' --prefs '" + scratch.Path("prefs.db") +
                              "' --data '" + EK_SOURCE_DIR + "/data' >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  RunResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

// Runs a scene with a script (relative to tests/scenarios) on a fresh preference store of its own.
RunResult RunScript(int buildIndex, const std::string& script) {
  TempData scratch;
  return RunScriptFile(buildIndex, ScriptPath(script), scratch);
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
                         ScriptCaseName);

TEST(SandboxScenarioFailure, AFailedExpectationExitsOneAndNamesItsLine) {
  const RunResult r = RunSandboxScript("failing_expectation.txt");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr("script line 6: \"expect active @Coin1 true\": found inactive"));
  // The run stops at the first failure: the wrong line 7 is never reached.
  EXPECT_THAT(r.err, Not(HasSubstr("line 7")));
}

// The village, the first level, played from its first step to the forest road, and what it
// remembers when the squire comes back.
class VillageScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(VillageScenario, PassesEveryExpectation) {
  const RunResult r = RunScript(kVillageBuildIndex, std::string("village/") + GetParam());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Village, VillageScenario, ::testing::Values("village.txt", "gift_waits.txt", "home.txt"),
                         ScriptCaseName);

class ForestScenario : public ::testing::TestWithParam<const char*> {};

// The walkthrough fights from the first step to the flag; the others take the level's secrets
// and come back to what it remembers.
TEST_P(ForestScenario, PassesEveryExpectation) {
  const RunResult r = RunScript(kForestBuildIndex, std::string("forest/") + GetParam());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Forest, ForestScenario, ::testing::Values("walkthrough.txt", "ravine_secret.txt", "remembered.txt"),
                         ScriptCaseName);

// What the village shows, in the language the player chose: each widget with the text identifier
// it shows. Every line is filled in as the village loads; a name or a button label when its panel
// first shows for a frame, which the walk through the village gives the panels listed here.
struct VillageText {
  const char* widget;
  const char* identifier;
};

constexpr VillageText kVillageTexts[] = {
    {"@Dialogs/StartDialog/Panel1/Name", "PlayerID"},
    {"@Dialogs/StartDialog/Panel1/ContinueButton/Label", "ContinueID"},
    {"@Dialogs/StartDialog/Panel1/Line", "StartDialog1ID"},
    {"@Dialogs/StartDialog/Panel2/Line", "StartDialog2ID"},
    {"@Dialogs/StartDialog/Panel3/Line", "StartDialog3ID"},
    {"@Dialogs/StartDialog/Panel4/Line", "StartDialog4ID"},
    {"@Dialogs/StartDialog/Panel4/Name", "PlayerID"},
    {"@Dialogs/KnightDialog/Panel1/Name", "KnightID"},
    {"@Dialogs/KnightDialog/Panel1/Line", "KnightDialog1_1ID"},
    {"@Dialogs/KnightDialog/Panel2/Line", "KnightDialog1_2ID"},
    {"@Dialogs/KnightDialog/Panel3/Line", "KnightDialog1_3ID"},
    {"@Dialogs/KnightDialog/Panel4/Line", "KnightDialog1_4ID"},
    {"@Dialogs/KnightDialog/Panel5/Line", "KnightDialog1_5ID"},
    {"@Dialogs/KnightDialog/Panel1/ContinueButton/Label", "ContinueID"},
    {"@Dialogs/SwordThought/Panel1/Name", "PlayerID"},
    {"@Dialogs/SwordThought/Panel1/Line", "PlayerDialog1ID"},
    {"@Dialogs/ForgeDialog/Panel1/Name", "ForgeID"},
    {"@Dialogs/ForgeDialog/Panel1/Line", "Forge1_1ID"},
    {"@Dialogs/ForgeDialog/Panel2/Line", "Forge1_2ID"},
    {"@Dialogs/ForgeScreen/Screen/Title", "WeaponID"},
    {"@Dialogs/ForgeScreen/Screen/Row1/UpgradeButton/Label", "UpgradeID"},
    {"@Dialogs/ForgeScreen/Screen/Row3/UpgradeButton/Label", "UpgradeID"},
    {"@Dialogs/ForgeScreen/Screen/Row1/Maximum/Label", "MaxsimumID"},
    {"@Dialogs/ForgeScreen/Screen/Row3/Maximum/Label", "MaxsimumID"},
    {"@Dialogs/ForgeScreen/Screen/Row1/Label", "SwordID"},
    {"@Dialogs/ForgeScreen/Screen/Row2/Label", "SpearID"},
    {"@Dialogs/ForgeScreen/Screen/Row3/Label", "BowID"},
    {"@Dialogs/ForgeScreen/Screen/CloseButton/Label", "CloseID"},
    {"@Dialogs/ForgeScreen/Screen/CoinsNote", "PaidWithSavedCoinsID"},
    {"@Dialogs/GreenDialog/Panel1/Name", "HerbalistID"},
    {"@Dialogs/GreenDialog/Panel5/Name", "HerbalistID"},
    {"@Dialogs/GreenDialog/Panel1/Line", "GreenNpc1_1ID"},
    {"@Dialogs/GreenDialog/Panel2/Line", "GreenNpc1_2ID"},
    {"@Dialogs/GreenDialog/Panel3/Line", "GreenNpc1_3ID"},
    {"@Dialogs/GreenDialog/Panel4/Line", "GreenNpc1_4ID"},
    {"@Dialogs/GreenDialog/Panel5/Line", "GreenNpc1_5ID"},
    {"@Dialogs/GreenDialog/Panel1/ContinueButton/Label", "ContinueID"},
    {"@TaskBoard/Title", "TaskID"},
    {"@TaskBoard/Line1/Label", "TaskCampFireID"},
    {"@TaskBoard/Line2/Label", "TaskFindSheetID"},
    {"@TaskBoard/Line3/Label", "TaskOpenChestID"},
    {"@TaskBoard/Line4/Label", "TaskToolsID"},
    {"@Dialogs/SellerDialog/Panel1/Name", "SellerID"},
    {"@Dialogs/SellerDialog/Panel1/Line", "Seller1_1ID"},
    {"@Dialogs/SellerDialog/Panel2/Line", "Seller1_2ID"},
    {"@Dialogs/SellerDialog/Panel3/Line", "Seller1_3ID"},
    {"@Dialogs/SellerDialog/Panel4/Line", "Seller1_4ID"},
    {"@Dialogs/SellerDialog/Panel5/Line", "Seller1_5ID"},
    {"@Dialogs/ShopScreen/Screen/Title", "SellerID"},
    {"@Dialogs/ShopScreen/Screen/Row2/Label", "RedElexirID"},
    {"@Dialogs/ShopScreen/Screen/Row3/Label", "GreenElexirID"},
    {"@Dialogs/ShopScreen/Screen/Row1/BuyButton/Label", "BuyID"},
    {"@Dialogs/ShopScreen/Screen/Row3/BuyButton/Label", "BuyID"},
    {"@Dialogs/ShopScreen/Screen/Row1/Label", "ArrowsID"},
    {"@Dialogs/ShopScreen/Screen/CloseButton/Label", "CloseID"},
    {"@Dialogs/ShopScreen/Screen/CoinsNote", "PaidWithSavedCoinsID"},
    {"@Dialogs/SellerFarewell/Panel1/Name", "SellerID"},
    {"@Dialogs/SellerFarewell/Panel1/Line", "Seller2_1ID"},
    {"@Dialogs/SellerFarewell/Panel2/Line", "Seller2_2ID"},
    {"@Dialogs/SellerFarewell/Panel3/Line", "Seller2_3ID"},
    {"@Dialogs/PeasantDialog/Panel1/Name", "PeasantID"},
    {"@Dialogs/PeasantDialog/Panel1/Line", "GreenNpc2_1ID"},
    {"@Dialogs/PeasantDialog/Panel2/Line", "GreenNpc2_2ID"},
    {"@Dialogs/RoadThought/Panel1/Name", "PlayerID"},
    {"@Dialogs/RoadThought/Panel1/Line", "PlayerDialog3ID"},
    {"@Dialogs/RoadThought/Panel1/ContinueButton/Label", "ContinueID"},
};

// The village walk up to the forest road, before it loads the village again.
std::string VillageWalk() {
  std::istringstream walk(ReadAll(ScriptPath("village/village.txt")));
  std::string script, line;
  while (std::getline(walk, line) && line.rfind("load ", 0) != 0) script += line + "\n";
  return script;
}

class VillageInLanguage : public ::testing::TestWithParam<ek::LanguageInfo> {};

TEST_P(VillageInLanguage, EveryTextShowsInTheChosenLanguage) {
  const ek::LanguageInfo& language = GetParam();
  ek::TextTable table;
  std::string error;
  ASSERT_TRUE(ek::Localization::ReadTable(std::string(EK_SOURCE_DIR) + "/data", language.language, table, error))
      << error;
  TempData scratch;
  ek::PreferenceStore::Open(scratch.Path("prefs.db"))->SetSetting(ek::Localization::kLanguageSetting, language.code);
  std::string script = VillageWalk();
  for (const VillageText& shown : kVillageTexts)
    script += std::string("expect text ") + shown.widget + " \"" + table.at(shown.identifier) + "\"\n";
  scratch.Write("village.txt", script);

  const RunResult r = RunScriptFile(kVillageBuildIndex, scratch.Path("village.txt"), scratch);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Village, VillageInLanguage, ::testing::ValuesIn(ek::Localization::Languages()),
                         [](const ::testing::TestParamInfo<ek::LanguageInfo>& info) {
                           return std::string(info.param.name);
                         });

TEST(MenuScenario, PlayOpensTheSandboxAndItsMenuButtonLeadsBack) {
  const RunResult r = RunScript(0, "menu/play.txt");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Menu, a level played to its finish, the next level, the menu again: progress and stars kept.
TEST(MenuScenario, AJourneyFromTheMenuThroughALevelWinKeepsTheProgress) {
  const RunResult r = RunScript(0, "menu/journey.txt");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// A new game from the settings asks before it wipes the saved game; No keeps it.
TEST(MenuScenario, ANewGameAsksFirstThenWipesTheSavedGame) {
  const RunResult r = RunScript(0, "menu/new_game.txt");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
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

// The last level, chosen on the menu once the dungeon is done, climbed to the boss on its roof:
// his talk ends once (its one log line), and the story's end and the stars are kept.
TEST(TowerScenario, TheKnightClimbsTheTowerFromTheMenuToTheEndOfTheStory) {
  const RunResult r = RunScript(0, "tower/walkthrough.txt");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, std::string(ek::ChangeDialog::FinishLogLine) + "\n");
}

// Found by playing the tower: an elevator sent up empty is caught again with a hop, and its
// shaft has no recess to fall into.
class TowerFault : public ::testing::TestWithParam<const char*> {};

TEST_P(TowerFault, IsMended) {
  constexpr int kTowerBuildIndex = 4;
  const RunResult r = RunScript(kTowerBuildIndex, std::string("tower/") + GetParam());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Tower, TowerFault, ::testing::Values("elevator_boarding.txt"),
                         ScriptCaseName);

// Faults found by playing the dungeon, each played where it was: walking off the elevator at
// the top of the shaft, the pit's spikes and its ladder, the elevator coming down onto a knight
// in its recess.
class DungeonFault : public ::testing::TestWithParam<const char*> {};

TEST_P(DungeonFault, IsMended) {
  constexpr int kDungeonBuildIndex = 3;
  const RunResult r = RunScript(kDungeonBuildIndex, std::string("dungeon/") + GetParam());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Dungeon, DungeonFault,
                         ::testing::Values("elevator_walk_off.txt", "pit.txt", "elevator_recess.txt"),
                         ScriptCaseName);

// A bot per level: from the menu's level selection (with the levels before it finished) it
// plays the level's walkthrough to the win panel with three stars and what the level asks of
// the knight done. The level starts on the frame the walkthrough would start it on by itself.
struct Bot {
  int level;
  const char* walkthrough;
};

class LevelBot : public ::testing::TestWithParam<Bot> {};

TEST_P(LevelBot, PlaysItsLevelFromTheMenusLevelSelection) {
  const Bot& bot = GetParam();
  const std::string level = std::to_string(bot.level);
  const std::string fromTheMenu = "frames 2\nset pref Level " + level +
                                  "\nload 0\nframes 2\npress @Canvas/StartButton\nwait 0.6\n"
                                  "press @Canvas/LevelsPanel/Level" + level + "\nframes 86\nexpect scene " + level + "\n";
  TempData scratch;
  scratch.Write("bot.txt", fromTheMenu + ReadAll(ScriptPath(bot.walkthrough)));
  const RunResult r = RunScriptFile(0, scratch.Path("bot.txt"), scratch);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelBot,
                         ::testing::Values(Bot{1, "village/village.txt"}, Bot{2, "forest/walkthrough.txt"},
                                           Bot{3, "dungeon/walkthrough.txt"}),
                         [](const ::testing::TestParamInfo<Bot>& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
