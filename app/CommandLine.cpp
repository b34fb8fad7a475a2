/*
 * Turns the command line into one of four jobs: the windowed game, a headless run, a picture of a
 * level, or a check of the data folder. RunCommandLine binds the options of each subcommand to
 * variables, lets CLI11 parse and validate them, then hands the values to the chosen job and
 * returns its exit code. Play sets up the engine in a fixed order (store, notice, scene source,
 * tools) before it opens the window. When hot reload or recording is asked for, PlayTools does
 * their work around the window's frames.
 */
#include "app/CommandLine.h"

#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/DataCheck.h"
#include "app/ExitCode.h"
#include "app/HeadlessRun.h"
#include "app/HotReload.h"
#include "app/LevelPreview.h"
#include "app/SessionRecorder.h"
#include "app/Startup.h"
#include "app/UnusedComponents.h"
#include "engine/backend/FileWatcher.h"
#include "engine/data/DataSceneSource.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "engine/services/PreferenceStore.h"

namespace ek {

namespace {

using namespace exit_code;

// "--scene abc" and "--seconds -1" say what was expected, in words.
CLI::Validator BuildIndex() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        // `used` receives how many characters stol consumed, because stol stops quietly at the
        // first character that does not fit. "12abc" gives 12 with used = 2 against a size of 5,
        // so it is refused. "abc" and "" make stol throw and fall through to the message. An empty
        // return value tells CLI11 that the text is accepted.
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
          // stod also reads "nan" and "inf", so the range test has to stop them: NaN fails every
          // comparison, and infinity fails the upper bound. "1.5x" is refused because used is 3
          // and the size is 4.
          if (used == s.size() && v >= 0 && v < 1e7) return "";
        } catch (const std::exception&) {
        }
        return "expected seconds of game time (0 or more), got \"" + s + "\"";
      },
      "SECONDS");
}

// RunCommandLine also fills this struct by position, as PlayOptions{0, data, "", false, ""}, so a
// field that is moved or inserted must be matched there.
struct PlayOptions {
  int scene = 0;
  std::string data;
  std::string prefs;
  bool dev = false;    // F1 overlay and hot reload
  std::string record;  // "" for none
};

// The designer's tools around the window's frames: hot reload, recording.
class PlayTools : public sdl::WindowTools {
 public:
  // Either pointer may be null: --dev alone sets only `reload`, --record alone only `recorder`.
  // Each hook therefore tests before it calls.
  std::unique_ptr<HotReload> reload;
  std::unique_ptr<SessionRecorder> recorder;

  // A due rebuild happens first, so the recorder begins its frame with the scene that the frame
  // will really run.
  void BeforeFrame() override {
    if (reload) reload->BeforeFrame();
    if (recorder) recorder->BeforeFrame();
  }
  // The reverse order of BeforeFrame: the recorder finishes with the frame before HotReload gives
  // a rebuilt knight his health back.
  void AfterFrame() override {
    if (recorder) recorder->AfterFrame();
    if (reload) reload->AfterFrame();
  }
  bool TakeSpritesChanged() override { return reload && reload->TakeSpritesChanged(); }
};

// The windowed game, from build index `scene`. A store that cannot be used never stops it:
// the game then plays with its values in memory and says so on screen.
int Play(const PlayOptions& o, std::ostream& err) {
  const int scene = o.scene;
  const std::string& data = o.data;
  const std::string& prefsPath = o.prefs;
  std::string error;
  // The recording is only saved once the window has closed, so a path that cannot be written is
  // refused here, before anything is played.
  if (!o.record.empty() && !CanWriteFile(o.record, &error)) {
    err << "emberknight: --record: " << error << "\n";
    return kWrongCommandLine;
  }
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
  auto tools = std::make_unique<PlayTools>();
  sdl::WindowDriver driver;
  if (o.dev || !o.record.empty()) driver.tools = tools.get();  // the players' game calls none
  if (o.dev) {
    driver.overlayKey = true;
    auto watcher = FileWatcher::Open(data, &error);
    if (watcher) tools->reload = std::make_unique<HotReload>(*engine, std::move(watcher));
    else err << "no hot reload: " << error << "\n";
  }
  if (!o.record.empty()) {
    tools->recorder = std::make_unique<SessionRecorder>(*engine, scene);
    // `run` plays a recorded script back in frames of exactly 1/60 s, so fixed frames are asked
    // for whenever a session is recorded, with or without --dev.
    driver.fixedFrames = true;
  }
  const int code = sdl::RunWindowed(*engine, scene, driver);
  // Where the game runs on after RunWindowed returns, the engine and the tools must outlive this
  // function, so both are released instead of destroyed. That path skips the save and the flush
  // below.
  if (sdl::GameRunsOn()) {
    (void)engine.release();  // a browser's frames run the game on: it ends with the page
    (void)tools.release();
    return code;
  }
  // The recorder has to save before the tools are destroyed on the next line. A failed save is
  // reported, while the exit code remains the one RunWindowed gave.
  if (tools->recorder && !tools->recorder->Save(o.record, &error)) err << "emberknight: " << error << "\n";
  // The tools were built with a reference to the engine, so they go while it still exists.
  tools.reset();
  engine->prefs().Flush();
  return code;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Emberknight: a side-scrolling action platformer"};
  app.name("emberknight");
  // None or one subcommand: with none, parsing succeeds and the code at the end starts the
  // windowed game.
  app.require_subcommand(0, 1);

  std::string data = EK_DEFAULT_DATA_DIR;
  PlayOptions playing;
  // The default is stored before the options are bound, so leaving out --data keeps it. The
  // ExistingDirectory check looks only at a folder that was typed; a missing default folder is
  // left to the chosen job to report.
  playing.data = data;

  CLI::App* play = app.add_subcommand("play", "start the game in a window at a build index");
  play->add_option("--scene", playing.scene, "build index to start at")->check(BuildIndex());
  play->add_option("--prefs", playing.prefs, "the preference store file");
  play->add_option("--data", playing.data, "the data folder")->check(CLI::ExistingDirectory);
  play->add_flag("--dev", playing.dev, "designer's mode: F1 shows the debug overlay; saved data files reload at once");
  play->add_option("--record", playing.record, "write the session's input as a scenario script that `run` plays back");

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
  std::uint32_t randomSeed = 0;
  CLI::Option* randomInput =
      runCmd->add_option("--random-input", randomSeed, "play the --seconds with random input from this seed (a soak run)")
          ->check(CLI::Range(0u, 4294967295u));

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

  // CLI11 reports a request for help by throwing, and both help exceptions derive from ParseError.
  // Their handlers must stay ahead of the ParseError one, or --help would print an error and
  // return 2 instead of 0.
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

  if (*check) {
    const int code = CheckData(checkData, out, err);
    // Unused components are listed after a pass and after found problems alike, and do not change
    // the exit code. Only the code for a missing folder skips the list, as there is nothing to
    // read.
    if (code != kWrongCommandLine) PrintUnusedComponents(checkData, out);
    return code;
  }
  if (*previewCmd) return SavePreview(preview, out, err);
  // The option itself is tested, not the number, so `--random-input 0` is a real seed, while
  // leaving the option out keeps randomSeed empty and the run without random input.
  if (*randomInput) run.randomSeed = randomSeed;
  if (*runCmd) return RunHeadless(run, out, err);  // without --prefs: a store of its own, in memory
  // With no subcommand the game starts at build index 0 from the default data folder, without the
  // designer's tools.
  if (!*play) playing = PlayOptions{0, data, "", false, ""};
  // The player's own store is filled in only on this path. The other jobs have returned by now, so
  // a run without --prefs still has an empty path and cannot open the player's saved game.
  if (playing.prefs.empty()) playing.prefs = PlayerPrefsPath();
  return Play(playing, err);
}

}  // namespace ek
