#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ScenarioScript.h"
#include "app/SessionRecorder.h"
#include "engine/data/DataSceneSource.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyBinding.h"

using namespace ek;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::string kData = std::string(EK_SOURCE_DIR) + "/data";
constexpr int kSandbox = 5;  // the sandbox's build index

// The sandbox as the window starts it: loaded before the first frame, from a store of its own.
void StartSandbox(Engine& engine) {
  engine.log.echo = false;
  engine.dataDir = kData;
  engine.SetPrefs(PreferenceStore::Open(":memory:"));
  engine.scenes().SetSource(std::make_unique<DataSceneSource>(kData));
  ASSERT_TRUE(engine.scenes().LoadScene(kSandbox));
}

// A session as the window drives it: input arrives between frames, the recorder around each.
class RecordedSession : public ::testing::Test {
 protected:
  RecordedSession() { StartSandbox(played); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      recorder->BeforeFrame();
      played.Frame(ScenarioScript::kFrame);
      recorder->AfterFrame();
      for (int k = 0; k < static_cast<int>(Key::Count); ++k) played.input.ReleaseKey(static_cast<Key>(k));
    }
  }

  Button& Find(const char* path) { return *played.activeScene()->FindByPath(path)->GetComponent<Button>(); }

  Engine played;
  std::unique_ptr<SessionRecorder> recorder;
};

TEST_F(RecordedSession, ItsScriptPlaysBackToTheSameEnd) {
  played.prefs().SetInt("CountArrow", 4);
  recorder = std::make_unique<SessionRecorder>(played, kSandbox);
  Frames(10);
  played.input.deviceAxes = {1, 0};  // the arrow keys held
  Frames(40);
  played.input.PressKey(Key::Space);
  Frames(20);
  Find("HUD/Controls/AttackButton").Press();  // a finger on the HUD's button
  Frames(15);
  played.input.deviceAxes = {0.5f, 0};
  Frames(25);

  const std::string script = recorder->Script();
  EXPECT_THAT(script, HasSubstr("\nset prefs CountArrow 4 "));  // with what the scene's load wrote
  EXPECT_THAT(script, HasSubstr("\nload 5\naxis 0 0\nframes 10\naxis 1 0\nframes 40\nkey space\n"));
  EXPECT_THAT(script, HasSubstr("frames 20\npress @HUD/Controls/AttackButton\nframes 15\naxis 0.5 0\nframes 25\n"));
  EXPECT_THAT(script, HasSubstr("expect scene 5\nexpect pos @Player "));

  Engine replayed;
  StartSandbox(replayed);  // as `run --scene 5` does before its script
  ScenarioScript replay;
  std::string failure;
  ASSERT_TRUE(replay.Parse(script, &failure)) << failure;
  std::ostringstream out;
  EXPECT_EQ(replay.Run(replayed, out, &failure), 0) << failure << "\n" << script;
  EXPECT_EQ(replayed.prefs().GetInt("CountArrow"), played.prefs().GetInt("CountArrow"));
}

// The window's K shoots by pressing the HUD's bow button: the session keeps that one press, and
// its playback shoots once, not twice.
TEST_F(RecordedSession, AKeyThatPressesAHudButtonPlaysBackAsOnePress) {
  for (int i = 0; i < 2; ++i) played.Frame(ScenarioScript::kFrame);  // the first run's defaults
  played.prefs().SetInt("CountArrow", 4);  // read when the session loads the level again
  recorder = std::make_unique<SessionRecorder>(played, kSandbox);
  Frames(10);
  played.input.PressKey(Key::Bow);  // as the window delivers K
  PressBoundButton(*played.activeScene(), Key::Bow);
  Frames(40);
  ASSERT_EQ(played.prefs().GetInt("CountArrow"), 3);

  const std::string script = recorder->Script();
  EXPECT_THAT(script, HasSubstr("\npress @HUD/Controls/BowButton\n"));
  EXPECT_THAT(script, Not(HasSubstr("key bow")));

  Engine replayed;
  StartSandbox(replayed);
  ScenarioScript replay;
  std::string failure;
  ASSERT_TRUE(replay.Parse(script, &failure)) << failure;
  std::ostringstream out;
  EXPECT_EQ(replay.Run(replayed, out, &failure), 0) << failure << "\n" << script;
  EXPECT_EQ(replayed.prefs().GetInt("CountArrow"), 3);
}

TEST_F(RecordedSession, TheWindowLosingFocusIsPartOfTheSession) {
  recorder = std::make_unique<SessionRecorder>(played, kSandbox);
  Frames(5);
  played.input.FocusLost.Raise();  // a level pauses itself on it
  played.input.deviceAxes = {1, 0};
  Frames(30);
  EXPECT_THAT(recorder->Script(), HasSubstr("frames 5\naxis 1 0\nfocuslost\nframes 30\n"));
  recorder.reset();
  played.input.FocusLost.Raise();  // no recorder listens any more: nothing to crash
}

}  // namespace
