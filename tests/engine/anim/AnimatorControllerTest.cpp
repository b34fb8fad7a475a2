// Controller files: the format, the messages for broken ones, the cache and `check`.
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace ek {
namespace {

// Ends each message with a newline, so an empty list gives an empty string. The tests search this
// joined text, so an expected message may sit anywhere among several errors.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// Turns interned names back into plain strings, so a frame list can be compared with literals and
// a mismatch prints as readable text.
std::vector<std::string> Names(const std::vector<InternedName>& frames) {
  std::vector<std::string> names;
  for (const InternedName& f : frames) names.push_back(f.str());
  return names;
}

TEST(AnimatorControllerFormat, ReadsStatesRangesAndTransitionOrder) {
  std::vector<std::string> errors;
  auto c = ParseController(R"({
    "parameters": { "Walk": "bool", "Hit": "trigger", "Speed": {"type": "float", "default": 2.5} },
    "defaultState": "Walk",
    "states": { "Idle": { "frames": "idle_0", "loop": false },
                "Walk": { "frames": ["walk_0..2", "walk_9"], "fps": 12, "speed": 0.5 } },
    "transitions": [ { "from": "Idle", "to": "Walk", "when": [ {"param": "Walk", "is": true} ] },
                     { "from": "any", "to": "Idle", "when": [ {"param": "Hit"} ] } ]
  })", "animations/x.json", errors);
  // This must stop the test, because everything below dereferences c. The joined errors say why
  // the parse failed.
  ASSERT_TRUE(c) << Joined(errors);
  // defaultState is an index into states, not a name. Idle is written first in the file, so
  // getting Walk shows that the field is honoured rather than the first state taken.
  EXPECT_EQ(c->states[static_cast<std::size_t>(c->defaultState)].name, "Walk");
  const AnimationClip& walk = c->states[static_cast<std::size_t>(c->FindState("Walk"))].clip;
  // A range includes both its ends: "walk_0..2" gives three frames, and the single "walk_9"
  // follows in list order.
  EXPECT_EQ(Names(walk.frames), (std::vector<std::string>{"walk_0", "walk_1", "walk_2", "walk_9"}));
  // Four frames at 12 per second last 4 / 12 = 0.333 s. The state's speed of 0.5 does not stretch
  // the clip's own length.
  EXPECT_FLOAT_EQ(walk.length, 4.0f / 12);
  // 0.34 s is just past the 0.333 s length, so the time wraps to about 0.007 s and lands on the
  // first frame.
  EXPECT_EQ(*walk.FrameAt(0.34f), "walk_0");  // loops
  const AnimationClip& idle = c->states[static_cast<std::size_t>(c->FindState("Idle"))].clip;
  // Idle does not loop, so a time far past its end holds the last frame, which is also its only
  // one. Its "frames" is a bare string, which is accepted in place of an array.
  EXPECT_EQ(*idle.FrameAt(10), "idle_0");
  EXPECT_FLOAT_EQ(c->FindParameter("Speed")->defaultValue, 2.5f);
  // The file lists the Idle transition first and the "any" one second, so finding kAnyState at
  // index 0 below proves that the parser reorders them.
  ASSERT_EQ(c->transitions.size(), 2u);
  EXPECT_EQ(c->transitions[0].from, Transition::kAnyState);  // any-state transitions come first
}

// One broken file and the error it must cause. The pointers refer to string literals, so copying a
// case is cheap and nothing has to be freed.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* message;  // a part of the message that must appear
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BrokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }


class AnimatorControllerBroken : public ::testing::TestWithParam<BrokenCase> {};

// A broken file must give no controller at all, not a partial one, and its errors must carry the
// path passed in as well as the expected part of the message.
TEST_P(AnimatorControllerBroken, NamesFileStateAndField) {
  std::vector<std::string> errors;
  auto c = ParseController(GetParam().text, "animations/door.json", errors);
  EXPECT_FALSE(c);
  ASSERT_FALSE(errors.empty());
  const std::string all = Joined(errors);
  EXPECT_NE(all.find("animations/door.json: "), std::string::npos) << all;
  EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

// The text holds a million opening and a million closing brackets. Code that recursed once per
// level could exhaust the stack, so the nesting has to be refused at a fixed depth, and the
// message still has to name the place where it began.
TEST(AnimatorControllerFile, AValueNestedAMillionLevelsDeepIsRefusedWithoutWalkingIt) {
  const std::string text = R"({"defaultState": "Idle", "states": {"Idle": {"frames": )" +
                           std::string(1000000, '[') + std::string(1000000, ']') + "}}}";
  std::vector<std::string> errors;
  EXPECT_FALSE(ParseController(text, "animations/door.json", errors));
  EXPECT_NE(Joined(errors).find(R"(values nested deeper than 256 levels, inside "states" / "Idle" / "frames")"),
            std::string::npos)
      << Joined(errors);
}

// Apart from its one fault a case should be valid, or another error could hide the one it looks
// for. Positions in messages count from 1, so "#1" is the first entry of an array.
// FloatWithoutThreshold expects the complaint about "is", a key that belongs to bools, rather than
// one about the absent threshold. The lambda at the end turns each case's name into a test name,
// so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimatorControllerBroken,
    ::testing::Values(
        BrokenCase{"NotJson", R"({"states": )", "JSON"},
        BrokenCase{"NumberPastADouble", R"({"defaultState": "A", "states": {"A": {"length": 3e383}}})",
                   "JSON: [json.exception.out_of_range.406] number overflow parsing '3e383'"},
        BrokenCase{"NoStates", R"({"defaultState": "Idle"})", "needs \"states\""},
        BrokenCase{"BadFps", R"({"defaultState": "Idle", "states": {"Idle": {"frames": ["a"], "fps": -2}}})",
                   "state \"Idle\", field \"fps\""},
        BrokenCase{"BadFrames", R"({"defaultState": "Idle", "states": {"Idle": {"frames": [1, 2]}}})",
                   "state \"Idle\", field \"frames\""},
        BrokenCase{"Misspelt", R"({"defaultState": "Idle", "states": {"Idle": {"frames": ["a"], "lop": true}}})",
                   "state \"Idle\", field \"lop\": unknown key"},
        BrokenCase{"EmptyState", R"({"defaultState": "Idle", "states": {"Idle": {}}})", "nothing to play"},
        BrokenCase{"UnknownDefault", R"({"defaultState": "Open", "states": {"Idle": {"frames": ["a"]}}})",
                   "field \"defaultState\": names no state"},
        BrokenCase{"EventWithoutTime",
                   R"({"defaultState": "A", "states": {"A": {"frames": ["a"], "events": [{"call": "OnAttack"}]}}})",
                   "state \"A\", field \"events\" #1: \"time\""},
        BrokenCase{"TrackKeyShape",
                   R"({"defaultState": "A", "states": {"A": {"tracks": [{"property": "position", "keys": [[0, 1]]}]}}})",
                   "state \"A\", field \"tracks\" #1: each key must be [time >= 0, [x, y]]"},
        BrokenCase{"TransitionToNowhere",
                   R"({"defaultState": "A", "states": {"A": {"frames": ["a"]}},
                       "transitions": [{"from": "A", "to": "B", "exitTime": true}]})",
                   "transition #1, field \"to\": names no state of this controller (\"B\")"},
        BrokenCase{"UnknownParameter",
                   R"({"defaultState": "A", "states": {"A": {"frames": ["a"]}},
                       "transitions": [{"from": "any", "to": "A", "when": [{"param": "Action", "is": true}]}]})",
                   "unknown parameter \"Action\""},
        BrokenCase{"BoolWithoutValue",
                   R"({"parameters": {"Action": "bool"}, "defaultState": "A", "states": {"A": {"frames": ["a"]}},
                       "transitions": [{"from": "A", "to": "A", "when": [{"param": "Action"}]}]})",
                   "needs \"is\": true or false"},
        BrokenCase{"FloatWithoutThreshold",
                   R"({"parameters": {"Speed": "float"}, "defaultState": "A", "states": {"A": {"frames": ["a"]}},
                       "transitions": [{"from": "A", "to": "A", "when": [{"param": "Speed", "is": true}]}]})",
                   "field \"is\": unknown key"},
        BrokenCase{"AlwaysFiring",
                   R"({"defaultState": "A", "states": {"A": {"frames": ["a"]}, "B": {"frames": ["b"]}},
                       "transitions": [{"from": "A", "to": "B", "when": []}]})",
                   "needs a condition"},
        BrokenCase{"ClipSetOfUnknownState",
                   R"({"defaultState": "A", "states": {"A": {"frames": ["a"]}},
                       "clipSets": {"sword": {"Walk": {"frames": ["w"]}}}})",
                   "clip set \"sword\", state \"Walk\": names no state"},
        BrokenCase{"BadParameterType", R"({"parameters": {"Action": "boolean"}, "defaultState": "A",
                                          "states": {"A": {"frames": ["a"]}}})",
                   "parameter \"Action\": type must be"}),
    [](const auto& info) { return std::string(info.param.name); });

// A data folder on disk, for the cache, the loader and `check`.
class ControllerFiles : public ::testing::Test {
 protected:
  // Each test gets a folder named after itself, so tests of this fixture do not share files. It is
  // removed first in case an interrupted run left one behind. The atlas offers just door_0 and
  // door_1, which decides the frames that validation accepts. The cache outlives a single test, so
  // it is emptied before anything is loaded.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("ek_anim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "animations");
    std::filesystem::create_directories(dir / "sprites");
    Write("sprites/door.json", R"({"image": "door.png", "frames": {"door_0": {}, "door_1": {}}})");
    ClearControllerCache();
  }
  void TearDown() override {
    ClearControllerCache();
    std::filesystem::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call reads it. An existing file is replaced, which the rewriting test relies on. The
  // folder must exist already.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

  std::filesystem::path dir;
};

TEST_F(ControllerFiles, TheCacheSharesOneParse) {
  Write("animations/door.json", R"({"defaultState": "A", "states": {"A": {"frames": ["door_0"]}}})");
  std::vector<std::string> errors;
  auto a = LoadController(dir.string(), "animations/door.json", errors);
  auto b = LoadController(dir.string(), "animations/door.json", errors);
  // Checked before the comparison, since two failed loads would give equal null pointers.
  ASSERT_TRUE(a);
  // This compares pointers, not contents: the second load must return the very object of the
  // first.
  EXPECT_EQ(a, b);
  EXPECT_TRUE(errors.empty());
}

// Both faults sit in one state and both must be reported by a single call, so validation may not
// stop at the first. door_0 is in the atlas and door_7 is not.
TEST_F(ControllerFiles, CheckFindsMissingFramesAndOperations) {
  Write("animations/door.json", R"({"defaultState": "A", "states": {
      "A": {"frames": ["door_0", "door_7"], "events": [{"time": 0, "call": "NoSuchOperationAnywhere"}]}}})");
  std::vector<std::string> errors;
  EXPECT_FALSE(ValidateController(dir.string(), "animations/door.json", errors));
  const std::string all = Joined(errors);
  EXPECT_NE(all.find("state \"A\", field \"frames\": no sprite frame \"door_7\""), std::string::npos) << all;
  EXPECT_NE(all.find("no component has an operation \"NoSuchOperationAnywhere\""), std::string::npos) << all;

  // Emptied so that the next search sees only what the following call reports.
  errors.clear();
  EXPECT_FALSE(ValidateController(dir.string(), "animations/missing.json", errors));
  EXPECT_NE(Joined(errors).find("animations/missing.json: cannot open"), std::string::npos);

  // The range expands to door_0 and door_1, both in the atlas. The event passes only if some
  // component registered in this binary binds OnAttack, as SleepProbe does in the sleep tests.
  Write("animations/ok.json", R"({"defaultState": "A", "states": {"A": {"frames": "door_0..1",
      "events": [{"time": 0, "call": "OnAttack"}]}}})");
  errors.clear();
  EXPECT_TRUE(ValidateController(dir.string(), "animations/ok.json", errors)) << Joined(errors);
}

TEST_F(ControllerFiles, ABrokenFileLeavesTheAnimatorIdleAndSaysWhy) {
  Write("animations/door.json", R"({"defaultState": "A", "states": {"A": {"frames": ["door_0"], "fps": 0}}})");
  test::TestWorld w;
  // The controller path is relative to this folder, so it is set before the animator is given its
  // file.
  w.engine.dataDir = dir.string();
  GameObject& door = w.Object("Door");
  auto& sprite = door.AddComponent<SpriteRenderer>();
  sprite.SetSprite("door_closed");
  auto& animator = door.AddComponent<Animator>();
  animator.SetController("animations/door.json");
  w.Begin();
  // With no controller loaded, setting a trigger, playing a state and running frames must all be
  // harmless and leave the sprite as it was.
  animator.SetTrigger("Action");
  animator.Play("A");
  w.Frames(5);
  EXPECT_EQ(sprite.sprite(), "door_closed");
  EXPECT_EQ(animator.controllerData(), nullptr);
  ASSERT_FALSE(animator.controllerErrors().empty());
  // The log line puts the object's name before the parser's own message, so a reader learns which
  // animator asked for the broken file.
  const std::string all = Joined(w.engine.log.lines);
  EXPECT_NE(all.find("Animator on Door: animations/door.json: state \"A\", field \"fps\""), std::string::npos) << all;
}

TEST_F(ControllerFiles, AControllerSetInTheSceneLoadsOnAwake) {
  Write("animations/door.json", R"({"parameters": {"Action": "bool"}, "defaultState": "Closed",
      "states": {"Closed": {"frames": ["door_0"]}, "Open": {"frames": ["door_1"], "loop": false}},
      "transitions": [{"from": "Closed", "to": "Open", "when": [{"param": "Action", "is": true}]}]})");
  test::TestWorld w;
  w.engine.dataDir = dir.string();
  GameObject& door = w.Object("Door");
  auto& sprite = door.AddComponent<SpriteRenderer>();
  auto& animator = door.AddComponent<Animator>();
  animator.SetController("animations/door.json");
  w.Begin();
  // The default state's first frame shows as soon as the world has begun, before any frame has
  // run.
  EXPECT_EQ(sprite.sprite(), "door_0");
  animator.SetBool("Action", true);
  // One frame is enough both to take the transition and to show the new state's picture.
  w.Frame();
  EXPECT_EQ(animator.state(), "Open");
  EXPECT_EQ(sprite.sprite(), "door_1");
}

// Animators naming one file share its parse; the file each one names is followed wherever it
// changes: another file set at run time, the cache cleared with the file rewritten, another
// data folder holding the same path.
TEST_F(ControllerFiles, AnimatorsSharingAFileFollowEveryChangeOfWhatItHolds) {
  Write("animations/door.json", R"({"defaultState": "Shut", "states": {"Shut": {"frames": ["door_0"]}}})");
  Write("animations/gate.json", R"({"defaultState": "Up", "states": {"Up": {"frames": ["door_1"]}}})");
  test::TestWorld w;
  w.engine.dataDir = dir.string();
  // Also used after Begin further down, where the state is read with no frame run in between, so
  // setting a controller on a running animator must load it at once.
  auto animated = [&w](const std::string& name) -> Animator& {
    auto& animator = w.Object(name).AddComponent<Animator>();
    animator.SetController("animations/door.json");
    return animator;
  };
  Animator& first = animated("First");
  Animator& second = animated("Second");
  w.Begin();
  ASSERT_NE(first.controllerData(), nullptr);
  // Equal pointers show that the two animators hold one parse, not two equal copies.
  EXPECT_EQ(first.controllerData(), second.controllerData());
  EXPECT_EQ(first.state(), "Shut");

  // Changing one animator's file must not touch the other, although both held the same parse until
  // now.
  second.SetController("animations/gate.json");
  EXPECT_EQ(second.state(), "Up");
  EXPECT_EQ(first.state(), "Shut");
  second.SetController("animations/door.json");
  EXPECT_EQ(second.controllerData(), first.controllerData());

  Write("animations/door.json", R"({"defaultState": "Ajar", "states": {"Ajar": {"frames": ["door_1"]}}})");
  // Without this the next load could be served the parse made before the rewrite.
  ClearControllerCache();
  EXPECT_EQ(animated("AfterRewrite").state(), "Ajar");
  EXPECT_EQ(first.state(), "Shut");  // what was loaded plays on until set again

  // This folder has no sprites, and its frame "x" belongs to no atlas. Loading still succeeds,
  // since frame names are checked by ValidateController and not by the load.
  const std::filesystem::path other = dir / "other";
  std::filesystem::create_directories(other / "animations");
  std::ofstream(other / "animations/door.json") << R"({"defaultState": "Elsewhere", "states": {"Elsewhere": {"frames": ["x"]}}})";
  // Both worlds are alive together and use the same relative path, so the path alone cannot
  // identify a cached parse; the data folder has to count too.
  test::TestWorld elsewhere;
  elsewhere.engine.dataDir = other.string();
  auto& far = elsewhere.Object("Far").AddComponent<Animator>();
  far.SetController("animations/door.json");
  elsewhere.Begin();
  EXPECT_EQ(far.state(), "Elsewhere");
  // Back in the first world, the same path must still give that folder's file, not the one loaded
  // last.
  EXPECT_EQ(animated("BackHome").state(), "Ajar");
}

}  // namespace
}  // namespace ek

namespace ek {
namespace {

// Every controller the game ships parses and names frames of the atlases. (Whether the
// operations its events call exist is `check`'s business: this binary registers probe
// components of its own, and the game's may land later than its animations.)
TEST(ShippedControllers, ParseAndNameFramesOfTheAtlases) {
  const std::filesystem::path data = std::filesystem::path(EK_SOURCE_DIR) / "data";
  int count = 0;
  for (const auto& f : std::filesystem::directory_iterator(data / "animations")) {
    if (f.path().extension() != ".json") continue;
    ++count;
    std::vector<std::string> errors;
    const std::string rel = "animations/" + f.path().filename().string();
    // The result is ignored on purpose: it would also be false for unknown operations, which are
    // filtered out of the errors next.
    ValidateController(data.string(), rel, errors);
    // The filter goes by the wording of the message, so a change to that text has to be made here
    // as well.
    std::erase_if(errors, [](const std::string& e) { return e.find("no component has an operation") != std::string::npos; });
    EXPECT_TRUE(errors.empty()) << Joined(errors);
  }
  // An empty folder would run the loop zero times and pass without checking anything.
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace ek
