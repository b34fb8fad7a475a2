#include "app/CommandLine.h"

#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/DataCheck.h"
#include "app/ExitCode.h"
#include "app/HeadlessRun.h"
#include "app/LevelPreview.h"
#include "app/Startup.h"
#include "engine/data/DataSceneSource.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/services/PreferenceStore.h"

namespace ek {

namespace {

using namespace exit_code;

// "--scene abc" and "--seconds -1" say what was expected, in words.
CLI::Validator BuildIndex() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        std::size_t used = 0;
        try {
          const long v = std::stol(s, &used);
          if (used == s.size() && v >= 0) return "";
        } catch (const std::exception&) {
        }
        return "expected a build index (0 or more), got \"" + s + "\"";
      },
      "INDEX");
}

CLI::Validator Seconds() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        std::size_t used = 0;
        try {
          const double v = std::stod(s, &used);
          if (used == s.size() && v >= 0 && v < 1e7) return "";
        } catch (const std::exception&) {
        }
        return "expected seconds of game time (0 or more), got \"" + s + "\"";
      },
      "SECONDS");
}

// The windowed game, from build index `scene`. A store that cannot be used never stops it:
// the game then plays with its values in memory and says so on screen.
int Play(int scene, const std::string& data, const std::string& prefsPath, std::ostream& err) {
  std::string error;
  auto source = OpenScenes(data, scene, &error);
  if (!source) {
    err << "emberknight: " << error << "\n";
    return kWrongCommandLine;
  }
  auto engine = std::make_unique<Engine>();
  engine->dataDir = data;  // before the notice: it is said in the language the store keeps
  PlayerNotice notice;
  engine->SetPrefs(PreferenceStore::OpenForPlayer(prefsPath, &notice));
  if (!notice.empty()) {
    err << notice.english << "\n";
    engine->notice.Show(engine->localization().Say(notice));
  }
  engine->scenes().SetSource(std::move(source));
  const int code = sdl::RunWindowed(*engine, scene);
  if (sdl::GameRunsOn()) {
    (void)engine.release();  // a browser's frames run the game on: it ends with the page
    return code;
  }
  engine->prefs().Flush();
  return code;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Emberknight: a side-scrolling action platformer"};
  app.name("emberknight");
  app.require_subcommand(0, 1);

  int playScene = 0;
  std::string data = EK_DEFAULT_DATA_DIR;
  std::string prefs;

  CLI::App* play = app.add_subcommand("play", "start the game in a window at a build index");
  play->add_option("--scene", playScene, "build index to start at")->check(BuildIndex());
  play->add_option("--prefs", prefs, "the preference store file");
  play->add_option("--data", data, "the data folder")->check(CLI::ExistingDirectory);

  RunOptions run;
  run.data = data;
  CLI::App* runCmd = app.add_subcommand("run", "a headless, deterministic run (frames of exactly 1/60 s)");
  runCmd->add_option("--scene", run.scene, "build index to load")->required()->check(BuildIndex());
  runCmd->add_option("--script", run.script, "a scenario script to run first")->check(CLI::ExistingFile);
  runCmd->add_option("--seconds", run.seconds, "game time to run after the script")->check(Seconds());
  runCmd->add_option("--prefs", run.prefs, "the preference store file (default: a fresh one, thrown away at the end)");
  runCmd->add_option("--data", run.data, "the data folder")->check(CLI::ExistingDirectory);
  runCmd->add_option("--screenshot", run.screenshot, "save the last frame as a PNG");
  runCmd->add_flag("--overlay", run.overlay, "draw the debug overlay over screenshots (colliders, velocities, camera bounds)");

  PreviewOptions preview;
  preview.data = data;
  CLI::App* previewCmd = app.add_subcommand("preview", "draw the whole level small into a PNG (sprites, trigger areas, walkers' routes)");
  previewCmd->add_option("--scene", preview.scene, "build index of the level")->required()->check(BuildIndex());
  previewCmd->add_option("OUT.png", preview.out, "the picture to write")->required();
  previewCmd->add_option("--data", preview.data, "the data folder")->check(CLI::ExistingDirectory);
  previewCmd->add_option("--scale", preview.pixelsPerUnit, "pixels per unit (default 16; the game draws 64)")
      ->check(CLI::Range(1.0f, 64.0f));

  std::string checkData = data;
  CLI::App* check = app.add_subcommand("check", "validate every scene, prefab and animation file");
  check->add_option("--data", checkData, "the data folder")->check(CLI::ExistingDirectory);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp& e) {
    out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "emberknight: " << e.what() << " (`emberknight --help` lists the commands)\n";
    return kWrongCommandLine;
  }

  if (*check) return CheckData(checkData, out, err);
  if (*previewCmd) return SavePreview(preview, out, err);
  if (*runCmd) return RunHeadless(run, out, err);  // without --prefs: a store of its own, in memory
  if (prefs.empty()) prefs = PlayerPrefsPath();
  return Play(*play ? playScene : 0, data, prefs, err);
}

}  // namespace ek
