// The designer's tools as a designer uses them: the real `emberknight` binary on a small level.
#include <sys/wait.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/data/TempData.h"
#include "tests/support/CommandResult.h"

using ek::test::CommandResult;
using ek::test::RunCapturing;
using ek::test::Slurp;
using ek::test::TempData;
using ::testing::HasSubstr;

namespace {

// A level of one trigger area spanning x -2..2, y -1..1, and a walker whose route runs
// from (-6, -3) to (6, -3).
class DesignerTools : public ::testing::Test {
 protected:
  DesignerTools() {
    data.Write("build.json", R"({"scenes": ["scenes/menu.json", "scenes/level.json"]})");
    data.Write("scenes/menu.json", R"({"name": "Menu", "objects": []})");
    data.Write("scenes/level.json", R"({"name": "Level", "objects": [
        {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
        {"name": "Area", "components": [{"type": "BoxCollider", "size": [4, 2], "isTrigger": true}]},
        {"name": "P1", "position": [-6, -3, 0]},
        {"name": "P2", "position": [6, -3, 0]},
        {"name": "Walker", "position": [0, -3, 0],
         "components": [{"type": "EnemyPatrol", "_movePoint": ["@P1", "@P2"]}]}]})");
  }

  CommandResult Run(const std::string& args) {
    return RunCapturing("'" + std::string(EK_BINARY) + "' " + args, data.Path("stdout.txt"), data.Path("stderr.txt"));
  }
  std::string Data() const { return "--data '" + data.Path() + "'"; }

  TempData data;
};

struct Pixel {
  int r, g, b;
};

Pixel At(SDL_Surface* s, int x, int y) {
  const Uint32 v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

TEST_F(DesignerTools, ThePreviewDrawsTheWholeLevelWithTriggerAreasAndWalkersRoutes) {
  const std::string png = data.Path("level.png");
  const CommandResult r = Run("preview --scene 1 '" + png + "' " + Data());
  ASSERT_EQ(r.code, 0) << r.err;
  // The level spans x -6..6 and y -3..1, with a unit of room round it: 14 by 6 units at 16
  // pixels each; world (x, y) is at pixel (16 (x + 7), 16 (2 - y)).
  EXPECT_THAT(r.out, HasSubstr("224x96 pixels, 16 per unit"));
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(s->w, 224);
  const Pixel route = At(s, 112, 80), area = At(s, 112, 16), inside = At(s, 112, 32);
  EXPECT_GT(route.r, 200);  // the route, in red
  EXPECT_LT(route.g, 120);
  EXPECT_GT(area.r, 200);  // the trigger area's top edge, in its layer's white
  EXPECT_GT(area.g, 200);
  EXPECT_LT(inside.r + inside.g + inside.b, 30);  // outlined, not filled
  SDL_FreeSurface(s);
}

TEST_F(DesignerTools, WrongToolCommandLinesExitTwoWithOneLine) {
  struct Case {
    std::string args, message;
  } cases[] = {
      {"preview --scene 1 " + Data(), "OUT.png"},
      {"preview --scene 7 '" + data.Path("x.png") + "' " + Data(), "no scene with build index 7"},
      {"preview --scene 1 /no/such/folder/x.png " + Data(), "preview: no folder"},
      {"preview --scene 1 '" + data.Path("x.png") + "' --scale 0 " + Data(), "--scale"},
      {"play --scene 1 --record /no/such/folder/session.txt " + Data(), "--record: no folder"},
      {"play --scene 1 --record '" + data.Path() + "' " + Data(), "--record: cannot write"},
  };
  for (const Case& c : cases) {
    const CommandResult r = Run(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.args;
    EXPECT_THAT(r.err, HasSubstr("emberknight: ")) << c.args;
  }
}

// A session played in a real window (under a virtual display, keys sent as a player's) and
// recorded; the recording played back headless ends where the session did.
TEST_F(DesignerTools, ASessionRecordedInAWindowPlaysBackHeadlessToTheSamePlace) {
  if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/setup installs them)";
  const std::string recording = data.Path("session.txt");
  const std::string session = std::string(EK_SOURCE_DIR) + "/tests/app/record_session.sh";
  ASSERT_EQ(std::system(("timeout 60 bash '" + session + "' '" + data.Path() + "' '" + EK_BINARY + "'").c_str()), 0)
      << Slurp(data.Path("game.txt"));
  const std::string script = Slurp(recording);
  EXPECT_THAT(script, HasSubstr("\nload 5\n"));  // the sandbox
  EXPECT_THAT(script, HasSubstr("\naxis 1 0\n"));
  EXPECT_THAT(script, HasSubstr("\nkey space\n"));
  const auto at = script.find("expect pos @Player ");
  ASSERT_NE(at, std::string::npos) << script;
  EXPECT_GT(std::stod(script.substr(at + 19)), 0.5) << "the knight walked (however slowly the machine ran the window)";

  const CommandResult replay = Run("run --scene 5 --script '" + recording + "'");
  EXPECT_EQ(replay.code, 0) << replay.err << "\n" << script;
}

// Saves under a game running in a window in `play --dev`: each is seen, the refused one too.
TEST_F(DesignerTools, SavesUnderAGameInAWindowAreSeenAndARefusedOneIsSaid) {
  if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/setup installs them)";
  std::filesystem::copy(std::string(EK_SOURCE_DIR) + "/data", data.Path("data"), std::filesystem::copy_options::recursive);
  const std::string session = std::string(EK_SOURCE_DIR) + "/tests/app/dev_session.sh";
  ASSERT_EQ(std::system(("timeout 60 bash '" + session + "' '" + data.Path() + "' '" + EK_BINARY + "'").c_str()), 0)
      << Slurp(data.Path("game.txt"));
  EXPECT_EQ(Slurp(data.Path("steps.txt")),
            "seen: reloaded scene 5 (1)\n"
            "seen: check refused the change (1)\n"
            "seen: reloaded scene 5 (2)\n")
      << Slurp(data.Path("game.txt"));
  EXPECT_THAT(Slurp(data.Path("game.txt")), HasSubstr(R"(object "Box", field "position")"));
}

}  // namespace
