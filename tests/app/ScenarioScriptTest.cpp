/*
 * Plays scenario scripts, given as text, against a small scene built in memory, and checks the
 * exit code, the failure message, the printed output and the state left behind. ScriptFixture
 * builds the scene and its Run parses a script before playing it: 2 means parsing refused it, 1
 * that a line failed while running, 0 that it reached its end. Scripts name objects as @Path and
 * components as @Path#Type, so presses, keys and calls leave their trace in probe fields that
 * later lines read. Separate parameterized suites cover failures while running, refusals at
 * parsing, and the keys that stand in for HUD buttons.
 */
#include <filesystem>
#include <random>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ScenarioScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "tests/engine/data/DataProbe.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using namespace ek::test;
using ::testing::HasSubstr;

namespace {

// Counts the frames in which the space key went down.
class SpaceProbe : public Component {
  EK_COMPONENT(SpaceProbe)
 public:
  // Binding the counter under this name is what lets a script line read it as "@Counter#SpaceProbe
  // presses".
  static void Bind(ClassBuilder<SpaceProbe>& b) { b.state("presses", &SpaceProbe::presses); }
  void Update() override {
    if (services().input.GetKeyDown(Key::Space)) ++presses;
  }
  int presses = 0;
};
EK_REGISTER(SpaceProbe)

class ScriptFixture : public ::testing::Test {
 protected:
  // The order matters: the probe must exist before the button's click can target it, and Begin
  // comes last, once the whole scene is in place. The odd values are deliberate: a label with a
  // space needs quotes in a script, and the text "12" looks like a number but has to compare as
  // text.
  ScriptFixture() {
    GameObject& counter = w.Object("Counter", nullptr, {1, 2, 0});
    probe = &counter.AddComponent<DataProbe>();
    probe->_label = "two words";
    counter.AddComponent<SpaceProbe>();
    GameObject& menu = w.Object("Menu");
    GameObject& play = w.Object("Play", &menu.transform());
    button = &play.AddComponent<Button>();
    // Each press adds 2, so one press followed by "Add 3" leaves 5, an amount neither could give
    // alone.
    button->AddOnClick({probe, "Add", 2});
    w.Object("Title", &menu.transform()).AddComponent<Text>().SetText("Hello knight");
    w.Object("Count", &menu.transform()).AddComponent<Text>().SetText("12");
    w.Object("Stick", &menu.transform()).AddComponent<Joystick>();
    // Inactive objects must still be found by path, or "expect active @Menu/Hidden false" could
    // not be answered.
    w.Object("Hidden", &menu.transform()).SetActive(false);
    w.Begin();
  }

  // Runs `text`; returns the exit code the run would have (2 for a malformed script).
  int Run(const std::string& text) {
    // Each call parses into a fresh script and clears the failure, but the world and `out` carry
    // over: a second Run in the same test starts from the scene the first one left and appends to
    // its output.
    ScenarioScript script;
    failure.clear();
    if (!script.Parse(text, &failure)) return 2;
    return script.Run(w.engine, out, &failure);
  }

  // The world owns the objects, so the two raw pointers below are good only while it keeps those
  // components alive.
  TestWorld w;
  DataProbe* probe;
  Button* button;
  std::ostringstream out;
  std::string failure;
};

TEST_F(ScriptFixture, EveryCommandDrivesTheRunningScene) {
  // The lines build on each other, so their order counts. The press gives 2 and "Add 3" makes it
  // 5; after Hit the count must still lie from 5 up to but not including 5.5, which also compares
  // a whole number with a fraction. The space key is then followed by half a second of frames, yet
  // presses must be 1: the key goes down in one frame and does not repeat.
  EXPECT_EQ(Run(R"(# a comment line
      frames 2
      press @Menu/Play                       # trailing comments too
      expect field @Counter#DataProbe _count == 2
      call @Counter#DataProbe Add 3
      call @Counter#DataProbe Hit
      expect field @Counter#DataProbe _count >= 5
      expect field @Counter#DataProbe _count < 5.5
      expect field @Counter#DataProbe _range == 0.5
      expect field @Counter#DataProbe IsHit == true
      expect field @Counter#DataProbe enabled != false
      expect field @Counter#DataProbe _label == "two words"
      expect field @Counter#DataProbeBase _baseValue == 0
      set pref Coins 12
      expect pref Coins == 12
      expect pref Coins > 11
      expect pref Level absent
      expect text @Menu/Title "Hello knight"
      expect field @Menu/Title#Text text == "Hello knight"
      expect field @Menu/Count#Text text == "12"
      expect field @Menu/Count#Text text != "true"
      expect active @Menu true
      expect active @Menu/Hidden false
      expect pos @Counter 1 2 0.01
      axis 1 -0.5
      expect field @Menu/Stick#Joystick Horizontal == 1
      expect field @Menu/Stick#Joystick Vertical == -0.5
      key space
      wait 0.5
      expect field @Counter#SpaceProbe presses == 1
      expect scene 0
      dump
  )"), 0) << failure;
  // "frames 2" accounts for two of these, and the other 30 fit "wait 0.5" at a sixtieth of a
  // second per frame.
  EXPECT_EQ(w.engine.time.frameCount, 32);
  EXPECT_THAT(out.str(), HasSubstr(R"("_label": "two words")"));
  EXPECT_THAT(out.str(), HasSubstr(R"("Coins": 12)"));
}

// The HUD's bound buttons, each adding its own weight to one counter, so that a key pressing
// the wrong button (or two) shows in the sum.
class BoundKeyFixture : public ::testing::TestWithParam<std::pair<const char*, int>> {
 protected:
  BoundKeyFixture() {
    probe = &w.Object("Counter").AddComponent<DataProbe>();
    GameObject& controls = w.Object("Controls");
    int weight = 1;
    // The weights run 1, 10, 100 and so on in the order of this list, and the parameter table
    // below repeats them, so the two must change together. A sum of 20 would mean the bow button
    // fired twice, and 11 that the attack button fired with it.
    for (const char* name : {"AttackButton", "BowButton", "SpearButton", "RedElixirButton", "GreenElixirButton", "PauseButton"}) {
      w.Object(name, &controls.transform()).AddComponent<Button>().AddOnClick({probe, "Add", weight});
      weight *= 10;
    }
    w.Begin();
  }

  TestWorld w;
  DataProbe* probe;
};

// A script's key does what the same key does in the window: it presses the HUD button it
// stands in for, once.
TEST_P(BoundKeyFixture, AKeyPressesTheButtonItStandsIn) {
  const auto [key, weight] = GetParam();
  ScenarioScript script;
  std::string failure;
  // Two frames, not one, so that a key still firing in the second frame would double the sum.
  ASSERT_TRUE(script.Parse(std::string("key ") + key + "\nframes 2\n", &failure)) << failure;
  std::ostringstream out;
  EXPECT_EQ(script.Run(w.engine, out, &failure), 0) << failure;
  EXPECT_EQ(probe->_count, weight) << key;
}

// Space comes with 0 because it must press none of the six buttons.
INSTANTIATE_TEST_SUITE_P(EveryBoundKey, BoundKeyFixture,
                         ::testing::Values(std::pair{"attack", 1}, std::pair{"bow", 10}, std::pair{"spear", 100},
                                           std::pair{"redelixir", 1000}, std::pair{"greenelixir", 10000},
                                           std::pair{"pause", 100000}, std::pair{"space", 0}));

TEST_F(ScriptFixture, APressOnAButtonThatIsNotInteractableDoesNothing) {
  button->SetInteractable(false);
  // The ignored press is not an error: the script goes on and ends with 0, and the untouched count
  // shows that no click was delivered.
  EXPECT_EQ(Run("press @Menu/Play\nexpect field @Counter#DataProbe _count == 0\n"), 0) << failure;
}

TEST_F(ScriptFixture, NoMangledScriptCrashesTheRun) {
  const std::string valid =
      "frames 1\npress @Menu/Play\ncall @Counter#DataProbe Add 3\nset pref Coins 4\nload 0\n"
      "expect field @Counter#DataProbe _label == \"two words\"\nexpect pos @Counter 1 2 0.1\naxis 1 0\nkey space\n";
  // The seed is fixed and the generator's sequence is set by the standard, so a mangled script
  // that fails comes back on the next run.
  std::mt19937 random(11);
  for (int i = 0; i < 200; ++i) {
    std::string mangled = valid;
    // Three characters are overwritten, keeping the length. The replacements are ones that matter
    // to the syntax, such as quotes, '#', '@' and line ends; 12 is the length of that literal
    // without its closing null, so it must follow any change to it.
    for (int n = 0; n < 3; ++n) mangled[random() % mangled.size()] = " \"#@/-019.\nx"[random() % 12];
    const int code = Run(mangled);
    // Some mangled scripts stay valid, so any exit code will do, but one other than 0 must come
    // with a message.
    EXPECT_TRUE(code == 0 || !failure.empty()) << mangled;
  }
}

// An object that moved under another keeps its name: a path that finds nothing from the root
// finds the one object whose path ends so, wherever it went.
TEST_F(ScriptFixture, APathFromTheRootThatMovedStillFindsTheOneObjectOfThatName) {
  GameObject& platform = w.Object("Platform");
  w.scene->FindByPath("Counter")->transform().SetParent(&platform.transform());
  EXPECT_EQ(Run("call @Counter#DataProbe Add 3\nexpect field @Counter#DataProbe _count == 3\n"
                "expect text @Title \"Hello knight\"\nexpect active @Platform/Counter true\n"),
            0)
      << failure;

  // Now two paths end in "Title" and neither object stands at the root, so the short form that
  // worked above has to fail rather than pick one.
  w.Object("Title", &platform.transform()).AddComponent<Text>().SetText("Elsewhere");
  EXPECT_EQ(Run("expect text @Menu/Title \"Hello knight\"\n"), 0) << failure;  // the full path wins
  EXPECT_EQ(Run("expect text @Title \"Hello knight\"\n"), 1);
  EXPECT_THAT(failure, HasSubstr(R"("@Title" is ambiguous: no object at that path from the root, and 2 elsewhere: Menu/Title Platform/Title)"));
}

// A designer's probes: move an object somewhere, read what it holds, keep a picture.
TEST_F(ScriptFixture, TeleportPrintAndScreenshotWorkAtAnyLine) {
  const std::string shot = (std::filesystem::temp_directory_path() / "ek_script_shot.png").string();
  // A picture left by an earlier run would make the check for the file pass without anything being
  // written.
  std::filesystem::remove(shot);
  EXPECT_EQ(Run("frames 1\n"
                "teleport @Counter 4.5 -2\n"
                "print pos @Counter\n"
                "expect pos @Counter 4.5 -2 0.001\n"
                "call @Counter#DataProbe Add 3\n"
                "print field @Counter#DataProbe _count\n"
                "print field @Menu/Title#Text text\n"
                "screenshot " + shot + "\n"
                "frames 1\n"),
            0)
      << failure;
  // The whole output is compared, so teleport, call, expect and screenshot must print nothing.
  // Text values are printed in quotes, positions as x and y only.
  EXPECT_EQ(out.str(), "@Counter (4.5, -2)\n@Counter#DataProbe _count = 3\n@Menu/Title#Text text = \"Hello knight\"\n");
  EXPECT_EQ(w.scene->FindByPath("Counter")->transform().position().z, 0);  // the depth stays
  EXPECT_TRUE(std::filesystem::is_regular_file(shot));
  std::filesystem::remove(shot);
}

struct FailingCase {
  std::string script;
  std::string message;
};

// ScriptFixture is already a Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FailingExpectations : public ScriptFixture, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(FailingExpectations, StopTheRunNamingTheLineAndWhatWasFound) {
  EXPECT_EQ(Run(GetParam().script), 1);
  EXPECT_THAT(failure, HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Script, FailingExpectations,
    ::testing::Values(
        FailingCase{"frames 1\n\nexpect field @Counter#DataProbe _count == 3\n",
                    R"(script line 3: "expect field @Counter#DataProbe _count == 3": found 0)"},
        FailingCase{"expect pref Coins == 1", R"(script line 1: "expect pref Coins == 1": found the key absent)"},
        FailingCase{"set pref Level 2\nexpect pref Level absent", "script line 2: \"expect pref Level absent\": found 2"},
        FailingCase{R"(expect text @Menu/Title "Bye")", R"(found "Hello knight")"},
        FailingCase{"expect active @Menu/Hidden true", "found inactive"},
        FailingCase{"expect pos @Counter 0 2 0.5", "found (1, 2)"},
        FailingCase{"expect scene 3", "found scene 0"},
        FailingCase{"expect field @Counter#DataProbe _label == \"one\"", R"(found "two words")"},
        FailingCase{"press @Menu/Nothing", "no object at @Menu/Nothing"},
        FailingCase{"call @Counter#Button Press", "\"Counter\" has no Button"},
        FailingCase{"call @Counter#DataProbe Add", "Add takes an int argument"},
        FailingCase{"expect field @Counter#DataProbe _nothing == 1", "DataProbe has no field \"_nothing\""},
        // A slip of the keyboard gets the names it most likely meant.
        FailingCase{"press @Menu/Titel", "no object at @Menu/Titel (did you mean \"Title\"?)"},
        FailingCase{"expect field @Counter#DataProbe _cuont == 1", "DataProbe has no field \"_cuont\" (did you mean \"_count\""},
        FailingCase{"teleport @Nowhere 1 1", "no object at @Nowhere"},
        FailingCase{"print field @Counter#DataProbe _nothing", "DataProbe has no field \"_nothing\""},
        FailingCase{"print pos @Menu/Nothing", "no object at @Menu/Nothing"},
        FailingCase{"screenshot /no/such/folder/shot.png", "cannot write /no/such/folder/shot.png"}));

struct MalformedCase {
  std::string script;
  std::string message;
};

class MalformedScripts : public ScriptFixture, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedScripts, AreRefusedBeforeAnythingRuns) {
  EXPECT_EQ(Run(GetParam().script), 2);
  EXPECT_THAT(failure, HasSubstr(GetParam().message));
  // The first case has a good "frames 1" ahead of its bad second line; a count of 0 shows that the
  // whole script is parsed before any line is played.
  EXPECT_EQ(w.engine.time.frameCount, 0);
}

// Most cases expect the usage line of the command at fault, so rewording a usage text in the
// parser means changing it here too. Numbers are checked for range and kind as well as form: "wait
// -1" is refused as negative and "frames 1.5" as not whole.
INSTANTIATE_TEST_SUITE_P(
    Script, MalformedScripts,
    ::testing::Values(MalformedCase{"frames 1\nwiat 2", R"(script line 2: "wiat 2": unknown command "wiat")"},
                      MalformedCase{"wait -1", "wait SECONDS (0 or more)"},
                      MalformedCase{"wait soon", "wait SECONDS"},
                      MalformedCase{"frames 1.5", "frames N"},
                      MalformedCase{"axis 1", "axis X Y"},
                      MalformedCase{"key return", "key space"},
                      MalformedCase{"press Menu/Play", "press @Path"},
                      MalformedCase{"call @Counter Add 1", "call @Path#Type Operation [INT]"},
                      MalformedCase{"set pref Coins many", "set pref KEY INT"},
                      MalformedCase{"expect pref Coins = 1", "expect pref KEY == INT"},
                      MalformedCase{"expect field @Counter#DataProbe _count ~ 1", "expect field @Path#Type NAME OP VALUE"},
                      MalformedCase{"expect active @Menu yes", "expect active @Path true|false"},
                      MalformedCase{"expect text @Menu/Title \"open", "unclosed quote"},
                      MalformedCase{"expect weather sunny", "unknown expectation \"weather\""},
                      MalformedCase{"teleport @Counter 1", "teleport @Path X Y"},
                      MalformedCase{"teleport Counter 1 2", "teleport @Path X Y"},
                      MalformedCase{"print field @Counter _count", "print field @Path#Type NAME"},
                      MalformedCase{"print pos @Counter#DataProbe", "print pos @Path"},
                      MalformedCase{"print health", "print field @Path#Type NAME"},
                      MalformedCase{"screenshot", "screenshot FILE.png"}));

}  // namespace
