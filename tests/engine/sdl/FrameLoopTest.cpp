#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/SdlApp.h"
#include "engine/services/PreferenceStore.h"
#include "tests/support/TestWorld.h"

using namespace ek;
using sdl::FrameResult;

namespace {

// Calls back once per frame as a browser does: from its own loop after Start has returned
// (RunTicks), or, for a window run that must end inside the test, before Start returns.
class TestFrames : public sdl::FrameScheduler {
 public:
  explicit TestFrames(bool returnsAtOnce = false) : _returnsAtOnce(returnsAtOnce) {}
  void Start(Tick tick, void* arg) override {
    ++starts;
    _tick = tick;
    _arg = arg;
    if (!_returnsAtOnce) RunTicks();
  }
  void Stop() override {
    _stopped = true;
    ++stops;
  }
  void RunTicks() {
    while (_tick && !_stopped && ticks < kMostTicks) {
      ++ticks;
      _tick(_arg);
    }
  }
  static constexpr int kMostTicks = 1000;  // a driver that never stops fails instead of hanging
  int starts = 0, stops = 0, ticks = 0;

 private:
  bool _returnsAtOnce;
  bool _stopped = false;
  Tick _tick = nullptr;
  void* _arg = nullptr;
};

// A step that answers from a script and writes down what the driver asked of it.
class ScriptedStep : public sdl::FrameStep {
 public:
  explicit ScriptedStep(std::vector<FrameResult> script) : _script(std::move(script)) {}
  FrameResult Step() override {
    calls.push_back('s');
    return _next < _script.size() ? _script[_next++] : FrameResult::Quit;
  }
  void WaitForEvent() override { calls.push_back('w'); }
  void Finish() override { calls.push_back('f'); }
  std::string calls;

 private:
  std::vector<FrameResult> _script;
  std::size_t _next = 0;
};

TEST(FrameLoop, BothDriversStepTheSameAndFinishOnceAfterQuit) {
  constexpr auto N = FrameResult::Next, I = FrameResult::Idle, Q = FrameResult::Quit;
  struct Case {
    std::vector<FrameResult> script;
    std::string blocking;    // what the desktop driver asks: steps, waits, finish
    std::string handedBack;  // the browser's: an idle step just waits for the next frame
  };
  const Case cases[] = {
      {{Q}, "sf", "sf"},
      {{N, N, Q}, "sssf", "sssf"},
      {{N, I, N, Q}, "sswssf", "ssssf"},
      {{I, I, Q}, "swswsf", "sssf"},
      {{N, Q, N, N}, "ssf", "ssf"},  // nothing runs after the quit
  };
  for (const Case& c : cases) {
    ScriptedStep blocking(c.script);
    EXPECT_TRUE(sdl::RunBlocking(blocking));
    EXPECT_EQ(blocking.calls, c.blocking);

    // A browser's ticks come after Start returned: the run goes on past the call.
    ScriptedStep handed(c.script);
    TestFrames frames(/*returnsAtOnce=*/true);
    EXPECT_FALSE(sdl::RunHandedBack(handed, frames));
    EXPECT_EQ(handed.calls, "");
    frames.RunTicks();
    EXPECT_EQ(handed.calls, c.handedBack);
    EXPECT_EQ(frames.starts, 1);
    EXPECT_EQ(frames.stops, 1);
    EXPECT_EQ(frames.ticks, static_cast<int>(c.handedBack.size()) - 1);  // one step a tick

    ScriptedStep inside(c.script);
    TestFrames insideFrames;
    EXPECT_TRUE(sdl::RunHandedBack(inside, insideFrames));
    EXPECT_EQ(inside.calls, c.handedBack);
  }
}

// The game's own clock for these runs: every reading is one 60th of a second later.
int g_clockReadings = 0;
double SteadyClock() { return g_clockReadings++ / 60.0; }

// Writes down each frame's time and what the keyboard held, presses the right arrow on frame
// 2 and lets go on frame 4, and on frame 6 saves a value and closes the window.
class FrameRecorder : public Component {
  EK_COMPONENT(FrameRecorder)
 public:
  void Update() override {
    ++frames;
    record.push_back(std::to_string(time().deltaTime) + (services().input.GetKey(Key::Right) ? " right" : ""));
    if (frames == 2) PushKey(SDL_KEYDOWN);
    if (frames == 4) PushKey(SDL_KEYUP);
    if (frames == 6) {
      services().prefs().SetInt("Frames", frames);
      sdl::RequestQuit();
    }
  }
  int frames = 0;
  std::vector<std::string> record;

 private:
  static void PushKey(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_RIGHT;
    e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    SDL_PushEvent(&e);
  }
};

struct WindowRun {
  int code = -1;
  std::vector<std::string> record;
  int saved = 0;  // read back from the file after the run
};

WindowRun RunWindow(sdl::FrameScheduler* scheduler) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ek_frame_loop_" + std::to_string(scheduler != nullptr));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  WindowRun run;
  {
    test::TestWorld w;
    w.engine.dataDir = std::string(EK_SOURCE_DIR) + "/tests/engine/render/data";
    w.engine.SetPrefs(PreferenceStore::Open(path));
    w.Object("Camera").AddComponent<Camera>();
    w.Object("Red").AddComponent<SpriteRenderer>().SetSprite("red");
    auto& recorder = w.Object("Recorder").AddComponent<FrameRecorder>();
    w.Begin();
    g_clockReadings = 0;
    sdl::WindowDriver driver;
    driver.scheduler = scheduler;
    driver.clock = &SteadyClock;
    run.code = sdl::RunWindowed(w.engine, 0, driver);
    run.record = recorder.record;
    // The run ends with the store flushed: the main file alone holds the value.
    fs::copy_file(path, dir / "copy.db");
    if (auto copy = PreferenceStore::Open((dir / "copy.db").string())) run.saved = copy->GetInt("Frames");
  }
  fs::remove_all(dir);
  return run;
}

TEST(FrameLoop, TheWindowRunsTheSameFramesLoopedOrHandedBack) {
  const WindowRun looped = RunWindow(nullptr);
  TestFrames frames;
  const WindowRun handed = RunWindow(&frames);

  const std::string frame = std::to_string(1.0f / 60.0f);
  const std::vector<std::string> expected = {frame,            frame,           frame + " right",
                                             frame + " right", frame,           frame};
  EXPECT_EQ(looped.code, 0);
  EXPECT_EQ(looped.record, expected);
  EXPECT_EQ(looped.saved, 6);
  EXPECT_EQ(handed.code, 0);
  EXPECT_EQ(handed.record, looped.record);
  EXPECT_EQ(handed.saved, looped.saved);
  EXPECT_EQ(frames.stops, 1);
  EXPECT_EQ(frames.ticks, 7);  // six frames and the step that saw the quit
  EXPECT_FALSE(sdl::GameRunsOn());
}

}  // namespace

EK_REGISTER(FrameRecorder)
