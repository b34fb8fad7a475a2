#include "app/HeadlessRun.h"

#include <filesystem>
#include <ostream>

#include "app/ScenarioScript.h"
#include "engine/data/DataSceneSource.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/services/PreferenceStore.h"

namespace ek {

namespace {

constexpr int kOk = 0, kFailed = 1, kWrongCommandLine = 2;

// Plays `frames` frames; false when a requested scene was refused meanwhile.
bool PlayFrames(Engine& engine, long frames, std::string& refused) {
  for (long i = 0; i < frames && refused.empty(); ++i) engine.Frame(ScenarioScript::kFrame);
  return refused.empty();
}

}  // namespace

int RunHeadless(const RunOptions& o, std::ostream& out, std::ostream& err) {
  if (o.seconds < 0) {
    err << "run: --seconds must be 0 or more, got " << o.seconds << "\n";
    return kWrongCommandLine;
  }
  if (!o.screenshot.empty()) {
    const auto folder = std::filesystem::absolute(o.screenshot).parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
      err << "run: --screenshot: no folder " << folder.string() << " to save " << o.screenshot << " in\n";
      return kWrongCommandLine;
    }
  }
  std::string error;
  auto source = std::make_unique<DataSceneSource>(o.data, &error);
  if (!error.empty()) {
    err << "run: the data folder " << o.data << " has no usable build order: " << error << "\n";
    return kWrongCommandLine;
  }
  if (o.scene < 0 || o.scene >= source->SceneCount()) {
    err << "run: no scene with build index " << o.scene << " (the build order has " << source->SceneCount()
        << " scenes: 0 to " << source->SceneCount() - 1 << ")\n";
    return kWrongCommandLine;
  }
  ScenarioScript script;
  if (!o.script.empty() && !script.ParseFile(o.script, &error)) {
    err << "run: " << error << "\n";
    return kWrongCommandLine;
  }
  std::string notice;
  auto prefs = PreferenceStore::Open(o.prefs, &notice);
  if (!notice.empty()) err << notice << "\n";
  if (!prefs) {
    err << "run: cannot open the preference store " << o.prefs << "\n";
    return kWrongCommandLine;
  }

  Engine engine;
  engine.dataDir = o.data;
  engine.SetPrefs(std::move(prefs));
  engine.scenes().SetSource(std::move(source));
  if (!engine.scenes().LoadScene(o.scene, &error)) {
    err << "run: scene " << o.scene << " refused:\n" << error << "\n";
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
  if (code == kOk && !PlayFrames(engine, ScenarioScript::FramesFor(o.seconds), refused)) {
    err << "run: scene refused: " << refused << "\n";
    code = kFailed;
  }
  engine.scenes().onRefused = nullptr;
  if (code == kOk && !o.screenshot.empty() && !sdl::SaveScreenshot(engine, o.screenshot, &error)) {
    err << "run: no screenshot: " << error << "\n";
    code = kFailed;
  }
  engine.prefs().Flush();
  return code;
}

}  // namespace ek
