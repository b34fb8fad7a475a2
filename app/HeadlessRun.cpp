#include "app/HeadlessRun.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/ExitCode.h"
#include "app/RandomInput.h"
#include "app/ScenarioScript.h"
#include "app/Startup.h"
#include "engine/data/DataSceneSource.h"
#include "engine/render/DebugOverlay.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/services/PreferenceStore.h"

namespace ek {

namespace {

using namespace exit_code;

// Plays `frames` frames; false when a requested scene was refused meanwhile.
bool PlayFrames(Engine& engine, long frames, std::string& refused) {
  for (long i = 0; i < frames && refused.empty(); ++i) engine.Frame(ScenarioScript::kFrame);
  return refused.empty();
}

// The same, with a random player at the controls, telling the memory held once a game minute.
bool PlayRandomFrames(Engine& engine, long frames, std::uint32_t seed, std::ostream& out, std::string& refused) {
  constexpr long kFramesPerMinute = 60 * 60;
  RandomInput player(seed, engine.scenes().activeBuildIndex());
  for (long i = 0; i < frames && refused.empty(); ++i) {
    player.BeforeFrame(engine);
    engine.Frame(ScenarioScript::kFrame);
    player.AfterFrame(engine);
    if ((i + 1) % kFramesPerMinute == 0)
      out << "random input: minute " << (i + 1) / kFramesPerMinute << ", scene " << engine.scenes().activeBuildIndex()
          << ", resident " << ResidentKilobytes() << " kB" << std::endl;
  }
  return refused.empty();
}

}  // namespace

int RunHeadless(const RunOptions& o, std::ostream& out, std::ostream& err) {
  auto wrong = [&](const std::string& problem) {
    err << "emberknight: " << problem << "\n";
    return kWrongCommandLine;
  };
  if (o.seconds < 0) return wrong("--seconds must be 0 or more, got " + std::to_string(o.seconds));
  std::string error;
  if (!o.screenshot.empty() && !CanWriteFile(o.screenshot, &error)) return wrong("--screenshot: " + error);
  auto source = OpenScenes(o.data, o.scene, &error);
  if (!source) return wrong(error);
  ScenarioScript script;
  if (!o.script.empty() && !script.ParseFile(o.script, &error)) return wrong(error);
  // Without --prefs the run has a store of its own that ends with it: a scenario gives the
  // same result every time and never touches the player's saved game.
  const std::string prefsPath = o.prefs.empty() ? ":memory:" : o.prefs;
  std::string notice;
  auto prefs = PreferenceStore::Open(prefsPath, &notice);
  if (!prefs) return wrong("--prefs: " + notice);

  DebugOverlay overlay;
  if (o.overlay) script.overlay = &overlay;
  Engine engine;
  if (!notice.empty()) {
    err << notice << "\n";
    engine.notice.Show(notice);  // as the windowed game shows it, so a screenshot has it too
  }
  engine.dataDir = o.data;
  engine.SetPrefs(std::move(prefs));
  engine.scenes().SetSource(std::move(source));
  if (!engine.scenes().LoadScene(o.scene, &error)) {
    err << "emberknight: scene " << o.scene << " refused:\n" << error << "\n";
    return kFailed;
  }

  int code = kOk;
  std::string failure;
  if (script.Run(engine, out, &failure) != 0) {
    err << failure << "\n";
    code = kFailed;
  }
  std::string refused;
  engine.scenes().onRefused = [&](const std::string& e) { refused = e; };
  const long frames = ScenarioScript::FramesFor(o.seconds);
  const bool played = o.randomSeed ? PlayRandomFrames(engine, frames, *o.randomSeed, out, refused)
                                   : PlayFrames(engine, frames, refused);
  if (code == kOk && !played) {
    err << "emberknight: scene refused: " << refused << "\n";
    code = kFailed;
  }
  engine.scenes().onRefused = nullptr;
  if (code == kOk && !o.screenshot.empty() && !sdl::SaveScreenshot(engine, o.screenshot, &error, script.overlay)) {
    err << "emberknight: --screenshot: " << error << "\n";
    code = kWrongCommandLine;
  }
  engine.prefs().Flush();
  return code;
}

}  // namespace ek
