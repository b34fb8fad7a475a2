#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/sdl/SdlApp.h"
#include "engine/services/PreferenceStore.h"
#include "tests/support/TestWorld.h"

using namespace ek;

namespace {

namespace fs = std::filesystem;

// Saves a value on its third frame and then asks the window to close.
class QuitAfterFrames : public Component {
  EK_COMPONENT(QuitAfterFrames)
 public:
  void Update() override {
    seconds += time().deltaTime;
    if (++frames == 3) {
      services().prefs().SetInt("Saved", 42);
      sdl::RequestQuit();
    }
  }
  int frames = 0;
  double seconds = 0;
};

TEST(WindowLoop, RunsRealFramesAndQuitsCleanlyWithTheStoreFlushed) {
  const fs::path dir = fs::temp_directory_path() / "ek_window_loop_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  QuitAfterFrames* probe = nullptr;
  int code = -1;
  {
    test::TestWorld w;
    w.engine.dataDir = std::string(EK_SOURCE_DIR) + "/tests/engine/render/data";
    w.engine.SetPrefs(PreferenceStore::Open(path));
    w.Object("Camera").AddComponent<Camera>();
    w.Object("Red").AddComponent<SpriteRenderer>().SetSprite("red");
    probe = &w.Object("Probe").AddComponent<QuitAfterFrames>();
    w.Begin();
    code = sdl::RunWindowed(w.engine, 0);  // scene 0 is running already
    EXPECT_EQ(code, 0);
    EXPECT_EQ(probe->frames, 3);
    EXPECT_GT(probe->seconds, 0.0);   // real frame time went in
    EXPECT_LE(probe->seconds, 0.3);   // clamped after any stall
    // The main file alone holds the value: copy it without its log and read it back.
    fs::copy_file(path, dir / "copy.db");
    auto copy = PreferenceStore::Open((dir / "copy.db").string());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetInt("Saved"), 42);
  }
  fs::remove_all(dir);
}

TEST(WindowLoop, ARefusedStartSceneEndsWithOne) {
  Engine engine;
  engine.log.echo = false;
  EXPECT_EQ(sdl::RunWindowed(engine, 3), 1);  // no build order: no scene 3
}

TEST(WindowLoop, QuitWithoutAWindowDoesNothing) { sdl::RequestQuit(); }

}  // namespace

EK_REGISTER(QuitAfterFrames)
