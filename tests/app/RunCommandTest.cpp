// The real `emberknight` binary, as a player or a test script runs it.
#include <sys/wait.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/PreferenceStore.h"
#include "tests/engine/data/TempData.h"
#include "tests/support/CommandResult.h"

using namespace ek;
using ek::test::TempData;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Goes on after the end of each match, so matches do not overlap: "aa" is found once in "aaa". The
// part must not be empty, or the search would stay in place for ever.
int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

using Result = ek::test::CommandResult;
using ek::test::Slurp;

// Runs the binary through the shell on a folder of three scenes: 0 is a menu, 1 a small level, and
// 2 has a word where a number belongs. The tests judge a run by its exit code, its two output
// streams and the files it leaves behind.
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
    // Well-formed JSON with one wrong field, two objects deep, so a message has to give the path
    // "Player/Feet". Runs that stay in the other scenes still exit 0 with it in the build order.
    data.Write("scenes/broken.json", R"({"name": "Broken", "objects": [
        {"name": "Player", "children": [{"name": "Feet", "components": [{"type": "Text", "fontSize": "big"}]}]}]})");
  }

  // `environment` is put right in front of the command, so it must end with a space. `args` goes
  // to the shell as it is: callers put their paths in single quotes. The output files are
  // overwritten by the next run, which is why their text is copied into the Result.
  Result Run(const std::string& args, const std::string& environment = "") {
    const std::string out = data.Path("stdout.txt"), err = data.Path("stderr.txt");
    const std::string command = environment + "'" + EK_BINARY + "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    Result r;
    // std::system gives a wait status and not an exit code; -1 stands for a shell that did not
    // exit normally.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }
  // Each call writes the same script.txt, so a test that needs two scripts must run the first
  // before it makes the second.
  std::string Script(const std::string& text) {
    data.Write("script.txt", text);
    return "--script '" + data.Path("script.txt") + "'";
  }
  // The store lies outside the data folder and stays for the whole test, so a later run, or the
  // test itself, finds what an earlier run wrote.
  std::string Data() const { return "--data '" + data.Path() + "' --prefs '" + prefs.Path("prefs.db") + "'"; }

  TempData data;
  TempData prefs;
};

TEST_F(RunCommand, TheMenuOfTheGameSeedsAFreshStore) {
  // There is no --data here, so the run plays the game's own menu and not the small one of the
  // fixture.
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
  // Opened only after the process has ended, so the 40 can only have come from the store's file.
  auto store = PreferenceStore::Open(prefs.Path("prefs.db"));
  EXPECT_EQ(store->GetInt("Coins"), 40);
}

TEST_F(RunCommand, ADamagedStoreIsSetAsideWithANoticeAndTheRunGoesOn) {
  // A file of 4096 letters is no database. The run must say so and still exit 0, and the reopening
  // below shows that a working store now stands at the same path.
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
  // The PNG signature begins with the byte 0x89 and the letters PNG. The hex escape ends by itself
  // before the P, which is not a hex digit.
  EXPECT_EQ(Slurp(prefs.Path("shot.png")).substr(0, 4), "\x89PNG");
}

TEST_F(RunCommand, AFailedExpectationExitsOneNamingTheLine) {
  const Result r = Run("run --scene 0 " + Data() + " " + Script("frames 1\nexpect pref Coins == 5\n"));
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr(R"(script line 2: "expect pref Coins == 5": found 0)"));
}

TEST_F(RunCommand, ARefusedSceneExitsOneWithItsProblems) {
  // The same scene is refused on two ways in: named on the command line, and loaded by a script
  // while scene 0 is running.
  const Result direct = Run("run --scene 2 " + Data());
  EXPECT_EQ(direct.code, 1);
  EXPECT_THAT(direct.err, HasSubstr(R"(scenes/broken.json: object "Player/Feet", component Text, field "fontSize": expected int, got "big")"));

  const Result loaded = Run("run --scene 0 " + Data() + " " + Script("load 2\nframes 5\n"));
  EXPECT_EQ(loaded.code, 1);
  EXPECT_THAT(loaded.err, HasSubstr(R"(field "fontSize")"));
}

TEST_F(RunCommand, WrongCommandLinesExitTwoWithAMessage) {
  // `message` is only the part of the line that tells one mistake from another. Some cases lean on
  // the fixture: index 9 is past its three scenes, the prefs folder has no build.json and so no
  // build order, and as a screenshot path it is a folder, which cannot be written as a file.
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
      {"run --scene 0 " + Data() + " --screenshot '" + prefs.Path() + "'", "--screenshot: cannot write"},
      {"run --scene 0 --data '" + data.Path() + "' --prefs /nonexistent/folder/prefs.db", "--prefs: Could not open"},
      {"play --scene 9 --data '" + data.Path() + "'", "no scene with build index 9"},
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
    EXPECT_EQ(Occurrences(r.err, "emberknight: "), 1) << "said once: " << r.err;
    // rfind with position 0 looks only at the very start. With the counts around it, this makes
    // the error output exactly one line that carries the program's name once, at its head.
    EXPECT_EQ(r.err.rfind("emberknight: ", 0), 0u) << "begins with the program's name: " << r.err;
    EXPECT_EQ(Occurrences(r.err, "\n"), 1) << "one line: " << r.err;
  }
}

TEST_F(RunCommand, PlayAndRunWordTheSameMistakeTheSameWay) {
  // Apart from the command word the two lines are equal, so a difference in the messages can only
  // come from the command.
  const Result play = Run("play --scene 9 --data '" + data.Path() + "'");
  const Result run = Run("run --scene 9 --data '" + data.Path() + "'");
  EXPECT_EQ(play.code, 2);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(play.err, "emberknight: no scene with build index 9 (the build order has 3 scenes: 0 to 2)\n");
  EXPECT_EQ(run.err, play.err);
}

// Without --prefs a run has a store of its own: a scenario passes every time, and the
// player's saved game (in the user's data folder) is never touched.
TEST_F(RunCommand, ARunWithoutPrefsStartsFreshEveryTimeAndLeavesThePlayersSaveAlone) {
  TempData home;
  // The first line is the real test: had run 0 left its Marker behind, run 1 would fail there. The
  // last line shows that the store does hold values within a run.
  const std::string script = Script("expect pref Marker absent\nset pref Marker 1\nframes 2\nexpect pref Marker == 1\n");
  for (int i = 0; i < 2; ++i) {
    const Result r = Run("run --scene 0 --data '" + data.Path() + "' " + script, "XDG_DATA_HOME='" + home.Path() + "' ");
    EXPECT_EQ(r.code, 0) << "run " << i << ": " << r.err;
  }
  // Empty means that not even a folder for the save was made under the user's data folder.
  EXPECT_TRUE(std::filesystem::is_empty(home.dir));
}

TEST_F(RunCommand, CheckPrintsOneLinePerProblemOfTheDataFolder) {
  // Adds two problems to the wrong field the fixture already has. No scene places this prefab and
  // nothing names the animation file, yet both must be reported.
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

// A component counts as used when a scene of the build order places it, in place, through a
// placed prefab, a template a component spawns from, or a prefab its map places; nothing else
// makes it used, and abstract bases are never named.
TEST_F(RunCommand, CheckNamesEachComponentNoSceneOfTheBuildOrderPlaces) {
  // Leaves broken.json out of the build order, so that only the menu and the level can make a
  // component count as used.
  data.Write("build.json", R"({"scenes": ["scenes/menu.json", "scenes/level.json"]})");
  data.Write("scenes/level.json", R"({"name": "Level", "objects": [
      {"prefab": "prefabs/hero.json", "name": "Hero"},
      {"name": "Terrain", "components": [{"type": "TileMap", "map": "maps/level.tmj"}]}]})");
  // A chain of three files: the level places the hero, the hero's PlayerAttack names the arrow as
  // its template, and so PlayerArrow counts as used.
  data.Write("prefabs/hero.json", R"({"name": "Hero", "components": [
      {"type": "PlayerAttack", "_arrowTemplate": "prefabs/arrow.json"}]})");
  data.Write("prefabs/arrow.json", R"({"name": "Arrow", "components": [{"type": "PlayerArrow"}]})");
  data.Write("prefabs/coin.json", R"({"name": "Coin", "components": [{"type": "CoinsShop"}]})");
  data.Write("prefabs/unplaced.json", R"({"name": "Unplaced", "components": [{"type": "Lever"}]})");
  // The scene places Animals, but it is not in the build order, so Animals must still be named as
  // unused. Lever, above, is in a prefab that nothing places.
  data.Write("scenes/elsewhere.json", R"({"name": "Elsewhere", "objects": [{"name": "A", "components": [{"type": "Animals"}]}]})");
  data.Write("maps/level.tmj", R"({"type": "map", "orientation": "orthogonal", "width": 1, "height": 1,
      "tilewidth": 16, "tileheight": 16, "tilesets": [], "layers": [
      {"type": "objectgroup", "name": "Objects", "objects": [
        {"id": 1, "name": "Coin", "x": 8, "y": 8, "point": true,
         "properties": [{"name": "prefab", "type": "string", "value": "prefabs/coin.json"}]}]}]})");
  const Result r = Run("check --data '" + data.Path() + "'");
  // Matches the words after the name as well, so asking for "Player" cannot be answered by a line
  // about PlayerAttack.
  auto named = [&r](const std::string& component) {
    return r.out.find("unused: component " + component + " is placed by no scene of the build order\n") !=
           std::string::npos;
  };
  for (const char* used : {"StartParamets", "Canvas", "Text", "Button", "PlayerAttack", "PlayerArrow", "TileMap",
                           "CoinsShop"})
    EXPECT_FALSE(named(used)) << used;
  // Player and Enemy stand in none of the files written here. The abstract bases below are not
  // placed either, and must still go unnamed.
  for (const char* unused : {"Lever", "Animals", "Player", "Enemy"}) EXPECT_TRUE(named(unused)) << unused;
  for (const char* base : {"Bar", "SaveKey", "BlinkEffect", "Task"}) EXPECT_FALSE(named(base)) << base;
}

// A soak run: random input plays the seconds, telling the memory held each game minute; the
// same seed plays the same run.
TEST_F(RunCommand, RandomInputPlaysTheSecondsAndTellsTheMemoryEachMinute) {
  // The game's own levels, and no --prefs, so that both runs of the seed start from a fresh store
  // and can be compared.
  const std::string game = "--data '" + std::string(EK_SOURCE_DIR) + "/data'";
  const Result first = Run("run --scene 1 --random-input 5 --seconds 120 " + game);
  EXPECT_EQ(first.code, 0) << first.err;
  EXPECT_THAT(first.out, HasSubstr("random input: minute 1, scene "));
  EXPECT_THAT(first.out, HasSubstr("random input: minute 2, scene "));
  // Keeps only the ", scene N" pieces, in order, because the memory figures may differ between two
  // equal runs. The search for the closing comma starts at `at + 2` to get past the comma that
  // opens the piece.
  auto scenes = [](const std::string& out) {
    std::string seen;
    for (auto at = out.find(", scene "); at != std::string::npos; at = out.find(", scene ", at + 1))
      seen += out.substr(at, out.find(',', at + 2) - at);
    return seen;
  };
  EXPECT_EQ(scenes(Run("run --scene 1 --random-input 5 --seconds 120 " + game).out), scenes(first.out));
  const Result wrong = Run("run --scene 1 --random-input abc " + game);
  EXPECT_EQ(wrong.code, 2);
  EXPECT_THAT(wrong.err, HasSubstr("--random-input"));
}

// Every component the game has is met by a player somewhere in the game's own levels. Until the
// tower stands in the build order, its own three classes are the only ones waiting for a level.
TEST_F(RunCommand, TheGamesOwnDataPlacesEveryComponent) {
  const Result r = Run("check");
  std::set<std::string> unused;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("unused: component ", 0) == 0) unused.insert(line.substr(18, line.find(' ', 18) - 18));
  // The expectation turns over by itself: once build.json names the tower scene, no component may
  // be left unused.
  const bool towerBuilt = Slurp(std::string(EK_SOURCE_DIR) + "/data/build.json").find("scenes/tower.json") !=
                          std::string::npos;
  // Compared as a whole set, so a fourth unused component fails the test, and so does one of these
  // three being placed before the tower is.
  const std::set<std::string> awaitingTheTower = {"BossDialog", "BossEvent", "TowerZone"};
  EXPECT_EQ(unused, towerBuilt ? std::set<std::string>{} : awaitingTheTower) << r.out;
}

// The windowed game, on SDL's dummy video driver, for `seconds` after it first writes to
// stderr; then it is asked to quit as the system asks (SIGTERM). Its exit code, or -1 when it
// died or quit by itself early.
Result PlayFor(const std::string& args, double seconds, const TempData& folder) {
  // Also the sign that the game has started, so the file must be empty or absent at first: use a
  // folder only once.
  const std::string errPath = folder.Path("play-stderr.txt");
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!freopen(errPath.c_str(), "w", stderr)) _exit(120);
    // With exec the game takes the place of the shell and keeps its process id, so the SIGTERM
    // below reaches the game itself.
    const std::string command = std::string("exec '") + EK_BINARY + "' " + args;
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only when the shell could not be started. _exit ends the child without running the
    // exit handlers and buffers it copied from the test process.
    _exit(121);
  }
  // The seconds count from the game's first line on stderr, so a slow machine still gets there.
  int status = 0;
  // Once waitpid has returned the pid, the process is gone and its id may be given to another, so
  // it must be neither waited for nor signalled again.
  bool ended = false;
  // Up to 400 waits of 50 ms, about 20 seconds. A game that is still silent then is not given up:
  // it gets its `seconds` and the signal all the same.
  for (int i = 0; i < 400 && !ended && Slurp(errPath).empty(); ++i) {
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!ended) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  Result r;
  if (ended) {
    r.code = -1;  // it did not stay up
  } else {
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    // A process that SIGTERM simply kills has not exited normally and gives -1, so a 0 here means
    // that the game caught the request and closed down by itself.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  r.err = Slurp(errPath);
  return r;
}

// A player's game never refuses to start over its save: with a save it cannot write, it plays
// and says once why progress will not be kept.
TEST_F(RunCommand, PlayStartsWithASaveItCannotUseAndSaysWhyOnce) {
  // An ordinary file where the save's path needs a folder: "plain-file/saves" cannot be made,
  // whatever rights the user has.
  data.Write("plain-file", "in the way of a folder");
  const Result r = PlayFor("play --scene 1 --data '" + data.Path() + "' --prefs '" + data.Path("plain-file/saves/prefs.db") + "'",
                           1.5, prefs);
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string notice = "Progress will not be kept this time: its folder cannot be made";
  EXPECT_THAT(r.err, HasSubstr(notice));
  // The first and the last place are the same only when the notice is there once. Were it absent
  // both would be npos and equal too, which the check above rules out.
  EXPECT_EQ(r.err.find(notice), r.err.rfind(notice)) << r.err;
}

}  // namespace
